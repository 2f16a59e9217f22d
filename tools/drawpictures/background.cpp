// picScenery, the river scene behind everything in Immagine: the banks, the river, the islands,
// the hut and the hotel. (The creatures that come and go on it are pictures of their own.)

#include "drawings.h"

#include "font.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

using namespace shapes;

namespace {

constexpr int sceneWidth = 442;
constexpr int sceneHeight = 268;
constexpr int riverLeft = 90;   // first column of the river
constexpr int riverRight = 346; // last column of the river

// The same scatter on every machine: a plain linear congruential sequence.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    int below(int n) {
        state_ = state_ * 1664525u + 1013904223u;
        return int((state_ >> 16) % std::uint32_t(n));
    }

private:
    std::uint32_t state_;
};

struct Stone {
    int x, y, r;
};

// Where the hut and the Hotel stand, kept clear of grass.
constexpr QRect hutArea(18, 194, 52, 56);
constexpr QRect hotelArea(380, 0, 62, 62);

const Shape topIsland = ellipse(QRect(136, 28, 130, 35));
const Shape bottomIsland = roundedRect(QRect(228, 200, 71, 51), 14);

// clang-format off
constexpr std::array<Stone, 37> stones = {{
    // Left bank, above, beside and below the figures' places.
    {12, 10, 5}, {42, 24, 4}, {71, 9, 3}, {63, 44, 6}, {20, 47, 3}, {84, 30, 2},
    {8, 84, 3}, {10, 132, 4}, {87, 112, 2}, {12, 176, 5}, {76, 182, 4}, {80, 232, 6},
    {11, 252, 3}, {50, 261, 3}, {34, 176, 2},
    // Right bank.
    {360, 14, 5}, {371, 46, 4}, {354, 32, 2}, {429, 80, 5}, {433, 121, 3}, {426, 151, 4},
    {361, 181, 6}, {401, 199, 4}, {431, 186, 3}, {376, 236, 5}, {421, 250, 6}, {396, 261, 3},
    {354, 258, 3}, {350, 214, 2},
    // On the islands.
    {161, 45, 4}, {206, 53, 3}, {241, 42, 5}, {186, 38, 2}, {246, 216, 5}, {281, 236, 4},
    {262, 243, 3}, {285, 210, 2},
}};
// clang-format on

bool onLand(int x, int y) {
    return x < riverLeft || x > riverRight || y == sceneHeight - 1 || topIsland(x, y) ||
           bottomIsland(x, y);
}

// Stones by size, drawn as broken rock lit from the top left: a flat top, a flat foot, a lit
// face `L` and a shaded face `D` split by one sharp edge, a black outline `k` and the shadow
// `s` they cast on the grass to the lower right.
// clang-format off
const std::array<std::vector<std::string_view>, 5> stoneShapes = {{
    {".kkk...",
     "kLLLk..",
     "kLLDDk.",
     "kLDDDk.",
     ".kkkkss"},
    {"..kkk...",
     ".kLLLk..",
     "kLLLLDk.",
     "kLLLDDDk",
     "kLLDDDDk",
     ".kkkkkkss",
     "...ssss."},
    {"...kkkk....",
     "..kLLLLkk..",
     ".kLLLLLLDk.",
     "kLLLLLLLDDk",
     "kLLLLLLDDDk",
     "kLLLLDDDDDk",
     ".kLDDDDDDDks",
     "..kkkkkkkkss",
     "....ssssss.."},
    {"....kkkkk....",
     "..kkLLLLLkk..",
     ".kLLLLLLLLDk.",
     "kLLLLLLLLLDDk",
     "kLLLLLLLLDDDk",
     "kLLLLLLLDDDDk",
     "kLLLLLDDDDDDk",
     "kLLLDDDDDDDDks",
     ".kLDDDDDDDDkss",
     "..kkkkkkkkkss.",
     "....sssssss..."},
    {".....kkkkkk....",
     "...kkLLLLLLkk..",
     "..kLLLLLLLLLDk.",
     ".kLLLLLLLLLLDDk",
     "kLLLLLLLLLLDDDk",
     "kLLLLLLLLLLDDDk",
     "kLLLLLLLLLDDDDk",
     "kLLLLLLLDDDDDDk",
     "kLLLLLDDDDDDDDks",
     ".kLLDDDDDDDDDkss",
     "..kkkkkkkkkkkss.",
     "....ssssssssss.."},
}};
// clang-format on

// A stone whose faces share one colour shows the edge between them as a black ridge. Some
// carry grey grit.
void stone(Canvas& c, const Stone& s, Ink lit, Ink shaded, bool gritty) {
    const auto& shape = stoneShapes[std::size_t(std::clamp(s.r, 2, 6) - 2)];
    const int left = s.x - int(shape[1].size()) / 2;
    const int top = s.y - int(shape.size()) / 2;
    for (std::size_t row = 0; row < shape.size(); ++row)
        for (std::size_t col = 0; col < shape[row].size(); ++col) {
            const int x = left + int(col);
            const int y = top + int(row);
            const char part = shape[row][col];
            if (part == 'k' || part == 's')
                c.put(x, y, Ink::Black);
            else if (gritty && part != '.' && (x * 5 + y * 3) % 7 == 0 && (x + y) % 2 == 0)
                c.put(x, y, Ink::Grey);
            else if (part == 'L')
                c.put(x, y, lit);
            else if (part == 'D')
                c.put(x, y,
                      shaded == lit && (shape[row][col - 1] == 'L' || shape[row - 1][col] == 'L')
                          ? Ink::Black
                          : shaded);
        }
}

