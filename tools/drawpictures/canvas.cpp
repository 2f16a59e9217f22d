/*
 * Builds shapes as a bounding box plus a per-pixel test, and paints them onto a grid of palette
 * indices that can be turned into an indexed image. The combining functions wrap their operands in
 * a new test, so nothing is computed until a fill asks about a pixel; the fill then walks the part
 * of the bounds that lies on the canvas. The geometry is done in integers throughout. The numeric
 * value of an Ink ties the parts together: it is the position in the letter string, the stored
 * pixel and the index into the colour table.
 */
#include "canvas.h"

#include <QColor>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// Each letter stands at the numeric value of its Ink, so the order must match the enum: 'k' is 0,
// 'W' is 15 and '.' is 16, Clear.
constexpr std::string_view letters = "krgybmcwdRGYBMCW.";

// Indexed by Ink value too; Clear has no entry here, and image() appends one when it is needed.
constexpr std::array<QRgb, 16> sixteen = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

using Wide = std::int64_t;

} // namespace

Ink inkOf(char letter) {
    const auto at = letters.find(letter);
    if (at == std::string_view::npos)
        throw std::invalid_argument(std::string("no colour for grid letter ") + letter);
    return static_cast<Ink>(at);
}

namespace shapes {

Shape ellipse(const QRect& box) {
    // In half pixels from the box's centre, so that even and odd sizes are both symmetric.
    const Wide w = box.width();
    const Wide h = box.height();
    // The ellipse equation multiplied out to avoid division. In a 4x4 box a corner has dx = dy =
    // -3, giving 288 against a limit of 256, so it is left out, while its neighbour with dx = -1
    // gives 160 and stays. The products grow with the fourth power of the size, hence the 64-bit
    // type.
    return {box, [box, w, h](int x, int y) {
                const Wide dx = 2 * (x - box.left()) + 1 - w;
                const Wide dy = 2 * (y - box.top()) + 1 - h;
                return dx * dx * h * h + dy * dy * w * w <= w * w * h * h;
            }};
}

Shape disc(int cx, int cy, int r) {
    return {QRect(cx - r, cy - r, 2 * r + 1, 2 * r + 1), [cx, cy, r](int x, int y) {
                // For whole numbers, r * r + r is the same limit as (r + 0.5) squared. With r 1 it
                // is 2, so the diagonal neighbours count and the disc is a full 3x3 block.
                return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r + r;
            }};
}

Shape rect(const QRect& box) {
    return {box, [](int, int) { return true; }};
}

Shape roundedRect(const QRect& box, int radius) {
    const int d = 2 * radius;
    Shape s =
        unite(rect(box.adjusted(radius, 0, -radius, 0)), rect(box.adjusted(0, radius, 0, -radius)));
    // QRect's right() and bottom() are the last pixel inside, hence the + 1. For a box over
    // columns 0 to 9 with radius 3, the right-hand circles start at 9 - 6 + 1 = 4 and end at 9.
    for (const QPoint corner : {box.topLeft(), QPoint(box.right() - d + 1, box.top()),
                                QPoint(box.left(), box.bottom() - d + 1),
                                QPoint(box.right() - d + 1, box.bottom() - d + 1)})
        s = unite(s, ellipse(QRect(corner, QSize(d, d))));
    return s;
}

Shape polygon(std::vector<QPoint> corners) {
    QRect bounds;
    for (const QPoint p : corners)
        bounds = bounds.united(QRect(p, QSize(1, 1)));
    return {bounds, [corners = std::move(corners)](int x, int y) {
                bool inside = false;
                for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
                    const QPoint a = corners[j];
                    const QPoint b = corners[i];
                    const Wide cross =
                        Wide(b.x() - a.x()) * (y - a.y()) - Wide(b.y() - a.y()) * (x - a.x());
                    // The outline itself belongs to the polygon.
                    if (cross == 0 && x >= std::min(a.x(), b.x()) && x <= std::max(a.x(), b.x()) &&
                        y >= std::min(a.y(), b.y()) && y <= std::max(a.y(), b.y()))
                        return true;
                    // One end counts as above the row and the other does not, so a corner shared
                    // by two edges is not counted twice and horizontal edges are skipped.
                    if ((a.y() > y) != (b.y() > y)) {
                        // Is (x, y) left of the edge's crossing with this row?
                        const bool left = (cross > 0) == (b.y() > a.y());
                        if (left)
                            inside = !inside;
                    }
                }
                return inside;
            }};
}

