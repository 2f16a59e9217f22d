/*
 * Turns clock readings into the seconds a pause has left, clamped at zero.
 */
#include "pause.h"

#include <chrono>
#include <utility>

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// clock_ is declared before start_, so it is ready when start_ calls it.
Pause::Pause(Clock clock) : clock_(std::move(clock)), start_(clock_()) {}

double Pause::remaining() {
    const double left = start_ + length - clock_();
    return left > 0.0 ? left : 0.0;
}
