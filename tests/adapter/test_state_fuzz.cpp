// Random states with a good checksum: the loader takes them or refuses them, and either way the
// process neither crashes nor hangs and a refused state leaves the game as it was.
#include <random>

#include "game_fixture.h"
#include "state_blob_layout.h"
#include "timing/frame_timing.h"

namespace {

using namespace blob_layout;

using StateFuzzTest = GameTest;

// Loads `state`; accepted, the board must run a few frames and what it then saves must load again;
// refused, nothing may have changed.
void load_and_run(BrakmorAdapter& adapter, const std::vector<uint8_t>& state,
                  const std::vector<uint8_t>& current, int& accepted) {
    if (adapter.load_state(state.data(), state.size())) {
        ++accepted;
        const uint64_t frames = board_frame_counter;
        for (int i = 0; i < 2; ++i) adapter.run_frame({});
        EXPECT_EQ(board_frame_counter, frames + 2);
        std::vector<uint8_t> after;
        ASSERT_TRUE(adapter.save_state(after));
        EXPECT_TRUE(adapter.load_state(after.data(), after.size()));
        ASSERT_TRUE(adapter.load_state(current.data(), current.size()));
    } else {
        std::vector<uint8_t> after;
        ASSERT_TRUE(adapter.save_state(after));
        ASSERT_TRUE(after == current);
    }
}

TEST_F(StateFuzzTest, RandomStatesWithAGoodChecksumAreSafe) {
    run_frames(1, 60);
    const std::vector<uint8_t> base = save();
    run_frames(61, 80);
    const std::vector<uint8_t> current = save();
    std::mt19937_64 random(20261214);
    const size_t sprites = size_t(get<int32_t>(base, SPRITE_COUNT));
    // Where the scalars are: every byte there counts, unlike in the memories.
    const size_t scalar_regions[][2] = {
        {RC_CYCLES, SOUND},
        {SOUND_NOW, VOICES + 32 * 76 + 200},
        {RESAMPLER_PHASE - 1300, VIDEO + 4 + 24 * sprites},
        {sprite_bank_at(sprites) - 1, cpu_block(sprites) + 516},
    };
    int accepted = 0;
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        std::vector<uint8_t> state = base;
        if (round % 4 == 0) {
            // Noise everywhere after the board blob's header.
            for (size_t i = ADAPTER_HEADER + MAIN_BOARD; i < state.size() - 8; ++i)
                state[i] = uint8_t(random());
        } else {
            const int changes = 1 + int(random() % 8);
            for (int c = 0; c < changes; ++c) {
                const auto& region = scalar_regions[random() % std::size(scalar_regions)];
                const size_t offset = region[0] + random() % (region[1] - region[0]);
                board(state)[offset] = uint8_t(random());
            }
        }
        if (round % 7 == 3)
            state.resize(ADAPTER_HEADER + STATE_BLOB_MIN_SIZE + random() % (state.size() - 48));
        reseal(state);
        load_and_run(*adapter, state, current, accepted);
        if (HasFatalFailure()) return;
    }
    // Most changed scalars still describe a board; a test that refused everything would prove little.
    EXPECT_GT(accepted, 50);
}

}  // namespace