Shape stroke(QPoint a, QPoint b, int r) {
    const QRect bounds = QRect(a, b).normalized().adjusted(-r, -r, r, r);
    return {bounds, [a, b, r](int x, int y) {
                const Wide ux = b.x() - a.x();
                const Wide uy = b.y() - a.y();
                const Wide px = x - a.x();
                const Wide py = y - a.y();
                const Wide length = ux * ux + uy * uy;
                const Wide along = px * ux + py * uy;
                const Wide reach = Wide(r) * r + r;
                // Before the start, or when both ends coincide, the distance to a decides; this
                // also keeps a zero length away from the last test.
                if (length == 0 || along <= 0)
                    return px * px + py * py <= reach;
                if (along >= length)
                    return (x - b.x()) * Wide(x - b.x()) + (y - b.y()) * Wide(y - b.y()) <= reach;
                const Wide cross = px * uy - py * ux;
                // The squared distance to the line is cross * cross / length; multiplying instead
                // of dividing keeps it exact. From (0,0) to (10,0) with r 1, the pixel (5,1) gives
                // 100 against 200 and is covered.
                return cross * cross <= reach * length;
            }};
}

Shape bitmap(int x, int y, std::initializer_list<std::string_view> rows) {
    std::vector<std::vector<bool>> on;
    int width = 0;
    for (const std::string_view text : rows) {
        std::vector<bool>& line = on.emplace_back();
        for (const char letter : text)
            line.push_back(letter != ' ' && letter != '.');
        width = std::max(width, int(text.size()));
    }
    // The bounds are worked out before the rows are moved, as braces evaluate left to right. They
    // also keep the row index valid; rows may differ in length, so the column is checked
    // separately.
    return {QRect(x, y, width, int(on.size())), [x, y, on = std::move(on)](int px, int py) {
                const auto& line = on[std::size_t(py - y)];
                return std::size_t(px - x) < line.size() && line[std::size_t(px - x)];
            }};
}

Shape moved(Shape s, int dx, int dy) {
    const QRect bounds = s.bounds.translated(dx, dy);
    // The question is shifted back instead of the shape: a pixel is covered if the one dx, dy
    // before it was.
    return {bounds, [s = std::move(s), dx, dy](int x, int y) { return s(x - dx, y - dy); }};
}

Shape unite(Shape a, Shape b) {
    const QRect bounds = a.bounds.united(b.bounds);
    return {bounds,
            [a = std::move(a), b = std::move(b)](int x, int y) { return a(x, y) || b(x, y); }};
}

Shape intersect(Shape a, Shape b) {
    const QRect bounds = a.bounds.intersected(b.bounds);
    return {bounds,
            [a = std::move(a), b = std::move(b)](int x, int y) { return a(x, y) && b(x, y); }};
}

Shape subtract(Shape a, Shape b) {
    const QRect bounds = a.bounds;
    return {bounds,
            [a = std::move(a), b = std::move(b)](int x, int y) { return a(x, y) && !b(x, y); }};
}

Shape edge(Shape s) {
    const QRect bounds = s.bounds;
    return {bounds, [s = std::move(s)](int x, int y) {
                // Calling s itself, not s.test, makes neighbours beyond the bounds count as
                // outside. A rect's test is true everywhere, so its rim is found only this way: a
                // 3x3 rect loses just its centre.
                return s(x, y) && !(s(x - 1, y) && s(x + 1, y) && s(x, y - 1) && s(x, y + 1));
            }};
}

