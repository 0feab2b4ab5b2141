// The trace of unknown entries: which frames reach the file, its line format, and no file at all
// without RC_TRACE.
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

#include "cartridge_fixture.h"
#include "runtime/opcode_classes.h"
#include "runtime/rc_runtime.h"
#include "scratch_dir.h"
#include "timing/frame_timing.h"
#include "trace/trace.h"

namespace {

struct Line {
    uint32_t pc;
    long long cycles;
};

class TraceTest : public CartridgeTest {
protected:
    // The trace caches what it read from the environment; earlier tests in this process may have
    // left a cached setting behind.
    void SetUp() override {
        trace_finish();
        CartridgeTest::SetUp();
    }
    void TearDown() override {
        trace_finish();
        unsetenv("RC_TRACE");
        unsetenv("TRACE_FRAMES");
        unsetenv("TRACE_OUT");
    }

    // Runs two frames from reset with the given settings (null: unset) and returns the file's lines.
    std::vector<Line> trace_two_frames(const char* rc_trace, const char* frames) {
        trace_finish();
        if (rc_trace) setenv("RC_TRACE", rc_trace, 1);
        else
            unsetenv("RC_TRACE");
        setenv("TRACE_FRAMES", frames, 1);
        setenv("TRACE_OUT", out_path().c_str(), 1);
        std::filesystem::remove(out_path());
        reset_board();
        run_video_frame();
        run_video_frame();
        trace_finish();
        return read_lines();
    }

    std::vector<Line> read_lines() {
        std::vector<Line> lines;
        std::ifstream in(out_path());
        const std::regex format("([0-9a-f]{6}) (-?[0-9]+)");
        std::smatch match;
        for (std::string text; std::getline(in, text);) {
            EXPECT_TRUE(std::regex_match(text, match, format)) << text;
            lines.push_back({uint32_t(std::stoul(match[1], nullptr, 16)), std::stoll(match[2])});
        }
        return lines;
    }

    std::string out_path() const { return (dir / "trace.txt").string(); }

    testsupport::ScratchDir dir;
};

bool same(const std::vector<Line>& a, const std::vector<Line>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].pc != b[i].pc || a[i].cycles != b[i].cycles) return false;
    return true;
}

TEST_F(TraceTest, ListsTheUnknownEntriesOfTheChosenFrames) {
    // Both frames: every interpreted instruction, cycle counts rising within a frame.
    const std::vector<Line> both = trace_two_frames("", "0-1");
    ASSERT_GT(both.size(), 2u);
    EXPECT_EQ(both[0].pc, 0x000100u);  // the reset vector's entry, at cycle 0
    EXPECT_EQ(both[0].cycles, 0);
    size_t frame1_start = 0;
    for (size_t i = 1; i < both.size(); ++i) {
        if (both[i].cycles >= both[i - 1].cycles) continue;
        EXPECT_EQ(frame1_start, 0u) << "one frame boundary only";
        frame1_start = i;
    }
    ASSERT_GT(frame1_start, 0u);
    // Frame 0 ends at a safe point, after an instruction that ends a block.
    EXPECT_EQ(rc_ends_block[rc_read16(both[frame1_start - 1].pc)], 1);
    const uint32_t level2_handler = get_long(program_rom, 26 * 4);
    EXPECT_EQ(both[frame1_start].pc, level2_handler);  // frame 1 begins with its level-2 interrupt

    const std::vector<Line> frame0(both.begin(), both.begin() + frame1_start);
    const std::vector<Line> frame1(both.begin() + frame1_start, both.end());
    struct Case {
        const char* frames;
        std::vector<Line> expected;
    };
    const Case cases[] = {
        {"0-0", frame0}, {"1-1", frame1}, {"1", frame1},
        {"2-9", {}},     {"all", both},  // does not parse: every frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        EXPECT_TRUE(same(trace_two_frames("1", c.frames), c.expected));
    }
}

TEST_F(TraceTest, NothingWithoutRcTrace) {
    trace_two_frames(nullptr, "0-1");
    EXPECT_FALSE(std::filesystem::exists(out_path()));
}

TEST_F(TraceTest, EntriesInsideTranslatedCodeAreNotTraced) {
    setenv("RC_TRACE", "1", 1);
    setenv("TRACE_FRAMES", "0-0", 1);
    setenv("TRACE_OUT", out_path().c_str(), 1);
    const uint32_t next = rc_interpret(0x000100, 1) & RC_PC_MASK;
    rc_interpret(next, 0);
    trace_finish();
    const std::vector<Line> lines = read_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pc, 0x000100u);
}

}  // namespace
