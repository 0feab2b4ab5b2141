// The real game, when the build has pages made from a romset (-DBRAKMOR_ROMSET) and BRAKMOR_ROMSET
// names that romset when the tests run: its attract mode played with the pages and without, frame
// by frame from the same state, must give the same pictures, sound and states. Skipped otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "adapter/brakmor_adapter.h"
#include "board_blob.h"
#include "runtime/page_table.h"

namespace {

constexpr int FRAMES = 3000;  // boot, the title and a demonstration or two
constexpr size_t ADAPTER_HEADER = 32;

struct Frame {
    std::vector<uint32_t> picture;
    std::vector<int16_t> audio;
    std::vector<uint8_t> state;
};

Frame run_one_frame(BrakmorAdapter& game, bool pages, const std::vector<uint8_t>& state) {
    EXPECT_TRUE(game.load_state(state.data(), state.size()));
    rc_use_translated_pages(pages);
    game.run_frame(std::vector<uint8_t>(game.inputs().size()));
    Frame f;
    const qv::VideoFrame video = game.video_frame();
    f.picture.assign(video.pixels, video.pixels + size_t(video.width) * size_t(video.height));
    std::vector<int16_t> chunk(2 * 8192);
    for (int64_t got; (got = game.audio_samples(chunk.data(), 8192)) > 0;)
        f.audio.insert(f.audio.end(), chunk.begin(), chunk.begin() + 2 * got);
    EXPECT_TRUE(game.save_state(f.state));
    rc_use_translated_pages(false);
    return f;
}

TEST(RealGameTranslated, AttractModeWithPagesMatchesAttractModeWithout) {
    const char* romset = std::getenv("BRAKMOR_ROMSET");
    if (!romset || !*romset) GTEST_SKIP() << "BRAKMOR_ROMSET does not name a romset";
    if (rc_translated_instruction_count == 0)
        GTEST_SKIP() << "this build has no pages: configure with -DBRAKMOR_ROMSET";
    BrakmorAdapter game;
    game.build_inputs();
    std::string error;
    ASSERT_TRUE(game.load_content(romset, error)) << error;
    ASSERT_TRUE(rc_pages_made_from_loaded_program()) << "the pages were made from another romset";
    std::vector<uint8_t> state;
    ASSERT_TRUE(game.save_state(state));
    for (int frame = 0; frame < FRAMES; ++frame) {
        const Frame translated = run_one_frame(game, true, state);
        const Frame interpreted = run_one_frame(game, false, state);
        ASSERT_EQ(translated.picture, interpreted.picture) << "picture of frame " << frame;
        ASSERT_EQ(translated.audio, interpreted.audio) << "sound of frame " << frame;
        const xlat::BlobComparison board = xlat::compare_blobs(
            std::vector<uint8_t>(interpreted.state.begin() + ADAPTER_HEADER, interpreted.state.end()),
            std::vector<uint8_t>(translated.state.begin() + ADAPTER_HEADER, translated.state.end()));
        ASSERT_EQ(board.difference, "") << "board after frame " << frame;
        state = frame % 2 ? translated.state : interpreted.state;
    }
}

}  // namespace
