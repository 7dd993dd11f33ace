#pragma once
// An image control that shows its picture's bitmap and reports clicks. This header is free of
// Qt.

#include <functional>
#include <memory>

#include "control.hpp"
#include "platform/graphics/bitmap.hpp"

namespace zahlwerk {

class TPicture {
 public:
  // The picture's bitmap, an empty one made the first time.
  TBitmap& Bitmap();
  bool HasGraphic() const { return Graphic != nullptr; }

 private:
  friend class TImage;
  std::unique_ptr<TBitmap> Graphic;
  std::function<void()> OnChange;
};

struct TImageProperties {
  int Left = 0;
  int Top = 0;
  int Width = 105;
  int Height = 105;
  TAlign Align = alNone;
  TNotifyEvent OnClick;
};

// Shows its picture's bitmap at its top-left corner, unscaled and opaque, repainting after the
// running handler has returned. OnClick runs when the left button is pressed and released inside;
// the second press of a double click is not a click.
class TImage : public TControl {
 public:
  TImage(TWinControl& parent, const TImageProperties& properties);
  ~TImage() override;

  TNotifyEvent OnClick;
  TPicture Picture;

  // The image's size in device pixels: its size times the screen's device pixel ratio.
  int DeviceWidth() const;
  int DeviceHeight() const;
  // The bitmap's canvas; an empty picture gets a bitmap of the image's device size first. The
  // bitmap's device pixels map one to one onto the screen's.
  TCanvas& Canvas();
  QWidget* Widget() const override;

 private:
  friend class ImageWidget;
  std::unique_ptr<QWidget> Window;
  void Clicked();
};

}  // namespace zahlwerk
