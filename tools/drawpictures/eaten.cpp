#include "drawings.h"

#include "font.h"

#include <algorithm>

using namespace shapes;

namespace {

// Orange is not among the sixteen: red and yellow dithered, lit from the upper left.
Ink orange(int x, int y) {
    const int dx = x - 100;
    const int dy = y - 50;
    const int light = dx * dx + dy * dy; // squared distance from the highlight
    const int level = std::max(4, 7 - light / 2500);
    return dither(Ink::Red, Ink::Yellow, level, x, y);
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
    c.fill(nose, mixture(Ink::Red, Ink::Yellow, 10));
    c.fill(subtract(nose, ellipse(QRect(117, 80, 28, 26))), mixture(Ink::Red, Ink::Yellow, 3));
    c.fill(intersect(halo(nose), rect(QRect(100, 100, 60, 20))), Ink::Black);

    // The wide-open mouth: red lips round a dark throat, teeth above and below, a red tongue.
    const Shape lips = ellipse(QRect(70, 112, 122, 58));
    const Shape mouth = ellipse(QRect(76, 117, 110, 48));
    c.fill(lips, Ink::Red);
    c.fill(halo(lips), Ink::Black);
    c.fill(mouth, Ink::Maroon);
    c.fill(halo(mouth), Ink::Black);
    const Shape tongue = intersect(ellipse(QRect(100, 140, 62, 40)), mouth);
    c.fill(tongue, Ink::Red);
    c.fill(edge(tongue), Ink::Black);
    c.fill(stroke({131, 148}, {131, 160}, 0), Ink::Maroon);
    for (int i = 0; i < 7; ++i) {
        const int x = 82 + i * 14;
        const Shape upper = intersect(polygon({{x, 114}, {x + 13, 114}, {x + 6, 133}}), mouth);
        c.fill(upper, Ink::White);
        c.fill(edge(upper), Ink::Black);
    }
    for (int i = 0; i < 6; ++i) {
        const int x = 89 + i * 14;
        const Shape lower = intersect(polygon({{x, 168}, {x + 13, 168}, {x + 6, 150}}), mouth);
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
