#include "pause.h"

#include <chrono>

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void pause(const Clock& clock, const std::function<void()>& between) {
    const double start = clock();
    double latest = 0.0;
    while (!(latest >= start + 1.0)) {
        between();
        latest = clock();
    }
}
