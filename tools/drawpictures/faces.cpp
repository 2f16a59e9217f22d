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

// The Vorrak's face on a clear ground, as it stands in its own picture: wild black hair with a
// bone across it, glaring round yellow eyes with crosses for pupils under a heavy brow, a broad
// nose, painted cheeks, a grin of pointed teeth and a red collar with beads.
Canvas vorrakFace() {
    Canvas c(32, 32, Ink::Clear);
    // clang-format off
    c.grid(0, 0, {
                   ".....k....k....k.....k...k......",
                   ".....kk..kk...kk...kk...kk.k....",
                   "....kkkk.kkk.kkkk.kkkk.kkkkk....",
                   ".kk.kkkkkkkkkkkkkkkkkkkkkkkk.kk.",
                   "kWWkkkkkkkkkkkkkkkkkkkkkkkkkkWWk",
                   "kWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWk",
                   "kWWwwwwwwwwwwwwwwwwwwwwwwwwwwWWk",
                   "kWWkkkkkkkkkkkkkkkkkkkkkkkkkkWWk",
                   ".kk.kkkkkkkkkkkkkkkkkkkkkkkk.kk.",
                   "..k.kkkrkkkrrkkkkkkrrkkkrkkk.k..",
                   ".kkkkkkkkrrrrryyyyrrrrrkkkkkkkk.",
                   "..kkkkkkkkkkkkrrrrkkkkkkkkkkkk..",
                   ".k.kkkrkYYYYYkkrrkkYYYYYkrkkk.k.",
                   "....kykYWYYYYYkrrkYWYYYYYkrk....",
                   "....kykYYYYkYYkrrkYYkYYYYkrk....",
                   "....kykYYYkkkYkrrkYkkkYYYkrk....",
                   "....kykYYYYkYYkrrkYYkYYYYkrk....",
                   "....krkYYYYYYYkrrkYYYYYYYkrk....",
                   "....krrRYYYYYRryyrRYYYYYRrrk....",
                   "....kyyrRRRRRrkyykrRRRRRrrrk....",
                   "....kyWWWrrrrkyyyykrrrrWWWrk....",
                   "....kyyrrrrrkkkyykkkrrrrrrrk....",
                   "....krWWkkkkkkkkkkkkkkkkWWrk....",
                   ".....krkWWWkWWWkkWWWkWWWkrk.....",
                   ".....krkkWkkkWkkkkWkkkWkkrk.....",
                   ".....krkkkkWkkkWWkkkWkkkkrk.....",
                   "......kkkkWWWkWWWWkWWWkkkk......",
                   "......krrkkkkkkkkkkkkkkrrk......",
                   "...kkkkkkkkkkkkkkkkkkkkkkkkkk...",
                   "..kRRRRRRRRRRRRRRRRRRRRRRRRRRk..",
                   "..kRWRRRWRRRWRRRRRRWRRRWRRRWRk..",
                   "..kRRRRRRRRRRRRRRRRRRRRRRRRRRk.."});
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

// The explorer's skin, mixed from white, yellow and light grey: the face is drawn in white where
// lit and light grey where shaded, then each becomes an even half-and-half mix with yellow.
// Sparser yellow read as face paint, any red as spots, a yellow shadow as a rash.
Ink skinTone(bool lit, int x, int y) {
    const bool warm = dither(Ink::Black, Ink::White, 8, x, y) == Ink::White;
    if (warm)
        return Ink::Yellow;
    return lit ? Ink::White : Ink::Silver;
}

} // namespace

Canvas drawVorrak() {
    Canvas c(32, 32, Ink::Cyan);
    stamp(c, vorrakFace(), 0);
    roundCorners(c, {{{4, 2, 1, 1}, {3, 2, 1, 1}, {3, 2, 1, 1}, {3, 2, 1, 1}}});
    return c;
}

Canvas drawWindowIcon() {
    // Trimmed to the bone's notched end, so the icon's outline hugs it on any desktop.
    Canvas c = drawVorrak();
    for (const int y : {5, 6, 7})
        c.put(0, y, Ink::Clear);
    c.put(1, 6, Ink::Black);
    return c;
}

Canvas drawRowingVorrak() {
    Canvas c(32, 32, Ink::White);
    c.fill({QRect(0, 0, 32, 32), [](int x, int y) { return (x / 2 + y / 2) % 2 == 0; }}, Ink::Red);
    stamp(c, vorrakFace(), rowerShift);
    // The rower's letter, on a white patch of the chequers so that it stands clear of them.
    // clang-format off
    const Shape letter = bitmap(25, 14, {"kkkkk ",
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
    c.fill(QRect(24, 12, 8, 16), Ink::White);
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

    // The face, lit from the top left: lit skin with shaded skin on its far side, under
    // the brim and down the nose, then the pith helmet: a dark red dome over a brim that
    // reaches well past the head on both sides.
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
                  "    kkkkrrrrrrrrrrrrrrrrkkkk    ",
                  "  kkkkkkkkkkkkkkkkkkkkkkkkkkkk  ",
                  " kkkk   kkkkkkkkkkkkkkkk   kkkk ",
                  "        kyywwwwwwwwwwyyk        ",
                  "        kyWWWWWWWWWWWwyk        ",
                  "        kWyyyWWWWWWyyywk        ",
                  "       kkWCkCWWWWWWCkCwkk       ",
                  "      kWwWWWWWWWwWWWwwwwdk      ",
                  "      kwwWWWWWWWwWWWwwwwdk      ",
                  "       kkWWWWWWwwwWWWwwkk       ",
                  "        kWWWWWWWWWWWwwwk        ",
                  "        kWWWWyyyyyyWwwwk        ",
                  "        kWWWWWWrrWWWwwwk        ",
                  "         kWWWWWWWWWwwwk         ",
                  "          kkwWWWWWwwkk          ",
                  "            kkwwwwkk            ",
                  "            kWWWWwwk            ",
                  "           kkWWWWwwkk           ",
                  "            kkWWwwkk            ",
                  "              kwwk              ",
                  "               kk               "});
    // clang-format on
    // Nothing else in the picture is white or light grey.
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (const Ink ink = c.at(x, y); ink == Ink::White || ink == Ink::Silver)
                c.put(x, y, skinTone(ink == Ink::White, x, y));

    const std::vector<int> corner = {6, 4, 3, 2, 2, 1, 1};
    roundCorners(c, {corner, corner, corner, corner});
    return c;
}
