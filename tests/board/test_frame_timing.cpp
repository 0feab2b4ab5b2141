// Slices, the two frame interrupts and the overshoot carried from one frame into the next, seen from
// a scripted page whose every call costs 1000 cycles and ends at a safe point.
#include <algorithm>

#include "runtime_fixture.h"
#include "sound/sound_scheduler.h"

namespace {

using FrameTimingTest = RuntimeTest;

struct FrameCase {
    const char* what;
    int64_t overshoot;  // rc_cycles when the frame starts
    uint32_t first_pc;
    int64_t first_cycles;
    int64_t first_slice_end;
    int64_t level3_entry;  // cycles at the first call of the level-3 handler
    uint32_t pending_after;
    int64_t overshoot_after;
};

TEST_F(FrameTimingTest, InterruptsAndOvershoot) {
    // Hand-worked: an autovector costs 30 cycles; the frame ends at the first safe point at or after
    // 271445.
    const FrameCase cases[] = {
        {"no overshoot: level 2 at once, level 3 at the first safe point past 10000", 0, LEVEL2_HANDLER, 30,
         4096, 10060, 0, 615},
        {"overshoot 5000: the first slice ends at the next multiple of 4096", 5000, LEVEL2_HANDLER, 5030,
         8192, 10060, 0, 615},
        {"overshoot 12000: level 3 raised at once and taken first, level 2 left pending", 12000,
         LEVEL3_HANDLER, 12030, 12288, 12030, 1u << 2, 585},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        m68ki_cpu.int_mask = 0;
        rc_cycles = c.overshoot;
        run_video_frame();
        ASSERT_FALSE(page_calls.empty());
        EXPECT_EQ(page_calls[0].pc, c.first_pc);
        EXPECT_EQ(page_calls[0].cycles, c.first_cycles);
        EXPECT_EQ(page_calls[0].slice_end, c.first_slice_end);
        const PageCall* level3 = first_call_at(LEVEL3_HANDLER);
        ASSERT_NE(level3, nullptr);
        EXPECT_EQ(level3->cycles, c.level3_entry);
        EXPECT_EQ(main_irq_pending, c.pending_after);
        EXPECT_EQ(rc_cycles, c.overshoot_after);
        EXPECT_EQ(board_frame_counter, 1u);
    }
}

TEST_F(FrameTimingTest, SlicesEndAtEverySyncPointAndAtTheFrameEnd) {
    run_video_frame();
    // The slice end each call saw, once per change: multiples of 4096, 10000 in between, 271445 last.
    std::vector<int64_t> slice_ends;
    for (const PageCall& call : page_calls)
        if (slice_ends.empty() || slice_ends.back() != call.slice_end) slice_ends.push_back(call.slice_end);
    std::vector<int64_t> expected = {4096, 8192, 10000, 12288};
    for (int64_t end = 16384; end < 271445; end += 4096) expected.push_back(end);
    expected.push_back(271445);
    EXPECT_EQ(slice_ends, expected);
}

TEST_F(FrameTimingTest, SoundCatchesUpAtTheFirstSafePointPastEachSyncPoint) {
    // The sound CPU is held in reset, so a catch-up takes the sound clock exactly to the main CPU's
    // time scaled by 258519 / 271445: cycle 5030 is sound cycle 4790, 9030 is 8599, 13060 is 12438.
    m68ki_cpu.int_mask = 0;  // calls at 30, 1030, ... as in the first frame case above
    run_video_frame();
    const std::pair<int64_t, int64_t> expected[] = {{30, 0},       {4030, 0},     {5030, 4790},
                                                    {8030, 4790},  {9030, 8599},  {10060, 8599},
                                                    {12060, 8599}, {13060, 12438}};
    for (const auto& [cycles, sound_cycles] : expected) {
        SCOPED_TRACE(cycles);
        const auto call = std::find_if(page_calls.begin(), page_calls.end(),
                                       [cycles = cycles](const PageCall& c) { return c.cycles == cycles; });
        ASSERT_NE(call, page_calls.end());
        EXPECT_EQ(call->sound_cycles, sound_cycles);
    }
    // The frame's last safe point, 272060, lies short of the next sync point, 274432: the frame's
    // end catches the sound board up to cycle 271445, one frame of sound cycles.
    EXPECT_EQ(sound_now, 258519);
}

TEST_F(FrameTimingTest, MaskedLevelsStayPendingUntilTheMaskDrops) {
    raise_irq(7);  // masked like the others at mask 7
    run_video_frame();
    run_video_frame();
    EXPECT_EQ(first_call_at(LEVEL2_HANDLER), nullptr);
    EXPECT_EQ(first_call_at(LEVEL3_HANDLER), nullptr);
    EXPECT_EQ(first_call_at(LEVEL7_HANDLER), nullptr);
    EXPECT_EQ(main_irq_pending, 1u << 7 | 1u << 3 | 1u << 2);

    m68ki_cpu.int_mask = 0;
    page_calls.clear();
    const int64_t overshoot = rc_cycles;
    run_video_frame();
    ASSERT_FALSE(page_calls.empty());
    EXPECT_EQ(page_calls[0].pc, LEVEL7_HANDLER);
    EXPECT_EQ(page_calls[0].cycles, overshoot + 30);
    EXPECT_EQ(main_irq_pending, 1u << 3 | 1u << 2);  // the handler runs at mask 7
}

}  // namespace
