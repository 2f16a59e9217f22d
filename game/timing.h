#pragma once
// The period of Timer1's tick. The crossing and the scenery are counted in ticks (a crossing's
// steps in layout.h, the scenery's cycles in scene/), so this number sets both their speeds; the
// automatic solution's one-second pauses go by the clock (scene/pause.h) and stay as they are.

namespace timing {

// Fast enough that a crossing of 28 steps takes about a second and a half.
inline constexpr int tickMilliseconds = 55;

} // namespace timing
