/*
 * Counts due frame periods in counter ticks: start fixes the period, then each loop pass calls
 * take_due and sleeps for ms_until_due milliseconds.
 */
#include "app/frame_pacer.h"

#include <cmath>

namespace qv {

void FramePacer::start(uint64_t now, uint64_t counter_frequency, double fps) {
    frequency = counter_frequency ? counter_frequency : 1;
    // A zero frequency or non-positive fps falls back to 1 and 60, so the period stays positive
    // and the catch-up loop ends.
    period = double(frequency) / (fps > 0.0 ? fps : 60.0);
    due = double(now);
}

int FramePacer::take_due(uint64_t now) {
    const double t = double(now);
    if (t - due > RESTART_PERIODS * period) due = t;
    int ticks = 0;
    while (t >= due && ticks < MAX_TICKS_PER_PASS) {
        due += period;
        ++ticks;
    }
    return ticks;
}

uint32_t FramePacer::ms_until_due(uint64_t now) const {
    const double wait = due - double(now);
    if (wait <= 0.0) return 0;
    return uint32_t(std::ceil(wait * 1000.0 / double(frequency)));
}

}  // namespace qv
