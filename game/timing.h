#pragma once
// The period of Timer1's tick. Every speed of the game is counted in ticks (a crossing's steps
// in layout.h, the scenery's cycles in scene/), so this one number scales them all: change it
// and every speed changes with it.

namespace timing {

// Fast enough that a crossing of 28 steps takes about a second and a half.
inline constexpr int tickMilliseconds = 55;

} // namespace timing
