/*
 * A table of crossings that Game::playSolutionCrossing plays in order from a new game, moving
 * figures without checking that they stand on the departure bank.
 */
#pragma once
// The fixed thirteen-crossing solution that the Solution command plays.

#include "vocabulary.h"

#include <array>
#include <span>

namespace solution {

struct Crossing {
    Bank toBank;
    std::array<int, seatCount> seats; // R(0) first; a lone figure takes R(0)
    int passengerCount;

    // The span points into this Crossing, which must outlive it; a lone figure's repeated second
    // seat is left out.
    constexpr std::span<const int> passengers() const {
        return std::span<const int>(seats).first(static_cast<std::size_t>(passengerCount));
    }
};

constexpr Crossing to(Bank bank, int seat0) {
    return {bank, {seat0, seat0}, 1};
}
constexpr Crossing to(Bank bank, int seat0, int seat1) {
    return {bank, {seat0, seat1}, 2};
}

// Directions alternate, and the last row must leave all six figures on the right, or
// completionCheck does nothing.
inline constexpr std::array<Crossing, 13> crossings = {{
    to(Bank::Right, 2, 5),
    to(Bank::Left, 5),
    to(Bank::Right, 0, 1),
    to(Bank::Left, 0),
    to(Bank::Right, 4, 5),
    to(Bank::Left, 2, 5),
    to(Bank::Right, 0, 3),
    to(Bank::Left, 1, 4),
    to(Bank::Right, 4, 5),
    to(Bank::Left, 0),
    to(Bank::Right, 0, 1),
    to(Bank::Left, 0),
    to(Bank::Right, 0, 2),
}};

} // namespace solution
