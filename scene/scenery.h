#pragma once
// The scenery on the river: ripples, a crocodile, a water lily and a snake that come and go on
// tick-driven cycles. The cycles are one table; a new one is a row here and the creature it
// drives a row in the window's table. Pure state; the window shows what it says.

#include <array>
#include <cstddef>

namespace scenery {

// The cycles, each a counter and a phase flag: wave is waveTicks and wavePhase, croc is
// crocTicks and crocPhase, and so on. What a phase flag drives is named after it too: the
// ripples read wavePhase, the lily lilyPhase.
enum Cycle : std::size_t { wave, croc, snake, lily, cycleCount };

struct CycleRow {
    Cycle cycle;
    const char* ticks; // the counter's name
    const char* phase; // the phase flag's name
    int period;        // the counter wraps on reaching it, and the phase flag inverts
    Cycle updates;     // then what this phase flag drives is shown or hidden by it
    bool newGameHides; // what this cycle's phase flag drives goes under at a new game
};

// In the order a tick runs them. The 360- and 400-tick cycles are crossed over: each updates
// the other animal from the flag the other cycle inverts, which gives the lily and the snake
// their irregular rhythm. Their order matters at tick 3600, where both wrap: the lily reads
// lilyPhase before the 400-tick cycle inverts it, the snake reads snakePhase after the
// 360-tick cycle has.
inline constexpr std::array<CycleRow, cycleCount> cycles{{
    {wave, "waveTicks", "wavePhase", 20, wave, false},
    {croc, "crocTicks", "crocPhase", 240, croc, true},
    {snake, "snakeTicks", "snakePhase", 360, lily, true},
    {lily, "lilyTicks", "lilyPhase", 400, snake, true},
}};

// One row for each cycle, and each cycle's phase flag read by exactly one update, so that
// nothing the cycles drive is left standing or updated twice.
inline constexpr bool cyclesWellFormed() {
    std::array<int, cycleCount> rows{};
    std::array<int, cycleCount> updates{};
    for (const CycleRow& row : cycles) {
        if (row.period < 1)
            return false;
        ++rows[row.cycle];
        ++updates[row.updates];
    }
    for (std::size_t c = 0; c < cycleCount; ++c) {
        if (rows[c] != 1 || updates[c] != 1)
            return false;
    }
    return true;
}
static_assert(cyclesWellFormed(), "one row per cycle, each flag read by one update");

} // namespace scenery

struct Scenery {
    // Indexed by cycle: ticks[scenery::croc] is crocTicks, phaseHides[scenery::croc] crocPhase,
    // whose true hides what the flag drives and false shows it.
    std::array<int, scenery::cycleCount> ticks{};
    std::array<bool, scenery::cycleCount> phaseHides = allTrue();
    // Whether what each phase flag drives is shown: all of it as the window is built; the
    // first new game hides the animals.
    std::array<bool, scenery::cycleCount> shown = allTrue();

    // A new game: the cycles start over and the animals go under; the ripples stay as they are.
    void restart();

    // One tick of every cycle.
    void advance();

    bool operator==(const Scenery&) const = default;

private:
    static constexpr std::array<bool, scenery::cycleCount> allTrue() {
        std::array<bool, scenery::cycleCount> all{};
        all.fill(true);
        return all;
    }
};
