// Save files and rewind on the synthetic game: what is written is read back bit for bit and plays
// on exactly as the game did; rewind steps back to exactly the state of three frames earlier.
#include <gtest/gtest.h>

#include "data_folder.h"
#include "fake_adapter.h"
#include "game_fixture.h"
#include "state/state_manager.h"
#include "util/files.h"

namespace {

class GameStates : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        states.set_location(data.path("data"), "brakmor");
    }

    DataFolder data;
    qv::StateManager states;
};

}  // namespace

TEST_F(GameStates, ASaveFileRoundTripsAndTheGamePlaysOnIdentically) {
    run_frames(1, 60);
    const std::vector<uint8_t> at_60 = save();
    const std::vector<uint32_t> shown = picture();
    std::string error;
    ASSERT_TRUE(states.write_save(*adapter, "quick", shown, 320, 224, 61.0, error)) << error;

    std::vector<uint8_t> file;
    ASSERT_TRUE(qv::read_file(states.slot_path("quick"), file));
    qv::Json header;
    std::vector<uint8_t> thumbnail, state;
    ASSERT_TRUE(qv::StateManager::parse_save(file, header, &thumbnail, &state));
    EXPECT_TRUE(state == at_60);
    EXPECT_EQ(thumbnail.size(), 160u * 112u * 4u);
    EXPECT_LT(at_60.size(), 1u << 20);  // a real state is under 1 MB

    const std::vector<FrameOutput> original = run_frames(61, 120);
    double playtime = 0;
    ASSERT_TRUE(states.read_save(*adapter, "quick", &playtime, error)) << error;
    EXPECT_EQ(playtime, 61.0);
    EXPECT_TRUE(save() == at_60);
    EXPECT_EQ(first_difference(run_frames(61, 120), original), -1);
}

TEST_F(GameStates, RewindStepsBackToTheStateOfThreeFramesEarlier) {
    states.rewind_enabled = true;
    std::vector<std::vector<uint8_t>> state_after(33);
    for (int frame = 1; frame <= 32; ++frame) {
        run_frames(frame, frame);
        states.rewind_capture(*adapter, uint64_t(frame));
        state_after[frame] = save();
    }
    ASSERT_EQ(states.snapshots.size(), 10u);  // frames 3, 6, ..., 30
    uint64_t held = 0;
    for (const std::vector<uint8_t>& snapshot : states.snapshots) {
        EXPECT_EQ(snapshot.capacity(), snapshot.size());
        held += snapshot.size();
    }
    EXPECT_EQ(states.total, held);

    ASSERT_TRUE(states.rewind_step_back(*adapter));
    EXPECT_TRUE(save() == state_after[30]);
    ASSERT_TRUE(states.rewind_step_back(*adapter));
    EXPECT_TRUE(save() == state_after[27]);
    EXPECT_EQ(states.snapshots.size(), 8u);

    // Playing on from there gives the frames the game gave the first time.
    run_frames(28, 30);
    EXPECT_TRUE(save() == state_after[30]);
}

TEST(Rewind, CapturesEveryThirdFrameAndWhileFastForwardingWheneverAMultipleOfThreeWasCrossed) {
    const struct {
        const char* what;
        uint64_t start;        // the frame count before the first period
        uint64_t per_period;   // frames run in each period
        const char* captures;  // one character per period: 1 captured
    } cases[] = {
        {"one frame per period", 0, 1, "001001001"}, {"ff_speed 3 from 1", 1, 3, "111111111"},
        {"ff_speed 3 from 0", 0, 3, "111111111"},    {"ff_speed 2 from 0", 0, 2, "011011011"},
        {"ff_speed 8 from 5", 5, 8, "111111111"},
    };
    for (const auto& c : cases) {
        FakeAdapter game;
        qv::StateManager states;
        states.rewind_enabled = true;
        std::string captures;
        uint64_t frame = c.start;
        for (int period = 0; period < 9; ++period) {
            frame += c.per_period;
            const int before = game.saves;
            states.rewind_capture(game, frame, c.per_period);
            captures += game.saves > before ? '1' : '0';
        }
        EXPECT_EQ(captures, c.captures) << c.what;
    }
}

TEST(Rewind, TheBudgetCountsRealBytesAndDropsOnlyTheOldestNeeded) {
    FakeAdapter game;  // the same state every time: every snapshot has the same size
    qv::StateManager states;
    states.rewind_enabled = true;
    uint64_t frame = 0;
    const auto capture = [&] { states.rewind_capture(game, frame += 3); };
    capture();
    const uint64_t size = states.total;
    ASSERT_EQ(states.snapshots.back().size(), size);

    states.budget = 10 * size;  // exactly ten fit
    for (int i = 0; i < 12; ++i) capture();
    EXPECT_EQ(states.snapshots.size(), 10u);
    EXPECT_EQ(states.total, 10 * size);

    states.budget = 8 * size + size / 2;  // the next capture removes three
    capture();
    EXPECT_EQ(states.snapshots.size(), 8u);
    EXPECT_EQ(states.total, 8 * size);

    states.budget = size - 1;  // smaller than one snapshot
    capture();
    EXPECT_TRUE(states.snapshots.empty());
    EXPECT_EQ(states.total, 0u);
    EXPECT_FALSE(states.rewind_step_back(game));
}

TEST(Rewind, FailuresAreSilentAndConsumeTheSnapshot) {
    FakeAdapter game;
    qv::StateManager states;
    states.rewind_capture(game, 3);  // disabled
    EXPECT_EQ(game.saves, 0);
    states.rewind_enabled = true;
    game.can_save = false;
    states.rewind_capture(game, 3);
    EXPECT_TRUE(states.snapshots.empty());
    game.can_save = true;
    states.rewind_capture(game, 6);
    states.rewind_capture(game, 9);
    ASSERT_EQ(states.snapshots.size(), 2u);

    game.accepts = false;
    EXPECT_FALSE(states.rewind_step_back(game));
    EXPECT_EQ(states.snapshots.size(), 1u);
    states.snapshots.back()[8] ^= 0xFF;  // damaged stream
    game.accepts = true;
    EXPECT_FALSE(states.rewind_step_back(game));
    EXPECT_TRUE(states.snapshots.empty());
    EXPECT_EQ(states.total, 0u);

    states.rewind_capture(game, 12);
    states.clear_rewind();
    EXPECT_TRUE(states.snapshots.empty());
    EXPECT_EQ(states.total, 0u);
}
