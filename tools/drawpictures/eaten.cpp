#include "drawings.h"

#include "font.h"

using namespace shapes;

namespace {

// Orange is not among the sixteen: red and yellow in alternate rows. An ordered dither of the
// two, or a highlight of more yellow, read as brown or as a patch at real size.
Ink orange(int, int y) {
    return y % 2 ? Ink::Yellow : Ink::Red;
}

// Rows of one red to two yellow, or the other way round, for the nose's light and shade.
Pattern rows(Ink often, Ink seldom) {
    return [often, seldom](int, int y) { return y % 3 ? often : seldom; };
}

} // namespace

Canvas drawEaten() {
    Canvas c(264, 228, Ink::Black);

    const Shape face = ellipse(QRect(44, 4, 173, 173));
    c.fill(face, orange);

    // Frowning brows over big yellow eyes.
    c.fill(stroke({72, 42}, {112, 54}, 3), Ink::Black);
    c.fill(stroke({150, 54}, {190, 42}, 3), Ink::Black);
    for (const int cx : {96, 166}) {
        const Shape eye = ellipse(QRect(cx - 21, 56, 43, 41));
        c.fill(eye, Ink::Yellow);
        c.fill(halo(eye), Ink::Black);
        c.fill(edge(eye), Ink::Black);
        c.fill(disc(cx + 2, 78, 9), Ink::Black);
        c.fill(disc(cx - 1, 74, 2), Ink::White);
    }

    // The nose, a bump of the face's own orange, lit on top and shaded below, with two
    // nostrils: a red ball on it read as a clown's.
    const Shape nose = ellipse(QRect(117, 84, 28, 26));
    c.fill(nose, rows(Ink::Yellow, Ink::Red));
    c.fill(subtract(nose, ellipse(QRect(117, 80, 28, 26))), rows(Ink::Red, Ink::Yellow));
    c.fill(intersect(halo(nose), rect(QRect(100, 100, 60, 20))), Ink::Black);

    // The wide-open maw, its edge only a thin dark line and the teeth: a thick red rim round
    // it read as lips. Dark red inside, white fangs along the top and bottom, a red tongue.
    const Shape mouth = intersect(ellipse(QRect(70, 96, 122, 74)), rect(QRect(0, 116, 264, 60)));
    c.fill(mouth, Ink::Maroon);
    c.fill(halo(mouth), Ink::Black);
    c.fill(edge(mouth), Ink::Black);
    const Shape tongue = intersect(ellipse(QRect(100, 140, 62, 40)), mouth);
    c.fill(tongue, Ink::Red);
    c.fill(edge(tongue), Ink::Black);
    c.fill(stroke({131, 148}, {131, 160}, 0), Ink::Maroon);
    for (int i = 0; i < 8; ++i) {
        const int x = 74 + i * 14;
        const Shape upper = intersect(polygon({{x, 116}, {x + 13, 116}, {x + 6, 136}}), mouth);
        c.fill(upper, Ink::White);
        c.fill(edge(upper), Ink::Black);
    }
    for (int i = 0; i < 6; ++i) {
        const int x = 89 + i * 14;
        const Shape lower = intersect(polygon({{x, 170}, {x + 13, 170}, {x + 6, 151}}), mouth);
        c.fill(lower, Ink::White);
        c.fill(edge(lower), Ink::Black);
    }

    c.fill(edge(face), Ink::Black);
    c.fill(halo(face), Ink::Black);

    // The banner with the words.
    const QRect banner(6, 184, 249, 40);
    c.fill(roundedRect(banner, 6), mixture(Ink::Cyan, Ink::White, 6));
    c.fill(edge(roundedRect(banner, 6)), Ink::White);
    const char* words = "Gnam Gnam";
    const int left = banner.left() + (banner.width() - font::boldWidth(words)) / 2;
    c.fill(font::bold(left, banner.top() + 6, words), Ink::Black);
    return c;
}
