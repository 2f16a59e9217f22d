#pragma once
// The one-second pause between the crossings of the automatic solution.

#include <functional>

// Seconds on a clock that never jumps back (so midnight is no concern).
using Clock = std::function<double()>;
double steadySeconds();

// One pause: it begins at the reading taken when it is made and is over at the first later
// reading at least one second on. It never waits itself: whoever holds it reads it again
// whenever it likes, so the event loop goes on meanwhile.
class Pause {
public:
    static constexpr double length = 1.0;

    explicit Pause(Clock clock);

    // Reads the clock: the seconds still to go, or 0 once the pause is over.
    double remaining();

private:
    Clock clock_;
    double start_;
};
