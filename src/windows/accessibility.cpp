#include "accessibility.hpp"

#include <utility>

#include "texts.hpp"

namespace zahlwerk {
namespace {

bool IsSelf(const VARIANT& child) {
  return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

void SetSelf(VARIANT* out) {
  out->vt = VT_I4;
  out->lVal = CHILDID_SELF;
}

}  // namespace

TAccessibleButton::TAccessibleButton(HWND window, std::function<TAccessibleTexts()> texts,
                                     std::function<void()> perform)
    : Window(window), Texts(std::move(texts)), Perform(std::move(perform)) {}

// Where the object cannot be handed over, the system's own stands in for it.
LRESULT TAccessibleButton::Answer(WPARAM wParam, LPARAM lParam) {
  const LRESULT answer = static_cast<LONG>(lParam) == OBJID_CLIENT
                             ? LresultFromObject(__uuidof(IAccessible), wParam, this)
                             : -1;
  return answer >= 0 ? answer : DefWindowProcW(Window, WM_GETOBJECT, wParam, lParam);
}

HRESULT TAccessibleButton::QueryInterface(REFIID id, void** object) {
  if (id != __uuidof(IUnknown) && id != __uuidof(IDispatch) && id != __uuidof(IAccessible)) {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  *object = static_cast<IAccessible*>(this);
  AddRef();
  return S_OK;
}

ULONG TAccessibleButton::AddRef() {
  return InterlockedIncrement(&References);
}

ULONG TAccessibleButton::Release() {
  const LONG left = InterlockedDecrement(&References);
  if (left == 0) delete this;
  return left;
}

HRESULT TAccessibleButton::Text(VARIANT child, std::string TAccessibleTexts::*text,
                                BSTR* out) const {
  if (!IsSelf(child)) return E_INVALIDARG;
  *out = SysAllocString(Wide(Texts().*text).c_str());
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT TAccessibleButton::get_accName(VARIANT child, BSTR* name) {
  return Text(child, &TAccessibleTexts::Name, name);
}
HRESULT TAccessibleButton::get_accDescription(VARIANT child, BSTR* description) {
  return Text(child, &TAccessibleTexts::Description, description);
}
HRESULT TAccessibleButton::get_accDefaultAction(VARIANT child, BSTR* action) {
  return Text(child, &TAccessibleTexts::DefaultAction, action);
}

HRESULT TAccessibleButton::get_accRole(VARIANT child, VARIANT* role) {
  if (!IsSelf(child)) return E_INVALIDARG;
  role->vt = VT_I4;
  role->lVal = ROLE_SYSTEM_PUSHBUTTON;
  return S_OK;
}

HRESULT TAccessibleButton::get_accState(VARIANT child, VARIANT* state) {
  if (!IsSelf(child)) return E_INVALIDARG;
  state->vt = VT_I4;
  state->lVal = STATE_SYSTEM_FOCUSABLE | (GetFocus() == Window ? STATE_SYSTEM_FOCUSED : 0);
  return S_OK;
}

HRESULT TAccessibleButton::get_accFocus(VARIANT* focus) {
  if (GetFocus() != Window) {
    focus->vt = VT_EMPTY;
    return S_FALSE;
  }
  SetSelf(focus);
  return S_OK;
}

HRESULT TAccessibleButton::accLocation(long* left, long* top, long* width, long* height,
                                       VARIANT child) {
  if (!IsSelf(child)) return E_INVALIDARG;
  RECT area{};
  GetWindowRect(Window, &area);
  *left = area.left;
  *top = area.top;
  *width = area.right - area.left;
  *height = area.bottom - area.top;
  return S_OK;
}

HRESULT TAccessibleButton::accHitTest(long x, long y, VARIANT* child) {
  RECT area{};
  GetWindowRect(Window, &area);
  if (!PtInRect(&area, POINT{x, y})) {
    child->vt = VT_EMPTY;
    return S_FALSE;
  }
  SetSelf(child);
  return S_OK;
}

HRESULT TAccessibleButton::accDoDefaultAction(VARIANT child) {
  if (!IsSelf(child)) return E_INVALIDARG;
  Perform();
  return S_OK;
}

HRESULT TAccessibleButton::get_accParent(IDispatch** parent) {
  return AccessibleObjectFromWindow(Window, static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                                    reinterpret_cast<void**>(parent));
}

HRESULT TAccessibleButton::get_accChildCount(long* count) {
  *count = 0;
  return S_OK;
}

// What a push button has not.
HRESULT TAccessibleButton::GetTypeInfoCount(UINT* count) {
  *count = 0;
  return S_OK;
}
HRESULT TAccessibleButton::GetTypeInfo(UINT, LCID, ITypeInfo**) {
  return E_NOTIMPL;
}
HRESULT TAccessibleButton::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return E_NOTIMPL;
}
HRESULT TAccessibleButton::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                  UINT*) {
  return E_NOTIMPL;
}
HRESULT TAccessibleButton::get_accChild(VARIANT, IDispatch**) {
  return E_INVALIDARG;
}
HRESULT TAccessibleButton::get_accValue(VARIANT, BSTR*) {
  return DISP_E_MEMBERNOTFOUND;
}
HRESULT TAccessibleButton::get_accHelp(VARIANT, BSTR*) {
  return DISP_E_MEMBERNOTFOUND;
}
HRESULT TAccessibleButton::get_accHelpTopic(BSTR*, VARIANT, long*) {
  return DISP_E_MEMBERNOTFOUND;
}
HRESULT TAccessibleButton::get_accKeyboardShortcut(VARIANT, BSTR*) {
  return DISP_E_MEMBERNOTFOUND;
}
HRESULT TAccessibleButton::get_accSelection(VARIANT*) {
  return DISP_E_MEMBERNOTFOUND;
}
HRESULT TAccessibleButton::accSelect(long, VARIANT) {
  return DISP_E_MEMBERNOTFOUND;
}
HRESULT TAccessibleButton::accNavigate(long, VARIANT, VARIANT*) {
  return DISP_E_MEMBERNOTFOUND;
}
HRESULT TAccessibleButton::put_accName(VARIANT, BSTR) {
  return E_NOTIMPL;
}
HRESULT TAccessibleButton::put_accValue(VARIANT, BSTR) {
  return E_NOTIMPL;
}

}  // namespace zahlwerk
