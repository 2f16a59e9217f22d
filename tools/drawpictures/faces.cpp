#include "drawings.h"

#include <array>
#include <vector>

using namespace shapes;

namespace {

// Rounds the four corners off to the see-through: each list gives, row by row from the corner
// inwards, how many pixels of that row are clear. Top left, top right, bottom left, bottom right.
void roundCorners(Canvas& c, const std::array<std::vector<int>, 4>& corners) {
    const int last = c.width() - 1;
    const int bottom = c.height() - 1;
    for (int corner = 0; corner < 4; ++corner) {
        const bool right = corner % 2 == 1;
        const bool low = corner >= 2;
        for (std::size_t row = 0; row < corners[corner].size(); ++row)
            for (int i = 0; i < corners[corner][row]; ++i)
                c.put(right ? last - i : i, low ? bottom - int(row) : int(row), Ink::Clear);
    }
}

// The Vorrak's face on a clear ground, as it stands in its own picture: a horned beast with a
// shaggy black mane and a bone lying across it between the horns, glaring round yellow eyes with
// crosses for pupils, a pale muzzle with a black beast's nose, a snarl of interlocking teeth
// with a tusk at each corner, and a red collar with beads. It keeps clear of the sides, so the
// rower's ground shows all round it.
Canvas vorrakFace() {
    Canvas c(32, 32, Ink::Clear);
    // clang-format off
    c.grid(0, 0, {
                   "......kk................kk......",
                   "......kYk..............kYk......",
                   "......kYyk............kyYk......",
                   "......kYyk..k..kk..k..kyYk......",
                   "......kYyk.kk.kkkk.kk.kyYk......",
                   "......kkkkkkkkkkkkkkkkkkkk......",
                   "......kWWkkkkkkkkkkkkkkWWk......",
                   "......kWWWWWWWWWWWWWWWWWWk......",
                   "......kWwwwwwwwwwwwwwwwwWk......",
                   "......kWWkkkkkkkkkkkkkkWWk......",
                   "......krkkYYYkrrrrkYYYkkrk......",
                   "......krkYYkYYkrrkYYkYYkrk......",
                   "......kkYYYkYYYkkYYYkYYYkk......",
                   ".....kkkYkkkkkYkkYkkkkkYkkk.....",
                   "......kkYYYkYYYkkYYYkYYYkk......",
                   "......krkYYkYYkrrkYYkYYkrk......",
                   "......krkkYYYkrrrrkYYYkkrk......",
                   ".....kkrrrkkkrkkkkrkkkrrrkk.....",
                   "......krryyyykkkkkkyyyyrrk......",
                   ".....kkrWyyyyykkkkyyyyyWrkk.....",
                   "......kWWyyyyyykkyyyyyyWWk......",
                   ".....kkWWkkkkkkkkkkkkkkWWkk.....",
                   "......krWkWkWkWkkWkWkWkWrk......",
                   "......krWWkWkWkWWkWkWkWWrk......",
                   "......kkrWWkkkkkkkkkkWWrkk......",
                   ".......kkrrrrrrrrrrrrrrkk.......",
                   "........kkrrrrrrrrrrrrkk........",
                   ".........kkkkkkkkkkkkkk.........",
                   "......kkkkkkkkkkkkkkkkkkkk......",
                   "......kRRRRRRRRRRRRRRRRRRk......",
                   "......kRRWRRRWRRRRWRRRWRRk......",
                   "......kRRRRRRRRRRRRRRRRRRk......"});
    // clang-format on
    return c;
}

// The rower's face is the Vorrak's own, moved left just enough to make room for its letter.
constexpr int rowerShift = -4;

// The face's own pixels laid over a ground, `dx` pixels to the right.
void stamp(Canvas& c, const Canvas& face, int dx) {
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            if (face.at(x, y) != Ink::Clear)
                c.put(x + dx, y, face.at(x, y));
}

} // namespace

Canvas drawVorrak() {
    Canvas c(32, 32, Ink::Cyan);
    stamp(c, vorrakFace(), 0);
    roundCorners(c, {{{4, 2, 1, 1}, {3, 2, 1, 1}, {3, 2, 1, 1}, {3, 2, 1, 1}}});
    return c;
}

