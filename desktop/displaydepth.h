#pragma once
// Displays of every depth. Qt's raster engine paints only images of 16 bits a pixel or more (and
// grey ones), and on an 8-bit colour X display Qt's own window buffer has no format at all: its
// windows stay black. There the game paints each window into an image of its own, maps it onto
// the game's palette, which it makes the windows' colormap, and puts it on the screen.

#include <QList>
#include <QRgb>

class QApplication;

namespace desktop {

// Once the QApplication exists, before any window: on an 8-bit colour X display, every window
// from then on is painted as above, with `palette` (at most 256 colours) as the colormap where
// the display lets the program choose its colours; on a display of a depth no one can paint on,
// one line that names the depth, and exit 1. Elsewhere nothing.
void setUpDisplayDepth(QApplication& app, const QList<QRgb>& palette);

// Where an X display `depth` bits deep is one no one can paint on: one line that names the depth
// (begun with the application's name) and exit 1; otherwise it returns.
void endOnUnpaintableDepth(int depth);

} // namespace desktop