// A tuft of grass: three short blades spreading from one root.
void tuft(Canvas& c, int x, int y) {
    // clang-format off
    c.grid(x, y, {"Y  Y  Y",
                  " Y Y Y ",
                  " Y YY  ",
                  "  YY   "});
    // clang-format on
}

void hut(Canvas& c) {
    // A small wooden hut with a thatched roof, low on the left bank.
    const QRect walls(27, 226, 34, 20);
    c.fill(walls, Ink::Maroon);
    for (int x = walls.left() + 4; x < walls.right(); x += 5)
        c.fill(QRect(x, walls.top(), 1, walls.height()), Ink::Black);
    c.fill(edge(rect(walls)), Ink::Black);
    c.fill(QRect(39, 232, 10, 14), Ink::Black);
    c.fill(QRect(40, 233, 8, 13), Ink::Olive);
    c.put(46, 239, Ink::Black);
    const Shape roof = polygon({{22, 228}, {44, 208}, {66, 228}});
    c.fill(roof, [](int x, int y) { return (x + 2 * y) % 6 == 0 ? Ink::Maroon : Ink::Olive; });
    c.fill(edge(roof), Ink::Black);
    const char* word = "hut";
    c.fill(font::small(44 - font::smallWidth(word) / 2, 198, word), Ink::Yellow);
}

void hotel(Canvas& c) {
    // The Hotel fills the right bank's top right corner.
    const QRect walls(386, 8, 51, 50);
    c.fill(rect(QRect(384, 3, 55, 6)), Ink::Purple);
    c.fill(edge(rect(QRect(384, 3, 55, 6))), Ink::Black);
    c.fill(walls, Ink::Magenta);
    c.fill(edge(rect(walls)), Ink::Black);
    const char* word = "Hotel";
    c.fill(font::small(walls.left() + (walls.width() - font::smallWidth(word)) / 2 + 1, 13, word),
           Ink::White);
    // A window with four panes and a door with its knob.
    const QRect window(392, 27, 16, 14);
    c.fill(window, Ink::Cyan);
    c.fill(edge(rect(window)), Ink::Black);
    c.fill(QRect(399, 27, 2, 14), Ink::Black);
    c.fill(QRect(392, 33, 16, 2), Ink::Black);
    const QRect door(416, 30, 14, 28);
    c.fill(door, Ink::Maroon);
    c.fill(edge(rect(door)), Ink::Black);
    c.put(426, 45, Ink::Yellow);
}

} // namespace

Canvas drawScenery() {
    Canvas c(sceneWidth, sceneHeight, Ink::Green);
    c.fill(QRect(riverLeft, 0, riverRight - riverLeft + 1, sceneHeight - 1), Ink::Blue);

    // Short black waves all over the open water, on a loose grid.
    Dice dice(1998);
    for (int row = 0, y = 4; y < sceneHeight - 6; ++row, y += 12) {
        for (int x = riverLeft + 4 + (row % 2) * 11; x < riverRight - 8; x += 22) {
            const int wx = x + dice.below(7) - 3;
            const int wy = y + dice.below(5) - 2;
            bool clear = true;
            for (int dy = -3; dy <= 4 && clear; ++dy)
                for (int dx = -3; dx <= 7 && clear; ++dx)
                    clear = !onLand(wx + dx, wy + dy);
            if (clear)
                wave(c, wx, wy, Ink::Black);
        }
    }

    // The islands.
    for (const Shape& island : {topIsland, bottomIsland}) {
        c.fill(island, Ink::Green);
        c.fill(edge(island), Ink::Lime);
        c.fill(halo(island), Ink::Black);
    }

    for (std::size_t i = 0; i < stones.size(); ++i) {
        if (i % 3 == 1)
            stone(c, stones[i], Ink::Maroon, Ink::Maroon, false);
        else
            stone(c, stones[i], Ink::Olive, Ink::Maroon, i % 4 == 0);
    }

    // Yellow grass over the land, kept off the stones, the hut and the Hotel.
    for (int i = 0; i < 700; ++i) {
        const int x = dice.below(sceneWidth - 5);
        const int y = dice.below(sceneHeight - 5);
        bool clear = true;
        for (int dy = -2; dy <= 5 && clear; ++dy)
            for (int dx = -2; dx <= 8 && clear; ++dx)
                clear = onLand(x + dx, y + dy) && c.at(x + dx, y + dy) == Ink::Green &&
                        !hutArea.contains(x + dx, y + dy) && !hotelArea.contains(x + dx, y + dy);
        if (clear)
            tuft(c, x, y);
    }

    hut(c);
    hotel(c);

    // The row below the river: the scene ends on land.
    c.fill(QRect(0, sceneHeight - 1, sceneWidth, 1), Ink::Green);
    return c;
}
