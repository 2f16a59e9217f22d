#pragma once
// The game's own lettering: a small font for the words in the scene and big bold letters for
// the eaten picture. Each lays a text out as a shape, so it can be filled, outlined or shadowed.

#include "canvas.h"

#include <string_view>

namespace font {

// Seven pixels high, one-pixel strokes; lower case sits on the same base line.
Shape small(int x, int y, std::string_view text);
int smallWidth(std::string_view text);

// Twenty-eight pixels high with strokes six pixels thick, for "Gnam Gnam".
Shape bold(int x, int y, std::string_view text);
int boldWidth(std::string_view text);

} // namespace font
