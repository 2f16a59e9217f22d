/*
 * Turns text into shapes placed at a given top-left corner, in a small dot-pattern face and a bold
 * one built from ellipses and rectangles. small() and bold() walk the text from left to right,
 * stepping on by each letter's width plus a gap. smallWidth() and boldWidth() add up the same
 * steps less the last gap, so a caller can centre the words before laying them out. A letter
 * without a glyph throws std::invalid_argument from all four.
 */
#include "font.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

namespace font {

namespace {

struct Glyph {
    // The first row's length is taken as the letter's width, so a glyph's seven rows must be
    // equally long.
    char letter;
    std::array<std::string_view, 7> rows;
};

// Only the letters the game writes.
constexpr std::array<Glyph, 7> smallGlyphs = {{
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".###."}},
    {'h', {"#....", "#....", "#.##.", "##..#", "#...#", "#...#", "#...#"}},
    {'l', {"##.", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
    {'o', {".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."}},
    {'t', {".#...", ".#...", "####.", ".#...", ".#...", ".#..#", "..##."}},
    {'u', {".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"}},
}};

const Glyph& smallGlyph(char letter) {
    for (const Glyph& glyph : smallGlyphs)
        if (glyph.letter == letter)
            return glyph;
    throw std::invalid_argument(std::string("no small glyph for ") + letter);
}

constexpr int smallGap = 1;
constexpr int smallSpace = 3;

constexpr int stem = 6;     // thickness of every bold stroke
constexpr int xHeight = 20; // of n, a and m
constexpr int capHeight = 28;
constexpr int boldGap = 3;
constexpr int boldSpace = 12;

// The hole is the same ellipse drawn in by a stem on every side, so the box must be more than
// twelve pixels wide and high to leave one.
Shape ring(const QRect& box) {
    return shapes::subtract(shapes::ellipse(box),
                            shapes::ellipse(box.adjusted(stem, stem, -stem, -stem)));
}

// The bold letters drawn with their top-left corner at (0, 0) of the cap height.
Shape boldGlyph(char letter, int& width) {
    using namespace shapes;
    const int base = capHeight - xHeight; // top of the lower-case letters
    switch (letter) {
    case 'G': {
        width = 25;
        const QRect box(0, 0, width, capHeight);
        // The ring opens at the upper right; a bar and a spur close the lower half.
        Shape g = subtract(ring(box), rect(QRect(13, 9, 12, 7)));
        // The cut cleared rows 9 to 15 and the bar fills rows 14 to 19 again, so it must come
        // after the cut; rows 9 to 13 stay open.
        g = unite(g, rect(QRect(13, 14, 12, stem)));
        g = unite(g, rect(QRect(width - stem, 14, stem, 11)));
        return g;
    }
    case 'n': {
        width = 19;
        Shape arch = intersect(ring(QRect(0, base, width, 22)), rect(QRect(0, base, width, 11)));
        Shape n = unite(rect(QRect(0, base, stem, xHeight)), arch);
        // The arch ends on row 18 and the leg starts there, so they overlap by a row and no gap
        // shows between them.
        return unite(n, rect(QRect(width - stem, base + 10, stem, xHeight - 10)));
    }
    case 'a': {
        width = 20;
        Shape bowl = ring(QRect(0, base, width - 2, xHeight));
        return unite(bowl, rect(QRect(width - stem, base, stem, xHeight)));
    }
    case 'm': {
        width = 29;
        // (29 + 6) / 2 gives 17: the arches take columns 0 to 16 and 12 to 28, and run together
        // over the middle leg at column 12.
        const int half = (width + stem) / 2; // each arch spans half the letter plus a stem
        Shape left = intersect(ring(QRect(0, base, half, 22)), rect(QRect(0, base, half, 11)));
        Shape right = intersect(ring(QRect(width - half, base, half, 22)),
                                rect(QRect(width - half, base, half, 11)));
        Shape m = unite(rect(QRect(0, base, stem, xHeight)), unite(left, right));
        m = unite(m, rect(QRect(width - half, base + 10, stem, xHeight - 10)));
        return unite(m, rect(QRect(width - stem, base + 10, stem, xHeight - 10)));
    }
    default:
        throw std::invalid_argument(std::string("no bold glyph for ") + letter);
    }
}

// The start value for the union in bold(), so text without letters gives a shape that covers no
// pixel.
Shape nothing() {
    return {QRect(), [](int, int) { return false; }};
}

} // namespace

Shape small(int x, int y, std::string_view text) {
    std::vector<QPoint> dots;
    int left = x;
    for (const char letter : text) {
        if (letter == ' ') {
            left += smallSpace + smallGap;
            continue;
        }
        const Glyph& glyph = smallGlyph(letter);
        for (int row = 0; row < 7; ++row)
            for (std::size_t col = 0; col < glyph.rows[row].size(); ++col)
                if (glyph.rows[row][col] == '#')
                    dots.emplace_back(left + int(col), y + row);
        left += int(glyph.rows[0].size()) + smallGap;
    }
    QRect bounds;
    for (const QPoint dot : dots)
        bounds = bounds.united(QRect(dot, QSize(1, 1)));
    return {bounds, [dots = std::move(dots)](int px, int py) {
                for (const QPoint dot : dots)
                    if (dot.x() == px && dot.y() == py)
                        return true;
                return false;
            }};
}

int smallWidth(std::string_view text) {
    int width = 0;
    for (const char letter : text)
        width += (letter == ' ' ? smallSpace : int(smallGlyph(letter).rows[0].size())) + smallGap;
    return text.empty() ? 0 : width - smallGap;
}

Shape bold(int x, int y, std::string_view text) {
    Shape all = nothing();
    int left = x;
    for (const char letter : text) {
        if (letter == ' ') {
            left += boldSpace + boldGap;
            continue;
        }
        int width = 0;
        Shape glyph = boldGlyph(letter, width);
        all = shapes::unite(std::move(all), shapes::moved(std::move(glyph), left, y));
        left += width + boldGap;
    }
    return all;
}

int boldWidth(std::string_view text) {
    int width = 0;
    for (const char letter : text) {
        // Stays as it is for a space; boldGlyph() overwrites it for a letter, and its shape is
        // dropped. "Gnam Gnam" adds up to 105 + 15 + 105, less the last gap: 222.
        int w = boldSpace;
        if (letter != ' ')
            boldGlyph(letter, w);
        width += w + boldGap;
    }
    return text.empty() ? 0 : width - boldGap;
}

} // namespace font
