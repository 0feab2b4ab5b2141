// The harness against pages with one deliberate fault each (faulty_pages.h): every check that can see
// a fault must report it, and the same pages without a fault must pass them all. A harness that
// compared nothing would pass any pages; this keeps it honest.
#include <gtest/gtest.h>

#include "board_blob.h"
#include "entry_sweep.h"
#include "faulty_pages.h"
#include "frame_runs.h"
#include "program_board.h"
#include "state/state_blob.h"

namespace {

using namespace xlat;

struct Expectation {
    PageFault fault;
    const char* name;
    bool frames;  // whole frames with the pages differ from frames without
    bool calls;   // a page call differs from the interpreter
    bool sweep;   // a call from a random state differs
};

// A result's bits 24-30 are masked by the run loop, so only the calls show them.
const Expectation expectations[] = {
    {PageFault::None, "None", false, false, false},
    {PageFault::FlagWordBits, "FlagWordBits", true, true, true},
    {PageFault::CycleCharge, "CycleCharge", true, true, true},
    {PageFault::SafePointDropped, "SafePointDropped", true, true, true},
    {PageFault::SafePointAdded, "SafePointAdded", true, true, true},
    {PageFault::HighBits, "HighBits", false, true, true},
    {PageFault::RamWrite, "RamWrite", true, true, true},
    {PageFault::BusWriteTwice, "BusWriteTwice", true, true, true},
    {PageFault::SliceEndIgnored, "SliceEndIgnored", true, true, true},
};

class HarnessCatches : public ::testing::TestWithParam<Expectation> {
protected:
    static void SetUpTestSuite() {
        start_program(read_build_file(XLAT_PROGRAM_IMAGE), 1);
        start = board_blob();
    }

    void SetUp() override { ASSERT_TRUE(load_state_blob(start.data(), start.size())); }
    void TearDown() override { page_fault = PageFault::None; }

    static RunRecord run(Mode mode, CheckedCalls* calls = nullptr) {
        EXPECT_TRUE(load_state_blob(start.data(), start.size()));
        return run_frames(mode, 2, Slices::One, 1, calls);
    }

    static inline std::vector<uint8_t> start;
};

TEST_P(HarnessCatches, TheFaultWhereItShows) {
    const RunRecord interpreted = run(Mode::Interpreted);
    page_fault = GetParam().fault;

    RunRecord translated = run(Mode::Translated);
    EXPECT_EQ(run_differences(interpreted, translated).empty(), !GetParam().frames) << "frames";

    CheckedCalls calls;
    run(Mode::Checked, &calls);
    EXPECT_EQ(calls.failure.empty(), !GetParam().calls) << "calls: " << calls.failure;
    EXPECT_GT(calls.calls, 0);

    ASSERT_TRUE(load_state_blob(start.data(), start.size()));
    const Sweep sweep = sweep_page(0x2000, 4, 1);
    EXPECT_EQ(sweep.failure.empty(), !GetParam().sweep) << "sweep: " << sweep.failure;
}

INSTANTIATE_TEST_SUITE_P(Faults, HarnessCatches, ::testing::ValuesIn(expectations),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
