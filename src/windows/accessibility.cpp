/*
 * Presents one window to MSAA clients as a push button without children, through a
 * reference-counted COM object. The object stores no texts or state: each query it answers calls
 * back for fresh texts or asks the system for the window's focus and screen rectangle.
 * MakeAccessibleButton creates it with its first reference, AnswerGetObject passes it on to
 * clients, and it deletes itself when the last reference goes.
 */
#include "accessibility.hpp"

#include <utility>

#include "texts.hpp"

namespace zahlwerk {
namespace {

// The type is tested first because VARIANT is a union: lVal means something only when vt is VT_I4.
bool IsSelf(const VARIANT& child) {
  return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

HRESULT SetLong(VARIANT* out, long value) {
  out->vt = VT_I4;
  out->lVal = value;
  return S_OK;
}

// S_FALSE with VT_EMPTY is a successful answer meaning "nothing here", which a client can tell
// from an error.
HRESULT SetEmpty(VARIANT* out) {
  out->vt = VT_EMPTY;
  return S_FALSE;
}

class TAccessibleButton final : public IAccessible {
 public:
  TAccessibleButton(HWND window, std::function<TAccessibleTexts()> texts,
                    std::function<void()> perform)
      : Window(window), Texts(std::move(texts)), Perform(std::move(perform)) {}

  // The out pointer is cleared first, so a refused interface leaves null behind. IDispatch is
  // granted because IAccessible derives from it, though its calls by name are answered with
  // E_NOTIMPL.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    *object = nullptr;
    if (id != __uuidof(IUnknown) && id != __uuidof(IDispatch) && id != __uuidof(IAccessible))
      return E_NOINTERFACE;
    *object = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&References); }
  // The count is kept in a local because the member is gone after `delete this`.
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&References);
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    return Text(child, &TAccessibleTexts::Name, name);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    return Text(child, &TAccessibleTexts::Description, description);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return Text(child, &TAccessibleTexts::DefaultAction, action);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return IsSelf(child) ? SetLong(role, ROLE_SYSTEM_PUSHBUTTON) : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (!IsSelf(child)) return E_INVALIDARG;
    // Focusable is reported whether or not the window has the focus; with it, both bits are set.
    return SetLong(state, STATE_SYSTEM_FOCUSABLE | (Focused() ? STATE_SYSTEM_FOCUSED : 0));
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    return Focused() ? SetLong(focus, CHILDID_SELF) : SetEmpty(focus);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (!IsSelf(child)) return E_INVALIDARG;
    Perform();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    if (!IsSelf(child)) return E_INVALIDARG;
    const RECT area = Area();
    *left = area.left;
    *top = area.top;
    *width = area.right - area.left;
    *height = area.bottom - area.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    const RECT area = Area();
    // PtInRect leaves out the right and bottom edges: with left 100 and right 150, x = 149 hits
    // and x = 150 misses.
    return PtInRect(&area, POINT{x, y}) ? SetLong(child, CHILDID_SELF) : SetEmpty(child);
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    // The parent of the client object is the system's own object for the same window, not that of
    // the parent window. It arrives with a reference that the client releases.
    return AccessibleObjectFromWindow(Window, static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                                      reinterpret_cast<void**>(parent));
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }

  // What a push button has not.
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }
  // Agrees with the child count of 0: no child id can be valid.
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch**) override { return E_INVALIDARG; }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR*) override { return Absent; }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR*) override { return Absent; }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR*, VARIANT, long*) override { return Absent; }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR*) override { return Absent; }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT*) override { return Absent; }
  HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return Absent; }
  HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT*) override { return Absent; }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  static constexpr HRESULT Absent = DISP_E_MEMBERNOTFOUND;
  HWND Window;
  std::function<TAccessibleTexts()> Texts;
  std::function<void()> Perform;
  // Starts at 1 for whoever called MakeAccessibleButton, so that caller owes one Release.
  LONG References = 1;

  // GetFocus sees only the focus of the calling thread, so this must run on the thread that owns
  // the window.
  bool Focused() const { return GetFocus() == Window; }
  RECT Area() const {
    RECT area{};
    GetWindowRect(Window, &area);
    return area;
  }
  // The member pointer picks which of the three texts to return, so the name, description and
  // action share one check and one allocation. The client owns the string and frees it. An empty
  // text still gives a valid, empty string; null means that the allocation failed.
  HRESULT Text(VARIANT child, std::string TAccessibleTexts::*text, BSTR* out) const {
    if (!IsSelf(child)) return E_INVALIDARG;
    *out = SysAllocString(Wide(Texts().*text).c_str());
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  }
};

}  // namespace

IAccessible* MakeAccessibleButton(HWND window, std::function<TAccessibleTexts()> texts,
                                  std::function<void()> perform) {
  return new TAccessibleButton(window, std::move(texts), std::move(perform));
}

LRESULT AnswerGetObject(IAccessible* button, HWND window, WPARAM wParam, LPARAM lParam) {
  // Object ids are negative 32-bit numbers, so lParam is cut to LONG before the comparison,
  // whatever its upper half holds in a 64-bit process. The -1 stands for "not ours" and takes the
  // same way out as a failure code from LresultFromObject, since both are negative.
  const LRESULT answer = static_cast<LONG>(lParam) == OBJID_CLIENT
                             ? LresultFromObject(__uuidof(IAccessible), wParam, button)
                             : -1;
  return answer >= 0 ? answer : DefWindowProcW(window, WM_GETOBJECT, wParam, lParam);
}

}  // namespace zahlwerk
