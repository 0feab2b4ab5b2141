#include <algorithm>
#include <vector>

#include "es5505_fixture.h"

using AudioOutput = Es5505Test;

namespace {

struct Steady {
    int32_t o4;  // held: four closed low passes (coefficients 0) keep their output
    unsigned pair, left_volume, right_volume;
    uint32_t stop = 0;  // control stop bits
};

void hold_voice(unsigned index, const Steady& s) {
    Es5505Voice& v = es5505_voices[index];
    v = Es5505Voice{};
    v.control = 3u << 10 | s.pair << 8 | s.stop;
    v.o4 = s.o4;
    v.left_volume = s.left_volume;
    v.right_volume = s.right_volume;
}

}  // namespace

// vol[0xFF] = 31744, vol[0xF0] = 16384. A voice adds (o4 x vol) >> 11 to its pair; each output is
// clipped to +-0x80000, scaled by 2^-19 x 0.18 x gain, and the four pairs' sum by 0.5 x gain again.
TEST_F(AudioOutput, MixClipsEachOutputThenAppliesTheGainsTwice) {
    const struct {
        const char* what;
        std::vector<Steady> voices;
        double gain_left, gain_right;
        int16_t left, right;
    } cases[] = {
        // 16384 x 31744 >> 11 = 253952 -> 0.484375 x 0.18 x 0.5 x 32767 = 1428.4
        {"one voice", {{16384, 0, 0xFF, 0xF0}}, 1.0, 1.0, 1428, 737},
        {"gains count twice", {{16384, 0, 0xFF, 0xF0}}, 2.0, 0.5, 5714, 184},
        {"channel off", {{16384, 0, 0xFF, 0xF0}}, 0.0, 1.0, 0, 737},
        {"a stopped voice adds nothing",
         {{16384, 0, 0xFF, 0xF0, ES5505_STOP1}, {8192, 2, 0xFF, 0xF0, ES5505_STOP0}},
         1.0,
         1.0,
         0,
         0},
        // 32000 x 31744 >> 11 = 496000 each: together past 0x80000 on one pair, not on two.
        {"same pair clips", {{32000, 1, 0xFF, 0}, {32000, 1, 0xFF, 0}}, 1.0, 1.0, 2949, 0},
        {"same pair clips below", {{-32000, 3, 0, 0xFF}, {-32000, 3, 0, 0xFF}}, 1.0, 1.0, 0, -2949},
        {"two pairs add", {{32000, 0, 0xFF, 0}, {32000, 2, 0xFF, 0}}, 1.0, 1.0, 5580, 0},
        {"full scale saturates the output",
         {{32767, 0, 0xFF, 0xFF}, {32767, 1, 0xFF, 0xFF}, {32767, 2, 0xFF, 0xFF}, {-32768, 3, 0xFF, 0xFF}},
         3.125,
         3.125,
         32767,
         32767},
        {"full scale saturates below",
         {{-32768, 0, 0xFF, 0xFF}, {-32768, 1, 0xFF, 0xFF}, {-32768, 2, 0xFF, 0xFF}, {-32768, 3, 0xFF, 0xFF}},
         3.125,
         3.125,
         -32768,
         -32768},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        evol_gain[2] = c.gain_left;
        evol_gain[3] = c.gain_right;
        for (size_t i = 0; i < c.voices.size(); i++) hold_voice(unsigned(i), c.voices[i]);
        for (int tick = 0; tick < 3; tick++) es5505_tick();  // past the ramp from silence
        const int32_t frame = last_frame();
        EXPECT_EQ(left_of(frame), c.left);
        EXPECT_EQ(right_of(frame), c.right);
    }
}

// 32 voices tick at 15238090 / 512 Hz: 0.6748729 ticks per output frame. The output frames fall at
// phases 0, 0.6749 | 0.3497 | 0.0246, 0.6995 | 0.3744 between the previous and the newest value.
TEST_F(AudioOutput, ResamplerInterpolatesBetweenTicks) {
    hold_voice(0, {16384, 0, 0xFF, 0});  // left 1428.44 after scaling
    es5505_tick();
    es5505_tick();
    es5505_voices[0].o4 = 8192;  // left 714.22
    es5505_tick();
    es5505_tick();
    int32_t frames[8] = {};
    ASSERT_EQ(read_audio(frames, 8), 6);
    const int16_t expected[] = {0, 964, 1428, 1411, 929, 714};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(left_of(frames[i]), expected[i]) << "frame " << i;
        EXPECT_EQ(right_of(frames[i]), 0);
    }
}

// Ten video frames are 2585190 sound cycles: with 32 voices ticks at 0, 512, ... (5050 ticks), giving
// ceil(5050 / 0.6748729) = 7483 output frames, 748.3 a video frame; with 8 voices ticks every 128
// cycles (20197 ticks, step 2.6995), ceil(20197 / 2.6994916) = 7482.
TEST_F(AudioOutput, OutputRateIsAbout748FramesPerVideoFrame) {
    const struct {
        unsigned active_minus_one;
        int64_t next_tick;
        int frames;
    } cases[] = {{31, 5050 * 512, 7483}, {7, 20197 * 128, 7482}};
    for (const auto& c : cases) {
        SetUp();
        es5505_active_minus_one = uint8_t(c.active_minus_one);
        es5505_run_until(10 * 258519);
        EXPECT_EQ(es5505_next_tick, c.next_tick);
        EXPECT_EQ(audio_ring_count(), c.frames);
    }
}

TEST_F(AudioOutput, FullRingDropsTheOldestFramesAndReadAudioDrainsInOrder) {
    static int32_t frames[AUDIO_RING_FRAMES + 10];
    frames[0] = 12345;
    EXPECT_EQ(read_audio(frames, 100), 0);  // empty
    EXPECT_EQ(frames[0], 12345);

    for (int i = 0; i < AUDIO_RING_FRAMES + 5; i++) audio_ring_push(int16_t(i), int16_t(-i));
    EXPECT_EQ(audio_ring_count(), AUDIO_RING_FRAMES);
    EXPECT_EQ(read_audio(frames, 0), 0);
    EXPECT_EQ(read_audio(frames, -3), 0);

    ASSERT_EQ(read_audio(frames, 10), 10);
    EXPECT_EQ(left_of(frames[0]), 5);  // frames 0-4 were dropped
    EXPECT_EQ(right_of(frames[0]), -5);
    ASSERT_EQ(read_audio(frames, AUDIO_RING_FRAMES + 10), AUDIO_RING_FRAMES - 10);  // across the wrap
    EXPECT_EQ(left_of(frames[0]), 15);
    EXPECT_EQ(left_of(frames[AUDIO_RING_FRAMES - 11]), int16_t(AUDIO_RING_FRAMES + 4));
    EXPECT_EQ(audio_ring_count(), 0);

    audio_ring_push(7, 8);
    ASSERT_EQ(read_audio(frames, 5), 1);
    EXPECT_EQ(frames[0], 8 << 16 | 7);
}