Shape halo(Shape s) {
    const QRect bounds = s.bounds.adjusted(-1, -1, 1, 1);
    return {bounds, [s = std::move(s)](int x, int y) {
                if (s(x, y))
                    return false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (s(x + dx, y + dy))
                            return true;
                return false;
            }};
}

} // namespace shapes

Ink dither(Ink a, Ink b, int level, int x, int y) {
    static constexpr std::array<int, 16> bayer = {0, 8,  2, 10, 12, 4, 14, 6,
                                                  3, 11, 1, 9,  15, 7, 13, 5};
    // The mask repeats the table every four pixels. At level 4 the thresholds 0 to 3 pass, so four
    // pixels in sixteen take b.
    return bayer[(y & 3) * 4 + (x & 3)] < level ? b : a;
}

Pattern mixture(Ink a, Ink b, int level) {
    return [a, b, level](int x, int y) { return dither(a, b, level, x, y); };
}

Canvas::Canvas(int width, int height, Ink ground)
    : width_(width), height_(height), pixels_(std::size_t(width) * height, ground) {}

Ink Canvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return Ink::Clear;
    return pixels_[std::size_t(y) * width_ + x];
}

void Canvas::put(int x, int y, Ink ink) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    pixels_[std::size_t(y) * width_ + x] = ink;
}

void Canvas::fill(const Shape& shape, Ink ink) {
    fill(shape, [ink](int, int) { return ink; });
}

void Canvas::fill(const Shape& shape, const Pattern& pattern) {
    // Clipping to the bounds first is what allows the bare test below. The pattern gets canvas
    // coordinates, so dithers in adjoining shapes line up.
    const QRect area = shape.bounds.intersected(QRect(0, 0, width_, height_));
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (shape.test(x, y))
                put(x, y, pattern(x, y));
}

void Canvas::fill(const QRect& box, Ink ink) {
    fill(shapes::rect(box), ink);
}

void Canvas::line(QPoint a, QPoint b, Ink ink) {
    const int dx = std::abs(b.x() - a.x());
    const int dy = -std::abs(b.y() - a.y());
    const int sx = a.x() < b.x() ? 1 : -1;
    const int sy = a.y() < b.y() ? 1 : -1;
    int error = dx + dy;
    int x = a.x();
    int y = a.y();
    for (;;) {
        put(x, y, ink);
        if (x == b.x() && y == b.y())
            break;
        // Taken once so both checks see the same error; when both pass, the step is diagonal. From
        // (0,0) to (3,1) the pixels are (0,0), (1,0), (2,1) and (3,1).
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

void Canvas::grid(int x, int y, std::initializer_list<std::string_view> rows) {
    int row = y;
    for (const std::string_view text : rows) {
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] != ' ')
                put(x + int(i), row, inkOf(text[i]));
        ++row;
    }
}

// The first letter of each row lands on column right. Sixteen-letter rows drawn by grid() at 0 and
// here at 31 meet between columns 15 and 16.
void Canvas::gridMirrored(int right, int y, std::initializer_list<std::string_view> rows) {
    int row = y;
    for (const std::string_view text : rows) {
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] != ' ')
                put(right - int(i), row, inkOf(text[i]));
        ++row;
    }
}

Canvas Canvas::mirrored() const {
    Canvas flipped(width_, height_, Ink::Clear);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            flipped.put(width_ - 1 - x, y, at(x, y));
    return flipped;
}

QImage Canvas::image() const {
    QImage image(width_, height_, QImage::Format_Indexed8);
    QList<QRgb> table(sixteen.begin(), sixteen.end());
    // Appended after the sixteen, the transparent entry gets index 16, the value of Ink::Clear, so
    // pixels can be written out unchanged.
    if (std::find(pixels_.begin(), pixels_.end(), Ink::Clear) != pixels_.end())
        table.append(qRgba(0, 0, 0, 0));
    image.setColorTable(table);
    for (int y = 0; y < height_; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < width_; ++x)
            line[x] = static_cast<uchar>(at(x, y));
    }
    return image;
}
