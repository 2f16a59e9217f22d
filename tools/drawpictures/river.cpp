#include "drawings.h"

#include <array>
#include <initializer_list>

using namespace shapes;

void wave(Canvas& c, int x, int y, Ink ink) {
    // clang-format off
    const Shape stroke = bitmap(x, y, {" ##  ",
                                       "#  ##"});
    // clang-format on
    c.fill(stroke, ink);
}

namespace {

void waves(Canvas& c, std::initializer_list<QPoint> at, Ink ink) {
    for (const QPoint p : at)
        wave(c, p.x(), p.y(), ink);
}

constexpr int plankRows = 17;

// The planks' own colour on row y of the band: black seams between olive-lit dark red boards.
Ink plank(int y) {
    if (y % 4 == 0)
        return Ink::Black;
    return y % 4 == 1 ? Ink::Olive : Ink::Maroon;
}

// The hull's band of planks, seen from the side, over the water with its waves.
Canvas hullPiece(const Shape& band, std::initializer_list<QPoint> waveAt) {
    Canvas c(32, 32, Ink::Blue);
    waves(c, waveAt, Ink::Black);
    // The boards bend with the band's lower edge, the top one not at all and the lower ones ever
    // more, so that at the ends they fan out and run into the curve as a hull's planks run into
    // its stem.
    std::array<int, 32> depth{};
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < plankRows; ++y)
            if (band(x, y))
                depth[x] = y;
    c.fill(band, [&depth](int x, int y) {
        return plank(y + (plankRows - 1 - depth[x]) * y / (plankRows - 1));
    });
    c.fill(edge(band), Ink::Black);
    return c;
}

} // namespace

Canvas drawHullMiddle() {
    // The band runs on past both sides, so that no outline closes it where the pieces meet.
    return hullPiece(rect(QRect(-1, 0, 34, plankRows)), {{4, 21}, {19, 19}, {11, 26}, {22, 27}});
}

Canvas drawHullLeft() {
    // The bow: the band's lower edge curves up from full depth to the top-left corner.
    const Shape bow = {QRect(0, 0, 33, plankRows), [](int x, int y) {
                           const long dx = 2 * x + 1 - 60; // half pixels from x = 30
                           const long dy = 2 * y + 1;
                           return x >= 30 ||
                                  dx * dx * 34 * 34 + dy * dy * 60 * 60 <= 60L * 60 * 34 * 34;
                       }};
    return hullPiece(bow, {{3, 14}, {13, 21}, {5, 26}, {20, 27}});
}

Canvas drawHullRight() {
    return drawHullLeft().mirrored();
}

Canvas drawOar() {
    Canvas c(32, 32, Ink::Blue);
    // Along the diagonal from the lower left to the upper right: u runs along it, v across.
    const auto blade = [](int x, int y) {
        const long u = (x - 9) - (y - 22);
        const long v = (x - 9) + (y - 22);
        return u * u * 4 * 4 + v * v * 8 * 8 <= 2L * 8 * 8 * 4 * 4;
    };
    const Shape oar = unite(unite({QRect(0, 12, 20, 20), blade}, stroke({10, 21}, {26, 5}, 1)),
                            stroke({24, 3}, {28, 7}, 1));
    c.fill(halo(oar), Ink::Black);
    c.fill(oar, Ink::Olive);
    // Shade the lower right side of the wood and mark the blade's rib.
    c.fill({oar.bounds, [oar](int x, int y) { return oar(x, y) && !oar(x + 1, y + 1); }},
           Ink::Maroon);
    c.line({5, 26}, {11, 20}, Ink::Maroon);
    waves(c, {{2, 6}, {12, 10}, {20, 23}, {25, 16}}, Ink::White);
    return c;
}

Canvas drawRipples() {
    Canvas c(32, 32, Ink::Blue);
    // clang-format off
    c.grid(0, 3, {"      WWWW                      ",
                  "    WW    WW                    ",
                  "                                ",
                  "                       WWW      ",
                  "                     WW   WW    ",
                  "                                ",
                  "                                ",
                  "                                ",
                  "           WWWWW                ",
                  "         WW     WW              ",
                  "                  W             ",
                  "                                ",
                  "                                ",
                  "                                ",
                  "                         WWW    ",
                  "                       WW   WW  ",
                  "   WWW                          ",
                  " WW   WW                        ",
                  "                                ",
                  "                                ",
                  "                                ",
                  "                 WWWW           ",
                  "               WW    WW         ",
                  "                                ",
                  "                                ",
                  "     WWW                        ",
                  "   WW   WW                      "});
    // clang-format on
    return c;
}

