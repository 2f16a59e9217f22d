#pragma once
// Moments of play built straight into a game's state, for tests that would otherwise play
// whole crossings by clicks and wait for them to reach it.

#include "game.h"

namespace positions {

// The boat `ticks` steps out from its dock on `bank`, heading for it.
inline void boatComingIn(GameState& s, Bank bank, int ticks) {
    const auto& dock = bank == Bank::Left ? layout::leftDock : layout::rightDock;
    const int out = bank == Bank::Left ? layout::boatStep : -layout::boatStep;
    for (int p = 0; p < layout::boatPieces; ++p)
        s.pieceLeft[p] = dock[p] + ticks * out;
    s.boatSide = bank;
}

// The thirteenth crossing under way, `ticks` ticks from landing on the right: five across, the
// rowing Vorrak and Vorrak 2 aboard. The arrival is the win.
inline GameState lastCrossing(GameState s, int ticks) {
    s.standsLeft.fill(false);
    s.standsRight = {false, true, false, true, true, true};
    s.seatHolds = {0, 2};
    s.seatFigure = {0, 2};
    s.boatLoad = 2;
    s.rowersInBoat = 1;
    s.boatMoving = true;
    s.crossingCount = 13;
    boatComingIn(s, Bank::Right, ticks);
    return s;
}

// The second crossing under way, `ticks` ticks from landing on the left: the rowing Vorrak goes
// back alone to two Vorraks and two explorers, the third explorer waits on the right. The arrival
// is the loss.
inline GameState lossOnArrival(GameState s, int ticks) {
    s.standsLeft = {false, true, true, true, true, false};
    s.standsRight = {false, false, false, false, false, true};
    s.seatHolds = {0, std::nullopt};
    s.seatFigure = {0, 0};
    s.boatLoad = 1;
    s.rowersInBoat = 1;
    s.boatMoving = true;
    s.crossingCount = 2;
    boatComingIn(s, Bank::Left, ticks);
    return s;
}

} // namespace positions
