// The schedule of frame periods: one period per period of time, catch-up capped at three per pass,
// a restart after more than six periods of lag, and the wait until the next period.
#include <gtest/gtest.h>

#include "app/frame_pacer.h"

namespace {

constexpr uint64_t FREQUENCY = 1000000000;  // a nanosecond counter
constexpr double FPS = 50.0;                // a period of exactly 20 ms, so the cases can sit on its edges
constexpr double PERIOD = FREQUENCY / FPS;

uint64_t at(double periods) { return uint64_t(5000000000.0 + periods * PERIOD); }

TEST(FramePacer, RunsOnePeriodPerPeriodOfTime) {
    qv::FramePacer pacer;
    pacer.start(at(0), FREQUENCY, FPS);
    int total = 0;
    for (int pass = 0; pass < 600; ++pass) total += pacer.take_due(at(pass * 0.25));  // four passes a period
    EXPECT_EQ(total, 150);  // the periods due at 0, 1, ..., 149
}

TEST(FramePacer, TicksPerPassByLag) {
    struct Case {
        double lag;  // periods since the last period fell due
        int ticks;
        double next_due;  // in periods after the start
    };
    const Case cases[] = {
        {-0.5, 0, 0.0},  // not yet due
        {0.0, 1, 1.0},     {0.99, 1, 1.0}, {1.0, 2, 2.0},
        {2.5, 3, 3.0},     {5.0, 3, 3.0},  // capped at three; the rest follows in the next passes
        {6.0, 3, 3.0},                     // six periods behind is still caught up
        {6.5, 1, 7.5},                     // more than six: the schedule restarts from now with one period
        {100.0, 1, 101.0},
    };
    for (const Case& c : cases) {
        qv::FramePacer pacer;
        pacer.start(at(0), FREQUENCY, FPS);
        EXPECT_EQ(pacer.take_due(at(c.lag)), c.ticks) << "lag " << c.lag;
        EXPECT_NEAR(pacer.due, double(at(c.next_due)), 2.0) << "lag " << c.lag;
    }
}

TEST(FramePacer, CatchUpSpreadsOverPasses) {
    qv::FramePacer pacer;
    pacer.start(at(0), FREQUENCY, FPS);
    EXPECT_EQ(pacer.take_due(at(5.5)), 3);
    EXPECT_EQ(pacer.take_due(at(5.5)), 3);
    EXPECT_EQ(pacer.take_due(at(5.5)), 0);
}

TEST(FramePacer, WaitsUntilTheNextPeriodRoundedUp) {
    qv::FramePacer pacer;
    pacer.start(at(0), FREQUENCY, FPS);
    EXPECT_EQ(pacer.ms_until_due(at(0)), 0u);
    pacer.take_due(at(0));  // the next period is due 20 ms after the start
    EXPECT_EQ(pacer.ms_until_due(at(0)), 20u);
    EXPECT_EQ(pacer.ms_until_due(at(0.52)), 10u);  // 9.6 ms rounds up: waking at or after the period
    EXPECT_EQ(pacer.ms_until_due(at(1.0)), 0u);
    EXPECT_EQ(pacer.ms_until_due(at(3.0)), 0u);  // late: no wait
}

}  // namespace
