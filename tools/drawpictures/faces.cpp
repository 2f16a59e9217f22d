#include "drawings.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>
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

// The Vorrak's face on a clear ground, as it stands in its own picture: a furry beast of the
// river with tall pointed ears tipped and edged in black, a shaggy black ruff down its cheeks,
// a long pale muzzle with a big black nose at its tip, big round yellow eyes with crosses for
// pupils, four fangs in a black mouth, and a red collar with studs. Its chew-bone, a cartoon
// dog-bone knobbed at both ends, rests on the brown fur of its crown between the ears: laid in
// black hair it read as a human's hair ornament. With small ears and a row of teeth the face
// read as a mask worn by people at real size. The face keeps clear of the sides, so the
// rower's ground shows all round it.
Canvas vorrakFace() {
    Canvas c(32, 32, Ink::Clear);
    // clang-format off
    c.grid(0, 0, {
                  ".....k....................k.....",
                  ".....kk..................kk.....",
                  ".....kkk................kkk.....",
                  ".....kkyk..............kykk.....",
                  ".....kkyyk....kkkk....kyykk.....",
                  ".....kkyyyk.kkyyyykk.kyyykk.....",
                  ".....kyyyyykyyyyyyyykyyyyyk.....",
                  ".....kyykkyyyyyyyyyyyykkyyk.....",
                  ".....kykWWkkkkkkkkkkkkWWkyk.....",
                  ".....kyykWWWWWWWWWWWWWWkyyk.....",
                  ".....kykWWkkkkkkkkkkkkWWkyk.....",
                  ".....kyykkyyyyyyyyyyyykkyyk.....",
                  ".....kyyyyyyyyyyyyyyyyyyyyk.....",
                  ".....kyykkkyyyywwyyyykkkyyk.....",
                  ".....kykYYYkyyywwyyykYYYkyk.....",
                  ".....kkYYkYYkywwwwykYYkYYkk.....",
                  ".....kkYkkkYkywwwwykYkkkYkk.....",
                  ".....kkYYkYYkywwwwykYYkYYkk.....",
                  ".....kykYYYkywwwwwwykYYYkyk.....",
                  ".....kkykkkyywwwwwwyykkkykk.....",
                  ".....kkkyyywwkkkkkkwwyyykkk.....",
                  ".....kkyykywwkkkkkkwwykyykk.....",
                  ".....kkkyyywwwkkkkwwwyyykkk.....",
                  ".....kkkkywkkkkkkkkkkwykkkk.....",
                  ".....kkkyywkWWkkkkWWkwyykkk.....",
                  "......kkkywkkWkkkkWkkwykkk......",
                  "......kkkkwkkkWkkWkkkwkkkk......",
                  ".......kkkywwwwwwwwwwykkk.......",
                  "........kkyywwwwwwwwyykk........",
                  ".......kkkkkkkkkkkkkkkkkk.......",
                  ".......kRRWRRRRWWRRRRWRRk.......",
                  ".......kRRRRRRRRRRRRRRRRk.......",
                  ""});
    // clang-format on
    // Brown fur as an even mixture of olive and red, a warm light brown at real size.
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.at(x, y) == Ink::Olive)
                c.put(x, y, (x + y) % 2 ? Ink::Red : Ink::Olive);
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
    // The top-left corner cut deeper, and the bone's left end gains a pixel of outline: the
    // icon's outline leans in towards the bone on any desktop.
    Canvas c = drawVorrak();
    for (const QPoint p : {QPoint(4, 0), QPoint(2, 1), QPoint(1, 2)})
        c.put(p.x(), p.y(), Ink::Clear);
    c.put(7, 7, Ink::Black);
    return c;
}