Canvas drawLily() {
    Canvas c(32, 32, Ink::Blue);
    waves(c, {{1, 4}, {2, 27}, {23, 28}, {25, 9}}, Ink::White);
    // A round leaf with a notch up to its middle.
    const Shape notch = polygon({{16, 14}, {12, 6}, {20, 6}});
    const Shape leaf = subtract(ellipse(QRect(3, 7, 27, 22)), notch);
    c.fill(leaf, Ink::Lime);
    c.fill(edge(leaf), Ink::Green);
    for (const QPoint end : {QPoint(7, 21), QPoint(12, 26), QPoint(21, 26), QPoint(26, 20),
                             QPoint(26, 12), QPoint(6, 12)})
        c.line({16, 18}, end, Ink::Green);
    // The flower's stalk, rising from the leaf's notch to the top edge, lit on its left, with
    // a leaflet on either side.
    // clang-format off
    c.grid(10, 0, {"       kYyk",
                   "  kk   kYyk",
                   " kGGk kYyk",
                   "kGGggkkYyk",
                   "kGgggGYyk",
                   " kkkkkYyk",
                   "     kYyk",
                   "     kYyk   kk",
                   "     kYykkkGGk",
                   "      kYyGGggk",
                   "      kYyggkk",
                   "      kYykkk",
                   "      kYyk",
                   "      kYyk",
                   "       kyk"});
    // clang-format on
    // The flower, below the notch: six round brown petals, lit up left, round a yellow heart.
    const QPoint heart(16, 20);
    const std::initializer_list<QPoint> petals = {QPoint(4, 0),  QPoint(2, 3),   QPoint(-2, 3),
                                                  QPoint(-4, 0), QPoint(-2, -3), QPoint(2, -3)};
    Shape flower = disc(heart.x(), heart.y(), 2);
    for (const QPoint at : petals)
        flower = unite(flower, disc(heart.x() + at.x(), heart.y() + at.y(), 1));
    c.fill(halo(flower), Ink::Black);
    c.fill(flower, Ink::Maroon);
    for (const QPoint at : petals)
        c.put(heart.x() + at.x() - 1, heart.y() + at.y() - 1, Ink::Olive);
    c.fill(disc(heart.x(), heart.y(), 1), Ink::Yellow);
    c.put(heart.x() + 1, heart.y() + 1, Ink::Olive);
    return c;
}

Canvas drawSnake() {
    Canvas c(32, 32, Ink::Blue);
    // The tail rises out of the water at the left, where ripples ring it, rather than ending
    // at the picture's edge.
    const std::initializer_list<QPoint> spine = {{3, 30},  {4, 25},  {7, 22},  {10, 23}, {12, 26},
                                                 {16, 26}, {19, 23}, {20, 18}, {21, 13}, {22, 10}};
    Shape body = stroke(*spine.begin(), *spine.begin(), 0);
    for (auto p = spine.begin(); p + 1 != spine.end(); ++p)
        body = unite(body, stroke(*p, *(p + 1), p - spine.begin() < 2 ? 1 : 2));
    const Shape head = ellipse(QRect(18, 6, 10, 7));
    const Shape snake = subtract(unite(body, head), rect(QRect(0, 28, 10, 4)));
    c.fill(halo(snake), Ink::Black);
    c.fill(snake, Ink::Yellow);
    // Its underside in shade.
    c.fill({snake.bounds, [snake](int x, int y) { return snake(x, y) && !snake(x, y + 1); }},
           Ink::Olive);
    // Black spots down its back.
    for (const QPoint spot : {QPoint(3, 25), QPoint(6, 22), QPoint(10, 24), QPoint(13, 25),
                              QPoint(17, 24), QPoint(19, 20), QPoint(20, 16), QPoint(21, 13)})
        c.fill(QRect(spot, QSize(2, 2)), Ink::Black);
    // The head: a bright eye with its glint, a nostril, the line of the mouth, and the forked
    // tongue flicking out of it.
    // clang-format off
    c.grid(20, 7, {"   kWk  ",
                   "   kkk k",
                   "        ",
                   " kkkkkkk"});
    c.grid(28, 8, {"   R",
                   "  R ",
                   "RR  ",
                   "  R ",
                   "   R"});
    // clang-format on
    // clang-format off
    c.grid(0, 27, {"          ",
                   " WWW  WWW ",
                   "W   WW   W"});
    // clang-format on
    waves(c, {{14, 29}, {22, 27}, {2, 10}, {9, 15}}, Ink::White);
    return c;
}

Canvas drawCrocodile() {
    // Its head low in the water, seen from the side and facing left: a long black-and-white
    // snout, the upper jaw black with white scales and two red nostrils on its tip, white
    // teeth where the jaws meet and a white lower jaw,
    // and the green head behind it with two big yellow eyes raised; the head rounds off into
    // the water with ripples lapping at its back, so nothing ends at the picture's edge.
    Canvas c(32, 32, Ink::Blue);
    // clang-format off
    c.grid(0, 0, {
                  "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
                  "BBBWWWBBBBBBBBBBBBBBBBBBBBBBBBBB",
                  "BBWBBBWWBBBBBBBBBBBBBBBBBBBBBBBB",
                  "BBBBBBBBBBBBBBBBkkkBBkkkBBBBBBBB",
                  "BBBBBBBBBBBBBBBkYYYkkYYYkBBBBBBB",
                  "BBBBBBBBBBBBBBBkYkYkkYkYkBBBBBBB",
                  "BBBBBBBBBBBBBBBkYkYkkYkYkBBBBBBB",
                  "BBBBBBBBBBBBBBkgGGGgggGGGgkBBBBB",
                  "BBBBBBBBBBBBBkGGGGGGGGGGGGGkBBBB",
                  "BBkRkRkBBBBBkGGGGGGGgGGGGGGGkBBB",
                  "BkkkkkkkkkkkgGGGGGGGGGGGGGGGkBBB",
                  "kkkWkkkkWkkkkgGGGGGgGGGGGGGGkkBB",
                  "kWWWkWWWkWWWkWWkGGGGGGGGGGGGGgkB",
                  "kkWkkkWkkkWkkkWkgGGGGGGgGGGGGGGk",
                  "kkkkkkkkkkkkkkkkggGGGGGGGGGgGGGG",
                  "kWWWWWWWWWWWWWWkgGGGGGGGGGGGGGgG",
                  "Bkkkkkkkkkkkkkkkkggggggggggggggg",
                  "WWWBBWWWWBBBWWWBBBWWWWBBBWWWWWWW",
                  "BBBWWBBBBWWWBBBWWWBBBBWWWBBBBBBB"});
    // clang-format on
    waves(c, {{5, 23}, {24, 24}, {12, 28}}, Ink::Black);
    return c;
}
