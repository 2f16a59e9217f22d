#pragma once
// The window's own measures: twips to pixels, and where the windows open on the screen.

#include "layout.h"

#include <QPoint>
#include <QRect>

namespace ui {

// The one place where twips become pixels: the nearest whole pixel, 15 twips to the pixel.
constexpr int px(int twips) {
    return (twips * 2 + layout::twipsPerPixel) / (2 * layout::twipsPerPixel);
}
constexpr QRect pxRect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}

// Screen positions as the game lays them out, in twips. Dialogs keep their place relative to
// the main window's client area, wherever the window manager really put that.
inline constexpr QPoint mainClientOnScreen{1530, 825};

} // namespace ui
