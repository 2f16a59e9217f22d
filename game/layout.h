#pragma once
// Where the boat lies and how it moves, in twips (1/1440 inch; the window turns them into
// pixels, ui/twips.h).
// The rules and the window both read these; the rest of the window's layout is the window's own.

#include "vocabulary.h"

#include <array>

namespace layout {

// The scene picture box `Immagine` and the size of every small picture box in it.
inline constexpr int sceneWidth = 6675;
inline constexpr int pieceSize = 480;

// The boat: Barca(0)..Barca(3), then the seats R(0) and R(1).
inline constexpr int boatPieces = hullPieces + seatCount;
inline constexpr int seatPiece(int seat) {
    return hullPieces + seat;
}
inline constexpr int hullTop = 1860;
inline constexpr int seatTop = 1380;
inline constexpr int boatStep = 70;
inline constexpr int crossingSteps = 28;
inline constexpr int crossingDistance = boatStep * crossingSteps; // 1960

inline constexpr std::array<int, boatPieces> leftDock = {1380, 1860, 2340, 2760, 1860, 2400};
inline constexpr std::array<int, boatPieces> rightDock = [] {
    auto dock = leftDock;
    for (int& left : dock)
        left += crossingDistance;
    return dock;
}();

// Arrival: the hull's left end against a fixed mark on the left, the right end piece
// against the scene's width on the right.
inline constexpr int leftArrivalMark = 1400;
inline constexpr int rightArrivalMark = sceneWidth - pieceSize - 1500; // 4695

} // namespace layout
