// The whole board running the test cartridge frame by frame, every instruction of both CPUs in the
// interpreter: the frame interrupts, the inputs, the EEPROM, the sound CPU's reset lines, its timer
// and the sound it makes.
#include <cmath>

#include "bus/io_ports.h"
#include "bus/main_bus.h"
#include "cartridge_fixture.h"
#include "eeprom/eeprom.h"
#include "sound/audio_ring.h"
#include "timing/frame_timing.h"

namespace {

constexpr double SOUND_CLOCK = 15238090.0;
constexpr double SOUND_CYCLES_PER_FRAME = 258519.0;
constexpr double FRAME_RATE = SOUND_CLOCK / SOUND_CYCLES_PER_FRAME;  // 58.94 Hz

// Runs `frames` frames and returns the audio they made, one stereo frame per element.
std::vector<int32_t> run_frames(int frames) {
    std::vector<int32_t> audio;
    int32_t batch[4096];
    for (int i = 0; i < frames; ++i) {
        run_video_frame();
        for (int n; (n = read_audio(batch, 4096)) > 0;) audio.insert(audio.end(), batch, batch + n);
    }
    return audio;
}

int16_t left(int32_t frame) { return int16_t(frame & 0xFFFF); }
int16_t right(int32_t frame) { return int16_t(uint32_t(frame) >> 16); }

TEST_F(CartridgeTest, TakesBothFrameInterruptsEveryFrame) {
    for (uint32_t frame = 1; frame <= 5; ++frame) {
        run_video_frame();
        EXPECT_EQ(main_long(MAIN_COUNT_LEVEL2), frame);
        EXPECT_EQ(main_long(MAIN_COUNT_LEVEL3), frame);
    }
    EXPECT_GT(main_long(MAIN_LOOPS), 0u);
    EXPECT_EQ(board_frame_counter, 5u);
}

TEST_F(CartridgeTest, WritesAndReadsTheEepromThroughThePins) {
    run_video_frame();
    EXPECT_EQ(eeprom_words[5], 0x1234);
    EXPECT_EQ(get_word(main_ram, MAIN_EEPROM_WORD), 0x1234u);
}

TEST_F(CartridgeTest, ReadsTheInputsOfTheFrame) {
    input_words[0] = INPUT_UP | INPUT_BUTTON_A | INPUT_COIN | INPUT_TEST;
    input_words[1] = INPUT_START | INPUT_RIGHT;
    run_video_frame();
    EXPECT_EQ(main_long(MAIN_BUTTONS), 0xEDEDDFFEu);
    EXPECT_EQ(main_long(MAIN_DIRECTIONS), 0x0000FF7Eu);
    input_words[0] = 0;
    input_words[1] = 0;
    run_video_frame();
    EXPECT_EQ(main_long(MAIN_BUTTONS), 0xFFFFFFFFu);
    EXPECT_EQ(main_long(MAIN_DIRECTIONS), 0x0000FFFFu);
}

TEST_F(CartridgeTest, SoundCpuHeldAndReleasedByTheMainCpu) {
    run_frames(2);
    EXPECT_EQ(sound_long(SOUND_STARTS), 1u);  // released once by the main program
    const uint32_t loops = sound_long(SOUND_LOOPS);
    EXPECT_GT(loops, 0u);

    main_bus_write32(0xC80100, 0);  // hold
    run_frames(1);
    const uint32_t held_loops = sound_long(SOUND_LOOPS);
    run_frames(1);
    EXPECT_EQ(sound_long(SOUND_LOOPS), held_loops);

    main_bus_write32(0xC80000, 0);  // release: the program restarts from its reset vectors
    main_bus_write32(0xC80000, 0);  // a second release while running changes nothing
    run_frames(1);
    EXPECT_EQ(sound_long(SOUND_STARTS), 2u);
    EXPECT_GT(sound_long(SOUND_LOOPS), held_loops);
}

TEST_F(CartridgeTest, TimerInterruptsAtItsRate) {
    run_frames(5);
    const uint32_t before = sound_long(SOUND_TICKS);
    run_frames(30);
    // Period (1000 x 15238090 + 2000000) / 4000000 = 3810 cycles, one interrupt per two periods.
    EXPECT_NEAR(double(sound_long(SOUND_TICKS) - before), 30 * SOUND_CYCLES_PER_FRAME / 7620, 1.0);
}

TEST_F(CartridgeTest, PlaysTheWaveAtItsPitchAndLevel) {
    run_frames(5);  // the voice starts at the first timer interrupt of the first frame
    const int frames = 60;
    const std::vector<int32_t> audio = run_frames(frames);

    // 44100 Hz output: about 748.2 stereo frames per video frame.
    EXPECT_NEAR(double(audio.size()) / frames, 44100 / FRAME_RATE, 0.05);

    // 32 voices: a tick every 512 cycles; one sample a tick; 32 samples a wave.
    const double pitch = SOUND_CLOCK / 512 / WAVE_LENGTH;  // 930.06 Hz
    int rising = 0;
    int peak = 0;
    for (size_t i = 1; i < audio.size(); ++i) {
        if (left(audio[i - 1]) < 0 && left(audio[i]) >= 0) ++rising;
        peak = std::max(peak, std::abs(int(left(audio[i]))));
        ASSERT_EQ(left(audio[i]), right(audio[i]));
    }
    EXPECT_NEAR(rising / (audio.size() / 44100.0), pitch, pitch * 0.005);
    // Sample 0x4000 through volume 0x7C00 (x 15.5), the mix (x 0.18 / 2^19) and two electronic volume
    // gains of 3.125 with the halving between them: 0.4257 of full scale.
    EXPECT_NEAR(peak, 0.4257 * 32767, 0.01 * 32767 * 0.4257);
}

}  // namespace