Canvas drawWindowIcon() {
    // The top-left corner cut deeper, towards the bone's left end, whose knob gains a pixel:
    // the icon's outline leans in to the bone on any desktop.
    Canvas c = drawVorrak();
    for (const QPoint p : {QPoint(1, 3), QPoint(2, 3), QPoint(1, 4)})
        c.put(p.x(), p.y(), Ink::Clear);
    c.put(5, 5, Ink::Black);
    return c;
}

Canvas drawRowingVorrak() {
    Canvas c(32, 32, Ink::White);
    c.fill({QRect(0, 0, 32, 32), [](int x, int y) { return (x / 2 + y / 2) % 2 == 0; }}, Ink::Red);
    stamp(c, vorrakFace(), rowerShift);
    // The rower's letter, ringed in white so that it stands clear of the chequers around it.
    // clang-format off
    const Shape letter = bitmap(25, 10, {"kkkkk ",
                                         "kkkkkk",
                                         "kk  kk",
                                         "kk  kk",
                                         "kk  kk",
                                         "kkkkkk",
                                         "kkkkk ",
                                         "kk kk ",
                                         "kk kk ",
                                         "kk  kk",
                                         "kk  kk",
                                         "kk  kk",
                                         "kk  kk"});
    // clang-format on
    c.fill(halo(letter), Ink::White);
    c.fill(letter, Ink::Black);
    roundCorners(c, {{{3, 2, 1, 1}, {4, 2, 1, 1}, {4, 2, 1, 1}, {4, 2, 1, 1}}});
    return c;
}

Canvas drawExplorer() {
    Canvas c(32, 32, Ink::Yellow);

    // A yellow-and-black chequered shirt over sloping shoulders, open at the neck.
    const Shape shirt = roundedRect(QRect(2, 24, 28, 14), 8);
    c.fill(shirt,
           [](int x, int y) { return ((x / 2 + y / 2) % 2 == 0) ? Ink::Yellow : Ink::Black; });
    c.fill(edge(shirt), Ink::Black);

    // The face, lit from the top left: plain white skin with light grey where shaded, on its
    // far side, under the brim and down the nose, a dot of red on each cheek and dark red lips;
    // then the pith helmet, a dark red dome on a wide black brim reaching well past the head.
    // Any dither of the skin, with yellow or red, read as netting or spots when enlarged.
    // clang-format off
    c.grid(0, 0, {
                  "                                ",
                  "            kkkkkkkk            ",
                  "          kkrRRrrrrrkk          ",
                  "         krRRrrrrrrrrrk         ",
                  "        krRrrrrrrrrrrrrk        ",
                  "        krRrrrrrrrrrrrrk        ",
                  "       krRrrrrrrrrrrrrrrk       ",
                  "       krrrrrrrrrrrrrrrrk       ",
                  "   kkkkkkkkkkkkkkkkkkkkkkkkkk   ",
                  " kkkkkkkkkkkkkkkkkkkkkkkkkkkkkk ",
                  " kkk    kkkkkkkkkkkkkkkk    kkk ",
                  "        kwwwwwwwwwwwwwwk        ",
                  "        kWWWWWWWWWWWWWwk        ",
                  "        kWkkkWWWWWWkkkwk        ",
                  "       kkWCkCWWWWWWCkCwkk       ",
                  "      kWwWWWWWWWwWWWWwwwk       ",
                  "      kwwWWWWWWWwWWWWwwwk       ",
                  "       kkWWWWWWwwwWWWWwkk       ",
                  "        kWRWWWWWWWWWRWwk        ",
                  "        kWWWWWrrrrWWWwwk        ",
                  "        kWWWWWWWWWWWWwwk        ",
                  "         kWWWWWWWWWWwwk         ",
                  "          kkwWWWWWwwkk          ",
                  "            kkwwwwkk            ",
                  "            kWWWWwwk            ",
                  "           kkWWWWwwkk           ",
                  "            kkWWwwkk            ",
                  "              kwwk              ",
                  "               kk               "});
    // clang-format on

    const std::vector<int> corner = {6, 4, 3, 2, 2, 1, 1};
    roundCorners(c, {corner, corner, corner, corner});
    return c;
}
