#include "scenery.h"

void Scenery::restart() {
    ticks.fill(0);
    phase.fill(true);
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
        phase[row.cycle] = !phase[row.cycle];
        // A true flag hides, a false one shows, whether or not that changes anything.
        shown[row.updates] = !phase[row.updates];
    }
}