Canvas drawRowingVorrak() {
    // Checks of three pixels: finer ones turned to noise at real size around the face.
    Canvas c(32, 32, Ink::White);
    c.fill({QRect(0, 0, 32, 32), [](int x, int y) { return (x / 3 + y / 3) % 2 == 0; }}, Ink::Red);
    stamp(c, vorrakFace(), rowerShift);
    // The rower's letter, bold and tall on a clean white plate of its own, framed in red and
    // with a margin all round: on the chequers alone it was lost at real size, and touching
    // the edge it looked cut off.
    c.fill(QRect(23, 4, 9, 24), Ink::Red);
    c.fill(roundedRect(QRect(24, 5, 7, 22), 1), Ink::White);
    // clang-format off
    c.grid(25, 8, {"kkkk ",
                   "kkkkk",
                   "kk kk",
                   "kk kk",
                   "kk kk",
                   "kk kk",
                   "kkkkk",
                   "kkkk ",
                   "kkkk ",
                   "kk kk",
                   "kk kk",
                   "kk kk",
                   "kk kk",
                   "kk kk",
                   "kk kk",
                   "kk kk"});
    // clang-format on
    roundCorners(c, {{{3, 2, 1, 1}, {4, 2, 1, 1}, {4, 2, 1, 1}, {4, 2, 1, 1}}});
    return c;
}

Canvas drawExplorer() {
    Canvas c(32, 32, Ink::Yellow);

    // A yellow-and-black chequered shirt over sloping shoulders, open at the neck; checks of three
    // pixels, as finer ones blurred to grey at real size.
    const Shape shirt = roundedRect(QRect(2, 24, 28, 14), 8);
    c.fill(shirt,
           [](int x, int y) { return ((x / 3 + y / 3) % 2 == 0) ? Ink::Yellow : Ink::Black; });
    c.fill(edge(shirt), Ink::Black);

    // The face, plain white inside a soft grey outline, with ears in the skin's own white: red
    // anywhere on the face, an outline, ears, nose or mouth, read as a clown's make-up, a black
    // outline round white as a ghost, and a lattice of yellow in the skin as blotches. Short
    // black hair at the sides under the brim and thin black brows make him a grown man; the eyes
    // are open and round, cyan irises with black pupils in black rims; a small closed black
    // smile and a light grey nose. The left half, mirrored.
    // clang-format off
    const std::initializer_list<std::string_view> half = {
                  "      kkkWWWWWWW",
                  "      kkkWWWWWWW",
                  "      kkkWkkkWWW",
                  "     ddkkWWWWWWW",
                  "    dWWdWWkkkWWW",
                  "    dWWdWkCCCkWW",
                  "    dWddWkCkCkWW",
                  "     dddWWkkkWWw",
                  "       dWWWWWWWW",
                  "       dWWWWWkWW",
                  "        ddWWWWkk",
                  "          ddWWWW",
                  };
    // clang-format on
    c.grid(0, 11, half);
    c.gridMirrored(31, 11, half);
    // The khaki collar of the shirt round the neck.
    // clang-format off
    c.grid(0, 23,
           {
               "       kkkkkkkWWWWkkkkkkk       ",
               "      kyyyyyyykWWkyyyyyyyk      ",
               "      kkyyyyyyykkyyyyyyykk      ",
               "        kkyyyyykkyyyyykk        ",
               "          kkyyykkyyykk          ",
               "            kkk  kkk            ",
           });
    // clang-format on

    // Light from the left, as on the helmet: the brim's shadow across the brow, the right cheek
    // and the neck below the chin in light grey, so the white reads as a lit face.
    for (int y = 11; y <= 24; ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.at(x, y) == Ink::White && (x >= 22 || y == 11 || y >= 23))
                c.put(x, y, Ink::Silver);

    // The pith helmet: a tall, full, smooth dark red dome, lit along its left, straight on a wide
    // black brim that slopes down at both sides. A band above the brim made it read olive, and
    // a knob on top and a low dome another kind of hat.
    const Shape dome = intersect(ellipse(QRect(7, 0, 18, 24)), rect(QRect(0, 0, 32, 11)));
    c.fill(dome, Ink::Maroon);
    c.fill(intersect(edge(ellipse(QRect(8, 1, 16, 22))), rect(QRect(0, 0, 15, 6))), Ink::Red);
    c.fill(edge(dome), Ink::Black);
    const Shape brim =
        intersect(subtract(ellipse(QRect(0, 9, 32, 14)), ellipse(QRect(4, 12, 24, 14))),
                  rect(QRect(0, 0, 32, 14)));
    c.fill(brim, Ink::Black);

    const std::vector<int> corner = {6, 4, 3, 2, 2, 1, 1};
    roundCorners(c, {corner, corner, corner, corner});
    return c;
}
