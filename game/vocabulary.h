#pragma once
// The game's own words: the banks, the figures and their kinds, the boat's seats and hull
// ends. Everything that asks "which bank", "can this one row" or "is this a Vorrak" asks here.

#include <array>
#include <cstddef>

// The values are the game's own: 1 the left bank, 2 the right.
enum class Bank { Left = 1, Right = 2 };

constexpr Bank otherBank(Bank bank) {
    return bank == Bank::Left ? Bank::Right : Bank::Left;
}

inline constexpr std::array<Bank, 2> banks = {Bank::Left, Bank::Right};

// Figures are numbered 0 to 5 and stand at the bank place with their own number.
inline constexpr int figureCount = 6;
inline constexpr int seatCount = 2;

enum class FigureKind { RowingVorrak, Vorrak, Explorer };

// 0 is the rowing Vorrak, 1 and 2 are Vorraks, 3 to 5 explorers.
constexpr FigureKind kindOf(int figure) {
    if (figure == 0)
        return FigureKind::RowingVorrak;
    return figure < 3 ? FigureKind::Vorrak : FigureKind::Explorer;
}
constexpr bool isVorrak(int figure) {
    return kindOf(figure) != FigureKind::Explorer;
}
constexpr bool isRower(int figure) {
    return kindOf(figure) != FigureKind::Vorrak;
}
// Figures of one kind are told apart by their number within it, from 1 ("Vorrak 2").
constexpr int numberWithinKind(int figure) {
    return kindOf(figure) == FigureKind::Explorer ? figure - 2 : figure;
}

// The hull is Barca(0) to Barca(3); arrival is judged at its two ends.
inline constexpr int hullPieces = 4;
inline constexpr int hullLeftEnd = 0;
inline constexpr int hullRightEnd = hullPieces - 1;
