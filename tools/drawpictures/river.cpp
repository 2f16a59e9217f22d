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
Canvas hullPiece(const Shape& band, std::initializer_list<QPoint> joints,
                 std::initializer_list<QPoint> waveAt) {
    Canvas c(32, 32, Ink::Blue);
    waves(c, waveAt, Ink::Black);
    // The boards follow the band's lower edge, so at the ends they sweep up to the top corner.
    std::array<int, 32> depth{};
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < plankRows; ++y)
            if (band(x, y))
                depth[x] = y;
    c.fill(band, [&depth](int x, int y) {
        return plank(depth[x] == 0 ? 0 : (y * (plankRows - 1) + depth[x] / 2) / depth[x]);
    });
    // Butt joints where one board ends and the next begins, each one board high.
    for (const QPoint j : joints)
        for (int y = j.y(); y < j.y() + 3; ++y)
            if (band(j.x(), y))
                c.put(j.x(), y, Ink::Black);
    c.fill(edge(band), Ink::Black);
    return c;
}

} // namespace

Canvas drawHullMiddle() {
    // The band runs on past both sides, so that no outline closes it where the pieces meet.
    return hullPiece(rect(QRect(-1, 0, 34, plankRows)), {{20, 1}, {8, 9}},
                     {{4, 21}, {19, 19}, {11, 26}, {22, 27}});
}

Canvas drawHullLeft() {
    // The bow: the band's lower edge curves up from full depth to the top-left corner.
    const Shape bow = {QRect(0, 0, 33, plankRows), [](int x, int y) {
                           const long dx = 2 * x + 1 - 60; // half pixels from x = 30
                           const long dy = 2 * y + 1;
                           return x >= 30 ||
                                  dx * dx * 34 * 34 + dy * dy * 60 * 60 <= 60L * 60 * 34 * 34;
                       }};
    return hullPiece(bow, {{22, 5}, {24, 13}}, {{3, 14}, {13, 21}, {5, 26}, {20, 27}});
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
    waves(c, {{1, 4}, {24, 2}, {2, 27}, {23, 28}}, Ink::White);
    // A round leaf with a notch up to its middle, where the stalk leaves it.
    const Shape notch = polygon({{16, 15}, {12, 4}, {20, 4}});
    const Shape leaf = subtract(ellipse(QRect(3, 7, 27, 22)), notch);
    c.fill(leaf, Ink::Lime);
    c.fill(edge(leaf), Ink::Green);
    for (const QPoint end : {QPoint(7, 21), QPoint(12, 26), QPoint(21, 26), QPoint(26, 20),
                             QPoint(26, 12), QPoint(6, 12)})
        c.line({16, 18}, end, Ink::Green);
    // The stalk climbs to the top edge.
    c.fill(QRect(16, 0, 2, 15), Ink::Yellow);
    // The flower.
    // clang-format off
    c.grid(12, 14, {"   kkk   ",
                    "  krrrk  ",
                    " kkrrrkk ",
                    "krrkYkrrk",
                    "krrYyYrrk",
                    "krrkYkrrk",
                    " kkrrrkk ",
                    "  krrrk  ",
                    "   kkk   "});
    // clang-format on
    return c;
}

Canvas drawSnake() {
    Canvas c(32, 32, Ink::Blue);
    const std::initializer_list<QPoint> spine = {{1, 25},  {5, 22},  {9, 23},  {12, 26}, {16, 26},
                                                 {19, 23}, {20, 18}, {21, 13}, {22, 10}};
    Shape body = stroke({1, 25}, {1, 25}, 0);
    for (auto p = spine.begin(); p + 1 != spine.end(); ++p)
        body = unite(body, stroke(*p, *(p + 1), p - spine.begin() < 2 ? 1 : 2));
    const Shape head = ellipse(QRect(18, 6, 10, 7));
    const Shape snake = unite(body, head);
    c.fill(halo(snake), Ink::Black);
    c.fill(snake, Ink::Yellow);
    // The tongue, forked, out in front of the head.
    // clang-format off
    c.grid(28, 7, {"   R",
                   "  R ",
                   "RR  ",
                   "  R ",
                   "   R"});
    // clang-format on
    for (const QPoint spot :
         {QPoint(3, 24), QPoint(6, 22), QPoint(9, 24), QPoint(12, 26), QPoint(15, 25),
          QPoint(18, 24), QPoint(19, 20), QPoint(21, 17), QPoint(20, 14), QPoint(22, 12)})
        c.put(spot.x(), spot.y(), Ink::Black);
    c.grid(23, 8, {"k"});
    waves(c, {{3, 28}, {13, 29}, {22, 27}, {2, 10}, {9, 15}}, Ink::White);
    return c;
}

Canvas drawCrocodile() {
    Canvas c(32, 32, Ink::Blue);
    // The head floats with its eyes up; the long snout reaches out to the left.
    const Shape head = ellipse(QRect(13, 9, 20, 15));
    const Shape eyes = unite(ellipse(QRect(15, 4, 8, 9)), ellipse(QRect(23, 4, 8, 9)));
    c.fill(halo(head), Ink::Black);
    // clang-format off
    c.grid(0, 12, {" kkkkkkkkkkkkkkkkk",
                   "kWWRWWRWWWWWWWWWWWk",
                   "kWWWWWWWWWWkWWWWWWWk",
                   "kWWWWkWWWWWWWWkWWWWk",
                   "kWWWWWWWWkWWWWWWWWWk",
                   "kWkkWkkWkkWkkWkkWkkk",
                   "kkkkkkkkkkkkkkkkkkkk",
                   "kkkWkkWkkWkkWkkWkkWk",
                   " kWWWWWWWkWWWWWWWWWk",
                   "  kWWWkWWWWWWWkWWWk",
                   "   kkkkkkkkkkkkkkk"});
    // clang-format on
    c.fill(head, Ink::Lime);
    c.fill(edge(head), Ink::Green);
    for (const QPoint scale : {QPoint(18, 17), QPoint(22, 19), QPoint(26, 16), QPoint(29, 20),
                               QPoint(25, 21), QPoint(20, 21)})
        c.put(scale.x(), scale.y(), Ink::Green);
    c.fill(eyes, Ink::Yellow);
    c.fill(edge(eyes), Ink::Black);
    c.fill(QRect(19, 6, 1, 5), Ink::Black);
    c.fill(QRect(27, 6, 1, 5), Ink::Black);
    // Where the head meets the water.
    // clang-format off
    c.grid(0, 23, {"    WWW     WWWW   WWW   WWWW   ",
                   "  WW   WW WW    WWW   WWW    WW "});
    // clang-format on
    waves(c, {{3, 4}, {9, 8}, {5, 28}, {20, 28}}, Ink::White);
    return c;
}
