#pragma once
// What every window of the program shares: the application's title and the unit of
// places and sizes.

#include <QRect>

// The application's title: the main window's first caption and the About box's subject.
inline constexpr char kApplicationTitle[] = "Ordamex";

// Places and sizes of controls are given in twips; 15 twips are one pixel.
constexpr int twips(int value) { return value / 15; }
constexpr QRect twips_rect(int left, int top, int width, int height) {
  return QRect(twips(left), twips(top), twips(width), twips(height));
}
