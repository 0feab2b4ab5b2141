// The synthetic game's program translated at build time (synthetic_game.manifest) and played with
// the pages and without, frame by frame from the same state: the same picture, the same sound and
// the same state blob after every frame, for 1500 frames of attract mode, coin, start and play. Each
// frame starts from the state the other mode saved the frame before, so every state saved in one
// mode is loaded and run in the other.
#include <gtest/gtest.h>

#include "board_blob.h"
#include "game_fixture.h"
#include "watchdog.h"
#include "runtime/page_table.h"
#include "runtime/rc_memory.h"

namespace {

constexpr int FRAMES = 1500;
constexpr size_t ADAPTER_HEADER = 32;  // the adapter's part of a state, before the board blob

struct FrameRun {
    FrameOutput output;
    std::vector<uint8_t> state;
};

class SyntheticGameTranslated : public GameTest {
protected:
    void SetUp() override {
        xlat::watchdog(600);
        GameTest::SetUp();
    }
    void TearDown() override { xlat::watchdog(0); }

    // Frame `frame` of the script from `state`, with the pages or without.
    static FrameRun run_one_frame(bool pages, const std::vector<uint8_t>& state, int frame) {
        EXPECT_TRUE(adapter->load_state(state.data(), state.size()));
        rc_use_translated_pages(pages);
        adapter->run_frame(scripted_inputs(frame));
        FrameRun run{{picture(), drain_audio()}, save()};
        rc_use_translated_pages(false);
        return run;
    }
};

TEST_F(SyntheticGameTranslated, PagesWereMadeFromTheLoadedProgram) {
    EXPECT_TRUE(rc_pages_made_from_loaded_program());
    EXPECT_NE(rc_page_table[0], nullptr);
    EXPECT_GT(rc_translated_instruction_count, 0);  // pages that hand everything over prove nothing
}

TEST_F(SyntheticGameTranslated, FramesWithPagesMatchFramesWithoutFrameByFrame) {
    std::vector<uint8_t> state = save();
    bool stale_fields = false;
    for (int frame = 0; frame < FRAMES; ++frame) {
        const FrameRun translated = run_one_frame(true, state, frame);
        const FrameRun interpreted = run_one_frame(false, state, frame);
        ASSERT_EQ(translated.output.picture, interpreted.output.picture) << "picture of frame " << frame;
        ASSERT_EQ(translated.output.audio, interpreted.output.audio) << "sound of frame " << frame;
        ASSERT_TRUE(std::equal(translated.state.begin(), translated.state.begin() + ADAPTER_HEADER,
                               interpreted.state.begin()))
            << "adapter state after frame " << frame;
        const xlat::BlobComparison board = xlat::compare_blobs(
            std::vector<uint8_t>(interpreted.state.begin() + ADAPTER_HEADER, interpreted.state.end()),
            std::vector<uint8_t>(translated.state.begin() + ADAPTER_HEADER, translated.state.end()));
        ASSERT_EQ(board.difference, "") << "board after frame " << frame;
        stale_fields |= board.stale_fields;
        state = frame % 2 ? translated.state : interpreted.state;
    }
    // The frames covered play, not only attract mode: the last state is a game in progress that
    // has scored.
    ASSERT_TRUE(adapter->load_state(state.data(), state.size()));
    EXPECT_TRUE(synthetic_game::in_play_with_score(main_ram));
    RecordProperty("stale_ppc_ir", stale_fields ? "yes" : "no");
}

}  // namespace
