// The schedule of emulated frame periods: the main loop runs the periods that are due at the game's
// refresh rate, at most three in one pass; a schedule more than six periods behind (a stall, a moved
// window) restarts from now instead of running a burst of catch-up frames.
#pragma once

#include <cstdint>

namespace qv {

class FramePacer {
public:
    static constexpr int MAX_TICKS_PER_PASS = 3;
    static constexpr int RESTART_PERIODS = 6;

    // The first period is due at `now`; `frequency` is counter ticks per second.
    void start(uint64_t now, uint64_t frequency, double fps);
    // The number of periods to run at `now` (0 to 3); the schedule moves on by as many.
    int take_due(uint64_t now);
    // Whole milliseconds until the next period is due, rounded up; 0 when one is due.
    uint32_t ms_until_due(uint64_t now) const;

    uint64_t frequency = 1;
    double period = 1.0;  // counter ticks per frame period
    double due = 0.0;     // counter value at which the next period is due
};

}  // namespace qv
