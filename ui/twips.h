#pragma once
// The window's own measures: twips to pixels, and where the windows open on the screen.

#include "layout.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace ui {

// The game is laid out for 15 twips to the pixel.
inline constexpr int twipsPerPixel = 15;

// The one place where twips become pixels: the nearest whole pixel.
constexpr int px(int twips) {
    return (twips * 2 + twipsPerPixel) / (2 * twipsPerPixel);
}
constexpr QPoint pxPoint(QPoint twips) {
    return QPoint(px(twips.x()), px(twips.y()));
}
constexpr QSize pxSize(QSize twips) {
    return QSize(px(twips.width()), px(twips.height()));
}
constexpr QRect pxRect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}

// A control's place and size in twips, as a window's table of controls gives it.
struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};
constexpr QRect pxRect(const TwipsRect& twips) {
    return pxRect(twips.left, twips.top, twips.width, twips.height);
}

// A bordered box's border is one pixel wide at every size; what the box holds lies inside it.
inline constexpr QPoint insideBorder{1, 1};

// Screen positions as the game lays them out, in twips. Dialogs keep their place relative to
// the main window's client area, wherever the window manager really put that.
inline constexpr QPoint mainClientOnScreen{1530, 825};

} // namespace ui
