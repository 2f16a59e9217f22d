#pragma once
// The pictures of assets/picturelist.h, each drawn from nothing by its own drawName().

#include "canvas.h"

#include <QImage>

Canvas drawScenery();    // 442 x 268, the background scene (background.cpp)
Canvas drawEaten();      // 264 x 228
QImage drawPaletteDot(); // 1 x 1, with the window's 256-colour palette

// The figures: faces on rounded squares of 32 x 32.
Canvas drawVorrak();
Canvas drawWindowIcon();
Canvas drawRowingVorrak();
Canvas drawExplorer();

// Things in the river, on the river's blue.
Canvas drawHullLeft();
Canvas drawHullMiddle();
Canvas drawHullRight();
Canvas drawOar();
Canvas drawRipples();
Canvas drawLily();
Canvas drawSnake();
Canvas drawCrocodile();

// A short wave stroke, five pixels wide and two high, its top-left corner at (x, y).
void wave(Canvas& c, int x, int y, Ink ink);

// The About window's icon, up and pressed.
Canvas drawButtonUp();
Canvas drawButtonDown();
