// The loop's pacing on a fake clock: frame periods at the game's rate, catch-up capped at three a
// pass, a restart after a long stall, sleeping whenever nothing is due, the statistics and the
// EEPROM saved every minute.
#include <gtest/gtest.h>

#include "app_harness.h"

namespace {

using qv::Frontend;

struct AppPacing : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(h.start_with_romset(), 0);
        ASSERT_EQ(h.app->mode, Frontend::MainMenu);  // the attract preview runs one frame per period
    }
    // Runs one pass with the clock moved on by `periods` first; the frames it ran.
    uint64_t pass_after(double periods) {
        FakeClock::advance_seconds(periods * h.period_seconds());
        const uint64_t before = h.app->frame_count;
        h.pass();
        return h.app->frame_count - before;
    }
    AppHarness h;
};

TEST_F(AppPacing, OnePeriodRunsOneFrameAndTheLoopSleepsUntilTheNext) {
    h.pass();  // the first period is due when the loop starts
    EXPECT_EQ(h.app->frame_count, 1u);
    for (int i = 0; i < 100; ++i) h.pass();
    EXPECT_EQ(h.app->frame_count, 101u);
    // Each pass slept until the next period: about 100 periods of time went by.
    const double elapsed = double(FakeClock::now - 1000 * FakeClock::FREQUENCY) / FakeClock::FREQUENCY;
    EXPECT_NEAR(elapsed, 101 * h.period_seconds(), 0.1);
}

TEST_F(AppPacing, CatchUpIsCappedAtThreeAndALongStallRestarts) {
    h.pass();
    EXPECT_EQ(pass_after(5.0), 3u);  // five periods late: three now ...
    EXPECT_EQ(pass_after(0.0), 3u);  // ... and the rest in the next pass
    h.pass(3);
    EXPECT_EQ(pass_after(60.0), 1u);  // a second's stall: the schedule restarts, one frame
    EXPECT_EQ(pass_after(0.0), 1u);   // and the pace is one a pass again
}

TEST_F(AppPacing, APassWithNothingDueSleepsUntilThePeriodEvenWithVsyncAskedFor) {
    // The software renderer gives no vsync: presenting does not wait, so the loop must.
    ASSERT_TRUE(h.app->presenter.vsync);
    h.pass();
    FakeClock::sleeps.clear();
    h.app->pacer.due = double(FakeClock::now) + 0.5 * h.period_seconds() * FakeClock::FREQUENCY;
    EXPECT_EQ(pass_after(0.0), 0u);
    ASSERT_EQ(FakeClock::sleeps.size(), 1u);
    EXPECT_EQ(FakeClock::sleeps[0], 9u);  // 8.48 ms, rounded up
}

TEST_F(AppPacing, TheFirstPassMeasuresFromTheLoopStart) {
    FakeClock::advance_seconds(0.25);
    h.pass();
    EXPECT_NEAR(h.app->clock, 0.25, 1e-9);
}

TEST_F(AppPacing, StatisticsAreUpdatedEveryHalfSecond) {
    h.pass(20);  // 0.32 s
    EXPECT_EQ(h.app->fps, 0.0);
    h.pass(20);
    EXPECT_NEAR(h.app->fps, h.app->info.fps, 2.0);
    EXPECT_EQ(h.app->avg_emulation_ms, 0.0);  // the fake clock stands still inside a frame
}

TEST_F(AppPacing, TheEepromIsSavedEveryMinute) {
    h.pass();
    EXPECT_FALSE(h.exists("brakmor.nv"));
    FakeClock::advance_seconds(59.0);
    h.pass();
    EXPECT_FALSE(h.exists("brakmor.nv"));
    FakeClock::advance_seconds(1.5);
    h.pass();
    EXPECT_TRUE(h.exists("brakmor.nv"));
}

}  // namespace
