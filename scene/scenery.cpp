/*
 * Counts each cycle's ticks, flipping its phase flag and refreshing one shown flag every full
 * period.
 */
#include "scenery.h"

void Scenery::restart() {
    ticks.fill(0);
    phaseHides.fill(true);
    for (const scenery::CycleRow& row : scenery::cycles) {
        if (row.newGameHides)
            shown[row.cycle] = false;
    }
}

void Scenery::advance() {
    for (const scenery::CycleRow& row : scenery::cycles) {
        if (++ticks[row.cycle] != row.period)
            continue;
        ticks[row.cycle] = 0;
        // After a restart, snake's flag clears at tick 360, but lily's row shows the snake only at
        // 400.
        phaseHides[row.cycle] = !phaseHides[row.cycle];
        // Whether or not that changes anything.
        shown[row.updates] = !phaseHides[row.updates];
    }
}
