// The synthetic game loaded once per test program into one adapter; every test starts from a
// factory-fresh board (erased EEPROM, machine reset).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "adapter/brakmor_adapter.h"
#include "synthetic_game.h"
#include "scratch_dir.h"

// What one frame produced.
struct FrameOutput {
    std::vector<uint32_t> picture;
    std::vector<int16_t> audio;
    bool operator==(const FrameOutput&) const = default;
};

// The index of the first frame whose picture or sound differ, or -1.
inline int first_difference(const std::vector<FrameOutput>& a, const std::vector<FrameOutput>& b) {
    if (a.size() != b.size()) return 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i])) return int(i);
    return -1;
}

class GameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        romset_dir = std::make_unique<testsupport::ScratchDir>();
        ASSERT_TRUE(synthetic_game::write_romset(romset_dir->path()));
        adapter = std::make_unique<BrakmorAdapter>();
        adapter->build_inputs();
        std::string error;
        ASSERT_TRUE(adapter->load_content(romset_dir->path().string(), error)) << error;
    }

    static void TearDownTestSuite() {
        adapter.reset();
        romset_dir.reset();
    }

    void SetUp() override {
        std::string message;
        ASSERT_TRUE(adapter->run_command("factory", message));
    }

    // The inputs a test script holds in a frame: a coin, the start button, then the fire button.
    static std::vector<uint8_t> scripted_inputs(int frame) {
        std::vector<uint8_t> pressed(adapter->inputs().size());
        pressed[synthetic_game::INPUT_P1_COIN] = frame == 20;
        pressed[synthetic_game::INPUT_P1_START] = frame == 40;
        pressed[synthetic_game::INPUT_P1_A] = frame > 50 && frame % 30 < 12;
        pressed[synthetic_game::INPUT_P1_UP + frame / 25 % 4] = frame > 50;
        return pressed;
    }

    // Runs frames first .. last of the script and keeps what each produced.
    static std::vector<FrameOutput> run_frames(int first, int last) {
        std::vector<FrameOutput> frames;
        for (int frame = first; frame <= last; ++frame) {
            adapter->run_frame(scripted_inputs(frame));
            frames.push_back({picture(), drain_audio()});
        }
        return frames;
    }

    static std::vector<uint32_t> picture() {
        const qv::VideoFrame frame = adapter->video_frame();
        return std::vector<uint32_t>(frame.pixels, frame.pixels + size_t(frame.width) * size_t(frame.height));
    }

    static std::vector<int16_t> drain_audio() {
        std::vector<int16_t> audio;
        std::vector<int16_t> chunk(2 * 8192);
        for (int64_t got; (got = adapter->audio_samples(chunk.data(), 8192)) > 0;)
            audio.insert(audio.end(), chunk.begin(), chunk.begin() + 2 * got);
        return audio;
    }

    static std::vector<uint8_t> save() {
        std::vector<uint8_t> state;
        EXPECT_TRUE(adapter->save_state(state));
        return state;
    }

    static std::unique_ptr<testsupport::ScratchDir> romset_dir;
    static std::unique_ptr<BrakmorAdapter> adapter;
};

inline std::unique_ptr<testsupport::ScratchDir> GameTest::romset_dir;
inline std::unique_ptr<BrakmorAdapter> GameTest::adapter;
