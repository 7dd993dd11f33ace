#pragma once
// Whole-pixel points, lines and rectangles, shared by the geometry and the drawing surface.

namespace zahlwerk {

struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// A straight line from one pixel's centre to another's.
struct TStroke {
  TPoint From;
  TPoint To;
  friend bool operator==(const TStroke&, const TStroke&) = default;
};

// Right and Bottom are exclusive where a rectangle is drawn.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

}  // namespace zahlwerk
