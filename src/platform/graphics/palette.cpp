/*
 * Looks a system colour up in the application's palette on each call and packs it as 0xRRGGBB,
 * without alpha.
 */
#include "palette.hpp"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace zahlwerk {
namespace {

TColor FromQColor(const QColor& color) {
  return (TColor(color.red()) << 16) | (TColor(color.green()) << 8) | TColor(color.blue());
}

}  // namespace

TColor SystemColorToRgb(TColor color) {
  const QPalette palette = QGuiApplication::palette();
  switch (color) {
    case clWindowText:
      return FromQColor(palette.color(QPalette::WindowText));
    case clBtnFace:
      return FromQColor(palette.color(QPalette::Button));
    case clBtnHighlight:
      return FromQColor(palette.color(QPalette::Light));
    case clBtnShadow:
      return FromQColor(palette.color(QPalette::Dark));
    // A plain RGB value would end here as well, so ColorToRgb passes on only those with a non-zero
    // top byte.
    default:
      return clBlack;
  }
}

}  // namespace zahlwerk
