#pragma once
// A picture drawn pixel by pixel in the sixteen colours, with whole-pixel shapes only: no
// smoothing anywhere, so the same source always gives the same pixels.

#include <QImage>
#include <QPoint>
#include <QRect>

#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

// The sixteen colours in the order of the standard 16-colour palette, then the see-through one.
enum class Ink : unsigned char {
    Black,
    Maroon,
    Green,
    Olive,
    Navy,
    Purple,
    Teal,
    Silver,
    Grey,
    Red,
    Lime,
    Yellow,
    Blue,
    Magenta,
    Cyan,
    White,
    Clear,
};

// The letters of the text grids: lower case is the half-bright partner of upper case.
//   k black  r maroon  g green  y olive  b navy  m purple  c teal  w silver  d grey
//   R red  G lime  Y yellow  B blue  M magenta  C cyan  W white  . clear  (space: leave)
Ink inkOf(char letter);

// Which pixels a shape covers, asked pixel by pixel at whole coordinates; nothing outside its
// bounds belongs to it, which keeps filling a small shape on a big picture quick.
struct Shape {
    QRect bounds;
    std::function<bool(int x, int y)> test;
    bool operator()(int x, int y) const { return bounds.contains(x, y) && test(x, y); }
};
// The colour a filled shape takes at each pixel, for dithered mixtures.
using Pattern = std::function<Ink(int x, int y)>;

namespace shapes {
// The pixels whose centres lie inside the ellipse that fills the box.
Shape ellipse(const QRect& box);
// A circle around a pixel's centre; r 0 is the pixel itself.
Shape disc(int cx, int cy, int r);
Shape rect(const QRect& box);
// A rectangle with its corners rounded to the given radius.
Shape roundedRect(const QRect& box, int radius);
// The pixels inside the polygon through these pixel centres (even-odd rule), its outline too.
Shape polygon(std::vector<QPoint> corners);
// A line of round pen dots of radius r from a to b.
Shape stroke(QPoint a, QPoint b, int r);
// The letters of a text grid other than spaces and dots, with its top-left letter at (x, y).
Shape bitmap(int x, int y, std::initializer_list<std::string_view> rows);
Shape moved(Shape s, int dx, int dy);
Shape unite(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
// The shape's own pixels next to a pixel outside it (4-neighbourhood): an outline inside.
Shape edge(Shape s);
// The pixels outside the shape next to one of its pixels (8-neighbourhood): an outline around.
Shape halo(Shape s);
} // namespace shapes

// Two colours mixed in a 4x4 ordered dither; level 0 is all `a`, 16 all `b`.
Ink dither(Ink a, Ink b, int level, int x, int y);
Pattern mixture(Ink a, Ink b, int level);

class Canvas {
public:
    Canvas(int width, int height, Ink ground);

    int width() const { return width_; }
    int height() const { return height_; }
    Ink at(int x, int y) const;
    // Pixels outside the canvas are quietly left out, so shapes may overhang the edges.
    void put(int x, int y, Ink ink);
    void fill(const Shape& shape, Ink ink);
    void fill(const Shape& shape, const Pattern& pattern);
    void fill(const QRect& box, Ink ink);
    // A one-pixel line without gaps (Bresenham).
    void line(QPoint a, QPoint b, Ink ink);
    // A text grid (see inkOf) with its top-left letter at (x, y); spaces leave the pixel alone.
    void grid(int x, int y, std::initializer_list<std::string_view> rows);
    // The same grid drawn back to front, for the other half of a symmetric picture.
    void gridMirrored(int right, int y, std::initializer_list<std::string_view> rows);
    Canvas mirrored() const;

    // As an image with the sixteen colours as its colour table (and a clear one, when used).
    QImage image() const;

private:
    int width_;
    int height_;
    std::vector<Ink> pixels_;
};
