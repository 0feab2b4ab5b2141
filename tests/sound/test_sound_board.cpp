#include <algorithm>
#include <vector>

#include "sound/audio_ring.h"
#include "sound/duart.h"
#include "sound/electronic_volume.h"
#include "sound/es5505.h"
#include "sound/es5510_host.h"
#include "sound_board_fixture.h"

using SoundBoard = SoundBoardTest;

TEST_F(SoundBoard, ResetHoldsTheSoundCpuUntilTheMainCpuReleasesIt) {
    EXPECT_EQ(sound_reset_held, 1);
    EXPECT_EQ(0, std::memcmp(sound_ram, sound_rom, 8));  // the reset vectors

    // Held: time and the ES5505 advance exactly, the program does not run.
    run_frames(2);
    EXPECT_EQ(sound_now, 2 * SOUND_FRAME);
    EXPECT_EQ(es5505_next_tick, 1010 * 512);  // ticks up to 516608 = 1009 x 512
    EXPECT_EQ(ram_long(STARTS), 0u);

    release(IDLE);
    run_frames(1);
    EXPECT_EQ(ram_long(STARTS), 1u);
    const uint32_t loops = ram_long(LOOPS);
    EXPECT_GT(loops, 7000u);  // 34 cycles a pass

    release(IDLE);  // not held: no second start
    run_frames(1);
    EXPECT_EQ(ram_long(STARTS), 1u);

    sound_reset_line(true);
    const uint32_t held_loops = ram_long(LOOPS);
    run_frames(1);
    EXPECT_EQ(ram_long(LOOPS), held_loops);

    release(IDLE);  // hold then release restarts from the vectors
    run_frames(1);
    EXPECT_EQ(ram_long(STARTS), 2u);
}

TEST_F(SoundBoard, SyncFollowsTheMainCpuClockAcrossFrames) {
    // Held, time lands exactly on main x 258519 / 271445 past the frame base.
    const struct {
        int64_t main;
        int64_t sound;
    } held[] = {{0, 0}, {4096, 3900}, {10000, 9523}, {MAIN_FRAME, SOUND_FRAME}};
    for (const auto& c : held) {
        sound_sync(c.main);
        EXPECT_EQ(sound_now, c.sound) << "main " << c.main;
    }
    sound_frame_end();
    sound_sync(4096);
    EXPECT_EQ(sound_now, SOUND_FRAME + 3900);
    sound_sync(2000);  // behind: nothing to do
    EXPECT_EQ(sound_now, SOUND_FRAME + 3900);

    // Running, the last instruction of a chunk may overshoot; the overshoot carries over and the
    // board still advances 258519 cycles a frame.
    release(IDLE);
    sound_sync(MAIN_FRAME);
    sound_frame_end();
    for (int frame = 2; frame < 12; frame++) {
        sound_sync(4096);
        EXPECT_GE(sound_now, frame * SOUND_FRAME + 3900);
        EXPECT_LT(sound_now, frame * SOUND_FRAME + 3900 + 30);
        sound_sync(MAIN_FRAME);
        sound_frame_end();
        EXPECT_GE(sound_now, sound_frame_base);
        EXPECT_LT(sound_now, sound_frame_base + 30);
    }
}

// Preset 1000 at 4 MHz: an expiry every 3810 cycles, an interrupt every second one (7620 cycles).
TEST_F(SoundBoard, TimerInterruptsEveryFullPeriodAtTheCycleItFallsDue) {
    release(TIMER);
    run_frames(10);
    // The timer starts within the program's first 100 cycles: 2585190 / 7620 = 339.3 periods.
    EXPECT_EQ(ram_long(IRQS), 339u);
    // A chunk never runs past an expiry, so the handler reads the restarted counter within a few
    // dozen cycles (3.8 cycles a count) of the interrupt.
    EXPECT_LE(ram_word(LATE), 1000u);
    EXPECT_GE(ram_word(LATE), 960u);
    EXPECT_EQ(sound_int_ack(6), 0x40);  // the vector the program set
    EXPECT_GT(ram_long(LOOPS), 0u);
}

// Between the two counter reads: 16 + 8 + 99 x 10 + 14 = 1028 cycles, 269.85 counts at 4 MHz.
TEST_F(SoundBoard, DeviceAccessesSeeTheExactCycleInsideAChunk) {
    release(CLOCK);
    run_frames(1);
    const int elapsed = int(ram_word(TIME0)) - int(ram_word(TIME1));
    EXPECT_GE(elapsed, 267);
    EXPECT_LE(elapsed, 272);
}

