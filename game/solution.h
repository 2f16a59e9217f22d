#pragma once
// The fixed thirteen-crossing solution that the Solution command plays.

#include <array>

namespace solution {

inline constexpr int noFigure = -1;

struct Crossing {
    int toBank; // 1 = left, 2 = right
    int seat0;  // figure on R(0)
    int seat1;  // figure on R(1), or noFigure
};

inline constexpr std::array<Crossing, 13> crossings = {{
    {2, 2, 5},
    {1, 5, noFigure},
    {2, 0, 1},
    {1, 0, noFigure},
    {2, 4, 5},
    {1, 2, 5},
    {2, 0, 3},
    {1, 1, 4},
    {2, 4, 5},
    {1, 0, noFigure},
    {2, 0, 1},
    {1, 0, noFigure},
    {2, 0, 2},
}};

} // namespace solution
