// One generated test program (XLAT_PROGRAM_IMAGE), translated with one of its manifests and linked
// in: whole frames with the pages and without must leave identical logs and boards, at every slice
// length; inside those frames every page call must match the interpreter stepping through the same
// instructions; and every address of every page, called from random states, must too. The program's
// run must also reach everything the proof is to cover.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board_blob.h"
#include "entry_sweep.h"
#include "frame_runs.h"
#include "program_board.h"
#include "program_census.h"
#include "watchdog.h"
#include "runtime/page_table.h"
#include "state/state_blob.h"

namespace {

using namespace xlat;

constexpr uint64_t SEED = XLAT_SEED;
constexpr int FRAMES = XLAT_FRAMES;

class GeneratedProgram : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        image = read_build_file(XLAT_PROGRAM_IMAGE);
        start_program(image, SEED);
        start = board_blob();
    }

    void SetUp() override {
        watchdog(120);
        ASSERT_FALSE(image.empty());
        // Every proof here holds pages against the interpreter: a generator that handed every
        // instruction over would let them all pass with nothing translated to compare.
        ASSERT_GT(rc_translated_instruction_count, 0) << "the generator translated no instruction";
        restart();
    }
    void TearDown() override { watchdog(0); }

    // Every run starts from the same snapshot.
    static void restart() { ASSERT_TRUE(load_state_blob(start.data(), start.size())); }

    // Short slices make many more calls of the slice-end handler: fewer frames say as much.
    static RunRecord run(Mode mode, Slices slices, CheckedCalls* calls = nullptr) {
        restart();
        const int frames = slices == Slices::One      ? (FRAMES + 3) / 4
                           : slices == Slices::Random ? (FRAMES + 1) / 2
                                                      : FRAMES;
        return run_frames(mode, frames, slices, SEED, calls);
    }

    static inline std::vector<uint8_t> image;
    static inline std::vector<uint8_t> start;
};

// The suite is named after the program and its manifest (XLAT_SUITE), one test program per pair.
using XLAT_SUITE = GeneratedProgram;

class EverySliceLength : public GeneratedProgram, public ::testing::WithParamInterface<Slices> {};

TEST_P(EverySliceLength, FramesWithPagesMatchFramesWithout) {
    const RunRecord interpreted = run(Mode::Interpreted, GetParam());
    RunRecord translated = run(Mode::Translated, GetParam());
    EXPECT_EQ(run_differences(interpreted, translated), "");
    // A run that never reaches the slice-end handler or the bus compares nothing, and one in which
    // no page ran compares the interpreter with itself.
    EXPECT_GT(interpreted.timing.size(), size_t(FRAMES));
    EXPECT_FALSE(interpreted.bus.empty());
    EXPECT_LT(translated.interpreted, interpreted.interpreted);
}

TEST_P(EverySliceLength, EveryPageCallMatchesTheInterpreter) {
    const RunRecord interpreted = run(Mode::Interpreted, GetParam());
    CheckedCalls calls;
    RunRecord checked = run(Mode::Checked, GetParam(), &calls);
    EXPECT_EQ(calls.failure, "");
    EXPECT_GT(calls.calls, 0);
    // The checks leave the machine as the pages left it: the checked run is the translated run.
    EXPECT_EQ(run_differences(interpreted, checked), "");
}

INSTANTIATE_TEST_SUITE_P(XLAT_SUITE, EverySliceLength,
                         ::testing::Values(Slices::Board, Slices::One, Slices::Random, Slices::Unbounded),
                         [](const auto& info) { return std::string(slices_name(info.param)); });

TEST_F(XLAT_SUITE, EveryAddressOfEveryPageMatchesTheInterpreterFromRandomStates) {
    const std::vector<uint32_t> pages = translated_pages();
    ASSERT_FALSE(pages.empty());
    for (uint32_t page : pages) {
        const Sweep sweep = sweep_page(page, 1, SEED * 7919 + page);
        EXPECT_EQ(sweep.failure, "") << "page " << std::hex << page;
    }
}

// Pages that ran the program: far fewer instructions reach the interpreter than without them (a
// factor XLAT_FEWER_INTERPRETED, lower where the manifest drops entries).
TEST_F(XLAT_SUITE, PagesRunMostOfTheProgram) {
    const RunRecord interpreted = run(Mode::Interpreted, Slices::Board);
    const RunRecord translated = run(Mode::Translated, Slices::Board);
    EXPECT_LT(translated.interpreted * XLAT_FEWER_INTERPRETED, interpreted.interpreted);
}

// What every program's run must show (program_census.h): straight code crossing page ends, every kind
// of hand-off and memory operands aimed at the edges; structured code also every condition both
// ways and every kind of branch, loop, call, jump and return.
std::vector<std::string> wanted_facts() {
    std::vector<std::string> wanted = {
        "fall-through into the next page",
        "an instruction across a page end",
        "hand-off in the tail form",
        "hand-off in the continue form",
        "an exception inside a continue-form hand-off",
        "hand-off of x-reader",
        "hand-off of divide",
        "hand-off of sr-write",
        "hand-off of sr-read",
        "hand-off of trap",
        "hand-off of rte",
        "hand-off: memory-indirect operand",
        "hand-off: shift count in a register",
        "hand-off: not a valid instruction",
        "unmapped space",
        "an odd address",
        "an access over the end of work RAM",
        "an address register with bits 24-31 set as a base",
    };
    if (!XLAT_STRUCTURED) return wanted;
    for (int cc = 2; cc < 16; ++cc)
        for (const char* outcome : {" taken", " not taken"})
            wanted.push_back("branch cc " + std::to_string(cc) + outcome);
    for (const char* fact :
         {"displacement byte", "displacement word", "displacement long", "DBcc run out from 0",
          "DBcc looping from 1", "a loop inside a loop", "call inside the page", "call to another page",
          "jump through a register", "call through a register", "jump through a table",
          "call through a table", "return to an address with bits 24-31 set", "branch to itself",
          "hand-off of stop", "hand-off: MOVEM with its address register in the list"})
        wanted.push_back(fact);
    return wanted;
}

TEST_F(XLAT_SUITE, TheProgramReachesWhatTheProofCovers) {
    std::set<std::string> facts;
    {
        Census census(image);
        const RunRecord record = run(Mode::Interpreted, Slices::Board);
        census.add_bus_facts(record.bus);
        facts = census.facts();
    }
    EXPECT_EQ(missing_facts(facts, wanted_facts()), "");
}

}  // namespace
