#pragma once
// The Vorrak's face for the small icon sizes, drawn again pixel by pixel at each one: resampled
// from the 32 px window icon it blurred into a brown blob. Tall pointed ears edged in black, the
// bone laid across the crown, yellow eyes with black pupils, the grey muzzle with its black nose
// and mouth, the red studded collar, on the cyan ground with rounded corners, a pixel of margin
// all round. Used by tools/makeicons for the desktops' icons and by the program for its window
// icon at those sizes, so both show the same face.

#include <QImage>
#include <QRgb>
#include <QtGlobal>

#include <array>
#include <span>
#include <string_view>

namespace smallicons {

// A half of SIZE - 2 rows of (SIZE - 2) / 2 letters: the face fills the square but its margin.
template <std::size_t rows>
constexpr bool fits(const std::array<std::string_view, rows>& half, int size) {
    for (const std::string_view row : half) {
        if (int(row.size()) != (size - 2) / 2) {
            return false;
        }
    }
    return int(rows) == size - 2;
}

// The sizes drawn, each with its face's left half, row by row; the right half is its mirror
// image. The letters are those of tools/drawpictures (k black, W white, Y yellow, w silver, R red,
// C cyan, . clear) and o for the fur: the mean of the olive and red the big face's fur is checked
// in, which is how that reads.
inline std::span<const std::string_view> halfOf(int size) {
    // clang-format off
    static constexpr std::array<std::string_view, 14> half16{
        ".kCCCCC",
        "CkkCCCC",
        "CkokCCC",
        "Ckookkk",
        "CkWoooo",
        "CkWWWWW",
        "CkWoooo",
        "CkYYoow",
        "CkYkoww",
        "Ckooowk",
        "Ckoowkk",
        "CCkowww",
        "CCCkRRW",
        ".CCkRRR"};
    static constexpr std::array<std::string_view, 20> half22{
        ".kCCCCCCCC",
        "CkkCCCCCCC",
        "CkokCCCCCC",
        "CkookCCCCC",
        "Ckoookkkkk",
        "Ckoooooooo",
        "CkWkoooooo",
        "CkWWWWWWWW",
        "CkWkoooooo",
        "Ckoooooooo",
        "CkoYYYooow",
        "CkYYkYYoww",
        "CkoYYYooww",
        "Ckooooowkk",
        "CCkooowkkk",
        "CCkoowwwww",
        "CCCkoowkkW",
        "CCCkkowwww",
        "CCCkRRRRRR",
        ".CCkRRWRRR"};
    static constexpr std::array<std::string_view, 22> half24{
        "..kCCCCCCCC",
        ".CkkCCCCCCC",
        "CCkokCCCCCC",
        "CCkookCCCCC",
        "CCkooookkkk",
        "CCkoooooooo",
        "CCkWkoooooo",
        "CCkWWWWWWWW",
        "CCkWkoooooo",
        "CCkoooooooo",
        "CCkoYYYooow",
        "CCkYYkYYoww",
        "CCkoYYYooww",
        "CCkooooowww",
        "CCkoooowwkk",
        "CCCkoowwkkk",
        "CCCkoowwwww",
        "CCCCkoowkkW",
        "CCCCkkowwww",
        "CCCCkRRRRRR",
        ".CCCkRRWRRR",
        "..CCkRRRRRR"};
    // clang-format on
    static_assert(fits(half16, 16) && fits(half22, 22) && fits(half24, 24));
    switch (size) {
    case 16:
        return half16;
    case 22:
        return half22;
    case 24:
        return half24;
    default:
        return {};
    }
}

inline QRgb colourOf(char letter) {
    switch (letter) {
    case 'k':
        return qRgb(0, 0, 0);
    case 'W':
        return qRgb(255, 255, 255);
    case 'Y':
        return qRgb(255, 255, 0);
    case 'w':
        return qRgb(192, 192, 192);
    case 'R':
        return qRgb(255, 0, 0);
    case 'C':
        return qRgb(0, 255, 255);
    case 'o':
        return qRgb((128 + 255) / 2, 128 / 2, 0);
    default:
        return 0u;
    }
}

// The face on a transparent SIZE x SIZE square, or a null image at a size not drawn.
inline QImage face(int size) {
    const auto half = halfOf(size);
    if (half.empty()) {
        return {};
    }
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    for (int y = 0; y < int(half.size()); ++y) {
        for (int x = 0; x < int(half[y].size()); ++x) {
            const QRgb colour = colourOf(half[y][x]);
            icon.setPixel(1 + x, 1 + y, colour);
            icon.setPixel(size - 2 - x, 1 + y, colour);
        }
    }
    return icon;
}

} // namespace smallicons