// Voice 0 loops samples 0x101-0x120 one per tick: a 32-tick square wave, 15238090 / 512 / 32 =
// 930.06 Hz, 47.42 output frames a period. Four low passes at 4095/4096 settle 4 below the input:
// 16388 -> 16384, x 31744 >> 11 = 253952, x 2^-19 x 0.18 x 3.125 x 0.5 x 3.125 x 32767 = 13949.6.
TEST_F(SoundBoard, VoicePlaysItsWaveformAtThePitchAndLevelItWasGiven) {
    std::memset(sample_rom, 0, sizeof sample_rom);
    for (uint32_t i = 0x100; i <= 0x120; i++) {
        const int16_t value = i <= 0x110 ? 16388 : -16388;
        sample_rom[2 * i] = uint8_t(uint16_t(value) >> 8);
        sample_rom[2 * i + 1] = uint8_t(value);
    }
    release(VOICE);
    run_frames(2);
    static int32_t frames[AUDIO_RING_FRAMES];
    read_audio(frames, AUDIO_RING_FRAMES);

    run_frames(10);
    const int n = read_audio(frames, AUDIO_RING_FRAMES);
    EXPECT_EQ(n, 7483);
    int rising = 0, high = -32768, low = 32767;
    for (int i = 0; i < n; i++) {
        const int16_t left = int16_t(frames[i] & 0xFFFF);
        EXPECT_EQ(int16_t(uint32_t(frames[i]) >> 16), left);
        high = std::max<int>(high, left);
        low = std::min<int>(low, left);
        if (i > 0 && int16_t(frames[i - 1] & 0xFFFF) <= 0 && left > 0) rising++;
    }
    EXPECT_EQ(high, 13950);
    EXPECT_EQ(low, -13950);
    EXPECT_GE(rising, 157);  // 7483 / 47.42 = 157.8
    EXPECT_LE(rising, 158);
}

// While held, the timer stands still with its last expiry behind the clock; the release stops it.
// A state saved then is still a good one.
TEST_F(SoundBoard, StateHeldLongAfterTheTimerRanIsAccepted) {
    release(TIMER);
    run_frames(1);
    sound_reset_line(true);
    run_frames(10);
    ASSERT_EQ(duart_running, 1);
    ASSERT_LT(duart_expiry, sound_now - 4 * SOUND_FRAME);
    EXPECT_TRUE(sound_state_restored());
}

TEST_F(SoundBoard, ResetReturnsEveryDeviceToItsPowerOnState) {
    release(TIMER);
    run_frames(1);
    for (const auto& [address, data] :
         std::vector<std::pair<uint32_t, unsigned>>{{0x260000, 0x12},
                                                    {0x260006, 0x34},
                                                    {0x260018, 0x56},
                                                    {0x26001E, 0x78},
                                                    {0x2601C0, 3},  // ES5510
                                                    {0x28001A, 0x9A},
                                                    {0x280008, 0x70},
                                                    {0x280018, 0x41},  // DUART
                                                    {0x20001E, 0x0021},
                                                    {0x20001A, 0x0007},
                                                    {0x300004, 0x0002},  // ES5505
                                                    {0x340000, 0x0E00},
                                                    {0x340002, 0x1000}}) {  // volume
        sound_write16(address, data);
    }
    ASSERT_EQ(es5505_page, 0x21);
    sound_reset();

    EXPECT_EQ(sound_now, 0);
    EXPECT_EQ(sound_frame_base, 0);
    EXPECT_EQ(sound_reset_held, 1);
    EXPECT_EQ(0, std::memcmp(sound_ram, sound_rom, 8));  // the reset vectors, the rest cleared
    EXPECT_EQ(ram_long(STARTS) | ram_long(LOOPS) | ram_long(IRQS), 0u);
    for (unsigned r : {0u, 3u, 12u, 15u}) EXPECT_EQ(es5510_read(r), 0xFF00u) << "ES5510 r " << r;
    EXPECT_EQ(es5510_gpr_store[3], 0u);
    EXPECT_EQ(duart_preset_high | duart_preset_low | duart_stored_byte | duart_aux_control, 0);
    EXPECT_EQ(duart_irq_status | duart_irq_mask | duart_toggle, 0);
    EXPECT_EQ(duart_irq_vector, 0x0F);
    EXPECT_EQ(duart_running, 0);
    EXPECT_EQ(sound_context.int_level, 0u);
    EXPECT_EQ(es5505_page, 0);
    EXPECT_EQ(es5505_active_voices(), 32u);
    EXPECT_EQ(es5505_irq_vector, 0x80);
    EXPECT_EQ(es5505_bank[2], 0);
    EXPECT_EQ(es5505_next_tick, 0);
    for (const Es5505Voice& v : es5505_voices) {
        EXPECT_EQ(v.control, 3u);
        EXPECT_EQ(v.left_volume, 0x80u);
        EXPECT_EQ(v.right_volume, 0x80u);
    }
    EXPECT_EQ(audio_ring_count(), 0);
    for (int c = 0; c < 4; c++) EXPECT_EQ(evol_gain[c], 3.125) << "channel " << c;
    EXPECT_EQ(evol_select, 0);
}
