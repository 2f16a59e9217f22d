#include "drawings.h"

using namespace shapes;

namespace {

// A light-grey button face with a two-pixel bevel: lit from the top left, or pressed in.
Canvas buttonFace(bool pressed) {
    Canvas c(32, 32, Ink::Silver);
    const Ink outerLit = pressed ? Ink::Black : Ink::White;
    const Ink innerLit = pressed ? Ink::Grey : Ink::White;
    const Ink outerShade = pressed ? Ink::White : Ink::Black;
    const Ink innerShade = pressed ? Ink::Silver : Ink::Grey;
    c.fill(QRect(1, 30, 30, 1), innerShade);
    c.fill(QRect(30, 1, 1, 30), innerShade);
    c.fill(QRect(0, 31, 32, 1), outerShade);
    c.fill(QRect(31, 0, 1, 32), outerShade);
    c.fill(QRect(1, 1, 29, 1), innerLit);
    c.fill(QRect(1, 1, 1, 29), innerLit);
    c.fill(QRect(0, 0, 31, 1), outerLit);
    c.fill(QRect(0, 0, 1, 31), outerLit);
    return c;
}

} // namespace

Canvas drawButtonUp() {
    Canvas c = buttonFace(false);
    // A ticked box.
    c.fill(QRect(7, 9, 16, 16), Ink::White);
    c.fill(edge(rect(QRect(7, 9, 16, 16))), Ink::Blue);
    c.fill(edge(rect(QRect(8, 10, 14, 14))), Ink::Blue);
    const Shape tick = unite(stroke({11, 16}, {15, 20}, 1), stroke({15, 20}, {24, 6}, 1));
    c.fill(halo(tick), Ink::Silver);
    c.fill(tick, Ink::Blue);
    return c;
}

Canvas drawButtonDown() {
    Canvas c = buttonFace(true);
    // Our monogram, pressed in with the face: a V for the Vorraks, one pixel down and right.
    const Shape v = unite(stroke({10, 8}, {16, 24}, 1), stroke({16, 24}, {22, 8}, 1));
    const Shape serifs = unite(rect(QRect(7, 7, 7, 2)), rect(QRect(19, 7, 7, 2)));
    const Shape monogram = moved(unite(v, serifs), 1, 1);
    c.fill(halo(monogram), Ink::Cyan);
    c.fill(monogram, Ink::White);
    return c;
}
