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

// The Vorrak's head, its left edge `dx` pixels from where it stands in its own picture.
void vorrakFace(Canvas& c, int dx, bool ears) {
    const auto at = [dx](int x, int y, int w, int h) { return QRect(x + dx, y, w, h); };

    // Pointed ears, then the head over them.
    for (const Shape& ear : {ellipse(at(2, 13, 6, 8)), ellipse(at(24, 13, 6, 8))}) {
        if (!ears)
            break;
        c.fill(ear, Ink::Maroon);
        c.fill(edge(ear), Ink::Black);
    }
    const Shape head = ellipse(at(5, 6, 22, 22));
    c.fill(head, Ink::Maroon);
    c.fill(edge(head), Ink::Black);
    // clang-format off
    c.grid(dx, 2, {"        k    k     k    k ",
                   "       kk   kkk   kkk  kk ",
                   "     kkkkk kkkkkkkkkkkkkkk",
                   "     kkkkkkkkkkkkkkkkkkkkkk",
                   "     kkkkkkkkkkkkkkkkkkkkkk",
                   "     kkkkkkkkkkkkkkkkkkkkkk",
                   "     kkkkkkkkkkkkkkkkkkkkkk",
                   "    kkkkkkkkkkkkkkkkkkkkkkkk",
                   "    kkkkkkkkkkkkkkkkkkkkkkkk",
                   "     kk kkk  kkkkkk  kkk kk"});
    // clang-format on

    // Big round eyes with crosses for pupils.
    for (const int left : {6, 17}) {
        const Shape eye = ellipse(at(left, 11, 9, 9));
        c.fill(eye, Ink::Yellow);
        c.fill(edge(eye), Ink::Black);
        const int cx = left + 4 + dx;
        c.line({cx - 2, 15}, {cx + 2, 15}, Ink::Black);
        c.line({cx, 13}, {cx, 17}, Ink::Black);
    }

    // Nostrils, and a grin of bared teeth.
    c.put(dx + 14, 21, Ink::Black);
    c.put(dx + 17, 21, Ink::Black);
    // clang-format off
    c.grid(dx + 9, 22, {"kkkkkkkkkkkkkk",
                        "kWWkWWkWWkWWWk",
                        "kkWkkkkkkkkWkk",
                        "kWWkWWkWWkWWWk",
                        " kkkkkkkkkkkk "});
    // clang-format on

    // The neck in a red collar.
    c.fill(at(11, 27, 10, 1), Ink::Maroon);
    const Shape collar = roundedRect(at(5, 28, 22, 6), 2);
    c.fill(collar, Ink::Red);
    c.fill(edge(collar), Ink::Black);
    for (const int x : {9, 13, 18, 22})
        c.put(dx + x, 30, Ink::Yellow);
}

// The bone across the hair: a shaft between two knobs, the left knob at the picture's edge.
void bone(Canvas& c, int right) {
    // clang-format off
    const std::initializer_list<std::string_view> knob = {" kk    ",
                                                          "kWWkkkk",
                                                          "kWWWWWW",
                                                          "kWWWWWW",
                                                          "kWWWWWW",
                                                          "kWWkkkk",
                                                          " kk    "};
    // clang-format on
    c.grid(0, 3, knob);
    c.gridMirrored(right, 3, knob);
    c.fill(QRect(7, 4, right - 13, 1), Ink::Black);
    c.fill(QRect(7, 5, right - 13, 3), Ink::White);
    c.fill(QRect(7, 8, right - 13, 1), Ink::Black);
}

} // namespace

Canvas drawVorrak() {
    Canvas c(32, 32, Ink::Cyan);
    vorrakFace(c, 0, true);
    bone(c, 31);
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
    c.fill({QRect(0, 0, 32, 32), [](int x, int y) { return (x / 4 + y / 4) % 2 == 0; }}, Ink::Red);
    vorrakFace(c, -4, false);
    bone(c, 27);
    // The rower's letter, cut out of the chequers by a white rim.
    // clang-format off
    const Shape letter = bitmap(23, 11, {"kkkkkkk ",
                                         "kkkkkkkk",
                                         "kkk  kkk",
                                         "kkk  kkk",
                                         "kkk  kkk",
                                         "kkkkkkkk",
                                         "kkkkkkk ",
                                         "kkk kkk ",
                                         "kkk  kkk",
                                         "kkk  kkk",
                                         "kkk  kkk",
                                         "kkk  kkk",
                                         "kkk  kkk"});
    // clang-format on
    c.fill(halo(letter), Ink::White);
    c.fill(letter, Ink::Black);
    roundCorners(c, {{{3, 2, 1, 1}, {4, 2, 1, 1}, {4, 2, 1, 1}, {4, 2, 1, 1}}});
    return c;
}

Canvas drawExplorer() {
    Canvas c(32, 32, Ink::Yellow);

    // A yellow-and-black chequered shirt on the shoulders.
    const Shape shirt = roundedRect(QRect(2, 25, 28, 12), 5);
    c.fill(shirt,
           [](int x, int y) { return ((x / 2 + y / 2) % 2 == 0) ? Ink::Yellow : Ink::Black; });
    c.fill(edge(shirt), Ink::Black);

    // The face, lit from the top left under the hat's brim: pale skin with rosy cheeks, cyan
    // eyes under dark brows and a smile; then the hat, a dark red crown over a wide black brim.
    // clang-format off
    c.grid(0, 1, {
                  "           kkkkkkkkkk",
                  "          krRrrrrrrrrk",
                  "         krrRrrrrrrrrrk",
                  "         krrRrrrrrrrrrk",
                  "         krrrrrrrrrrrrk",
                  "         kkkkkkkkkkkkkk",
                  "         kkkkkkkkkkkkkk",
                  "     kkkkkkkkkkkkkkkkkkkkkk",
                  "   kkkkkkkkkkkkkkkkkkkkkkkkkk",
                  "    kkkkkkkkkkkkkkkkkkkkkkkk",
                  "        kwwwwwwwwwwwwwwk",
                  "        kWWWWWWWWWWWWWwk",
                  "        kWWkkkWWWWkkkWwk",
                  "       kkWWCkCWWWWCkCWwkk",
                  "      kwkWWWCWWWWWWCWWwkwk",
                  "      kRwWWWWWWWwWWWWWwwRk",
                  "      kwwWWWWWWWWwWWWWwRRk",
                  "       kkWRRWWWwwWWWRRwkk",
                  "        kWWWWWWWWWWWWwwk",
                  "         kWWWrWWWWrWWwwk",
                  "         kWWWWrrrrWWWwwk",
                  "          kWWWWWWWWWwwwk",
                  "           kwWWWWWWwwwk",
                  "            kkkwwwwkkk",
                  "              kwwwwk"});
    // clang-format on

    const std::vector<int> corner = {6, 4, 3, 2, 2, 1, 1};
    roundCorners(c, {corner, corner, corner, corner});
    return c;
}
