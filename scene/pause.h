#pragma once
// The one-second pause between the crossings of the automatic solution.

#include <functional>

// Seconds on a clock that never jumps back (so midnight is no concern).
using Clock = std::function<double()>;
double steadySeconds();

// Returns at the first reading at least one second after the first one. `between` runs before
// every further reading: the window uses it to keep the screen drawn without taking input.
void pause(const Clock& clock, const std::function<void()>& between);
