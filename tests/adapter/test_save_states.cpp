// Exact save states on the running synthetic game: the same start gives the same frames, and a state
// saved at one frame replays the frames after it bit for bit.
#include <algorithm>

#include "game_fixture.h"
#include "state/state_blob.h"
#include "bus/io_ports.h"
#include "bus/main_bus.h"
#include "sound/duart.h"
#include "runtime/rc_memory.h"
#include "video/sprites.h"

namespace {

using SaveStateTest = GameTest;

TEST_F(SaveStateTest, TheSameStartGivesTheSameFramesAndState) {
    const std::vector<FrameOutput> first = run_frames(1, 150);
    const std::vector<uint8_t> first_state = save();
    SetUp();
    const std::vector<FrameOutput> second = run_frames(1, 150);
    EXPECT_EQ(first_difference(first, second), -1);
    EXPECT_TRUE(save() == first_state);

    // The run did what a game does: the game started, scored and made sound.
    EXPECT_NE(main_ram[synthetic_game::RAM_MODE], 0);
    EXPECT_NE(main_ram[synthetic_game::RAM_SCORE1 + 3], 0);
    bool sound = false;
    for (const FrameOutput& frame : first)
        for (int16_t sample : frame.audio) sound = sound || sample != 0;
    EXPECT_TRUE(sound);
}

TEST_F(SaveStateTest, LoadingAStateReplaysTheFramesAfterIt) {
    run_frames(1, 45);
    const std::vector<uint8_t> at_45 = save();
    const std::vector<FrameOutput> original = run_frames(46, 140);
    const std::vector<uint8_t> at_140 = save();

    ASSERT_TRUE(adapter->load_state(at_45.data(), at_45.size()));
    EXPECT_TRUE(save() == at_45);
    const std::vector<FrameOutput> replay = run_frames(46, 140);
    EXPECT_EQ(first_difference(original, replay), -1);
    EXPECT_TRUE(save() == at_140);
}

TEST_F(SaveStateTest, SavingTwiceGivesTheSameBytesOfTheSizeTheLayoutGives) {
    run_frames(1, 60);
    const std::vector<uint8_t> first = save();
    const std::vector<uint8_t> second = save();
    EXPECT_TRUE(first == second);

    // Adapter header, then the board blob: header 12, main board 428276, sound board 70193, video
    // 226377 + 24 per pending sprite, CPUs 516, end marker and CRC 8.
    ASSERT_GT(sprite_count, 0);
    const size_t board_blob = 12 + 428276 + 70193 + 226377 + 24 * size_t(sprite_count) + 516 + 8;
    EXPECT_EQ(first.size(), 32 + board_blob);
    ASSERT_GE(first.size(), 32u);
    EXPECT_EQ(load_le32(&first[0]), 0x42524B41u);
    EXPECT_EQ(load_le32(&first[12]), board_blob);
    EXPECT_EQ(std::string(first.end() - 8, first.end() - 4), "!DNE");
}

TEST_F(SaveStateTest, AStateWrittenIntoAUsedBufferIsTheSameAsAFreshOne) {
    run_frames(1, 60);
    const std::vector<uint8_t> fresh = save();
    std::vector<uint8_t> used(3 << 20, 0xEE);  // larger than a state, and full of something else
    ASSERT_TRUE(adapter->save_state(used));
    EXPECT_TRUE(used == fresh);

    std::vector<uint8_t> blob;
    ASSERT_GT(save_state_blob(blob), 0u);
    std::vector<uint8_t> after = {1, 2, 3, 4, 5};
    EXPECT_EQ(save_state_blob_after(after, 3), blob.size());
    ASSERT_EQ(after.size(), 3 + blob.size());
    EXPECT_EQ(std::vector<uint8_t>(after.begin(), after.begin() + 3), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(std::equal(blob.begin(), blob.end(), after.begin() + 3));
}

TEST_F(SaveStateTest, AStateTakenWhileTheSoundCpuIsHeldInResetLoadsAgain) {
    // The sound program has started its timer; then the main CPU holds the sound CPU in reset. The
    // held counter stands still, its expiry falling further behind with every frame.
    run_frames(1, 60);
    ASSERT_TRUE(duart_running);
    main_bus_write16(0xC80100, 0);
    run_frames(61, 70);
    const std::vector<uint8_t> held = save();
    ASSERT_TRUE(adapter->load_state(held.data(), held.size()));
    EXPECT_TRUE(save() == held);

    // Released, the sound program starts again.
    main_bus_write16(0xC80000, 0);
    EXPECT_FALSE(duart_running);
    run_frames(71, 75);
    EXPECT_TRUE(duart_running);
}

TEST_F(SaveStateTest, TheAdaptersSwitchStateTravelsInTheHeader) {
    run_frames(1, 10);
    std::string message;
    ASSERT_TRUE(adapter->run_command("service_coin", message));
    std::vector<uint8_t> pressed(adapter->inputs().size());
    pressed[synthetic_game::INPUT_P1_COIN] = 1;
    adapter->run_frame(pressed);  // the coin pulse starts, the service switch has 5 frames left
    const std::vector<uint8_t> state = save();
    EXPECT_EQ(state[16], 5);  // coin pulse P1
    EXPECT_EQ(state[18], 1);  // coin held P1
    EXPECT_EQ(state[21], 5);  // service timer

    // Loaded into a board whose switches are idle, the next frame sees them as they were.
    SetUp();
    ASSERT_TRUE(adapter->load_state(state.data(), state.size()));
    adapter->run_frame({});
    EXPECT_EQ(input_words[0] & (INPUT_COIN | INPUT_SERVICE), INPUT_COIN | INPUT_SERVICE);
}

}  // namespace
