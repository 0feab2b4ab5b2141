// A game from a romset, translated at build time through the romset (-DBRAKMOR_ROMSET) and played
// with the pages and without, frame by frame from the same state: its attract mode must give the same
// pictures, sound and states. The romset is the one the test was built for (XLAT_ROMSET: the
// synthetic game's, written at build time), or else the one BRAKMOR_ROMSET names when the tests run;
// with neither, or in a build without pages, the test is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "adapter/brakmor_adapter.h"
#include "board_blob.h"
#include "runtime/page_table.h"

#ifndef XLAT_SUITE
#define XLAT_SUITE RealGameTranslated
#endif
#ifndef XLAT_FRAMES
#define XLAT_FRAMES 3000  // the real game: boot, the title and a demonstration or two
#endif

namespace {

constexpr size_t ADAPTER_HEADER = 32;  // the adapter's part of a state, before the board blob

struct Frame {
    std::vector<uint32_t> picture;
    std::vector<int16_t> audio;
    std::vector<uint8_t> state;
};

std::string romset_path() {
#ifdef XLAT_ROMSET
    return XLAT_ROMSET;
#else
    const char* romset = std::getenv("BRAKMOR_ROMSET");
    return romset ? romset : "";
#endif
}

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

TEST(XLAT_SUITE, AttractModeWithPagesMatchesAttractModeWithout) {
    const std::string romset = romset_path();
    if (romset.empty()) GTEST_SKIP() << "BRAKMOR_ROMSET does not name a romset";
#ifdef XLAT_ROMSET
    // Built with pages from this romset: without a translated instruction nothing would be compared.
    ASSERT_GT(rc_translated_instruction_count, 0) << "the generator translated no instruction";
#else
    if (rc_translated_instruction_count == 0)
        GTEST_SKIP() << "this build has no pages: configure with -DBRAKMOR_ROMSET";
#endif
    BrakmorAdapter game;
    game.build_inputs();
    std::string error;
    ASSERT_TRUE(game.load_content(romset, error)) << error;
    // Loading the set chose the pages by the program ROM's checksum.
    ASSERT_TRUE(rc_pages_made_from_loaded_program()) << "the pages were made from another romset";
    ASSERT_TRUE(rc_translated_pages_in_use());
    std::vector<uint8_t> state;
    ASSERT_TRUE(game.save_state(state));
    for (int frame = 0; frame < XLAT_FRAMES; ++frame) {
        const Frame translated = run_one_frame(game, true, state);
        const Frame interpreted = run_one_frame(game, false, state);
        ASSERT_EQ(translated.picture, interpreted.picture) << "picture of frame " << frame;
        ASSERT_EQ(translated.audio, interpreted.audio) << "sound of frame " << frame;
        ASSERT_TRUE(std::equal(translated.state.begin(), translated.state.begin() + ADAPTER_HEADER,
                               interpreted.state.begin()))
            << "adapter state after frame " << frame;
        const xlat::BlobComparison board = xlat::compare_blobs(
            std::vector<uint8_t>(interpreted.state.begin() + ADAPTER_HEADER, interpreted.state.end()),
            std::vector<uint8_t>(translated.state.begin() + ADAPTER_HEADER, translated.state.end()));
        ASSERT_EQ(board.difference, "") << "board after frame " << frame;
        // Each mode goes on from the state the other saved, so states cross between the two.
        state = frame % 2 ? translated.state : interpreted.state;
    }
}

}  // namespace
