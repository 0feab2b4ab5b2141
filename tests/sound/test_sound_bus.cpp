#include <cmath>

#include "sound/audio_mixer.h"
#include "sound/duart.h"
#include "sound/electronic_volume.h"
#include "sound/es5505.h"
#include "sound/es5510_host.h"
#include "sound_board_fixture.h"

// Device accesses from outside a running chunk happen at sound_now.
using SoundBus = SoundBoardTest;

TEST_F(SoundBus, ReadMap) {
    sound_ram[0x1234] = 0xAB;
    sound_ram[0x1235] = 0xCD;
    sound_rom[0x100] = 0x12;
    sound_rom[0x101] = 0x34;
    shared_ram[5] = 0x5A;
    const struct {
        uint32_t address;
        unsigned word;
    } cases[] = {
        {0x001234, 0xABCD}, {0x001235, 0xABCD}, {0x011234, 0xABCD}, {0x031234, 0xABCD},  // RAM mirrors
        {0xFF1234, 0xABCD}, {0x041234, 0xFFFF}, {0xC00100, 0x1234}, {0xC80100, 0xFFFF},  // program ROM
        {0x14000A, 0x5AFF}, {0x14000B, 0x5AFF}, {0x141000, 0xFFFF},                      // shared RAM
        {0x20001A, 0x001F},                      // ES5505 active voices
        {0x26002C, 0xFF27}, {0x260200, 0xFFFF},  // ES5510 status
        {0x280002, 0xFF0C}, {0x280008, 0xFF00}, {0x28000A, 0xFF00}, {0x28000C, 0xFF00},  // DUART
        {0x280012, 0xFF0C}, {0x280014, 0xFF61}, {0x280018, 0xFF0F}, {0x28001A, 0xFF83},
        {0x280000, 0xFFFF}, {0x280020, 0xFFFF}, {0x300000, 0xFFFF}, {0x340000, 0xFFFF},
        {0x100000, 0xFFFF}, {0xFEFFFE, 0xFFFF},  // write-only, unmapped
    };
    for (const auto& c : cases) EXPECT_EQ(sound_read16(c.address), c.word) << std::hex << c.address;
    EXPECT_EQ(sound_read8(0x001234), 0xABu);
    EXPECT_EQ(sound_read8(0x001235), 0xCDu);
    EXPECT_EQ(sound_read8(0x14000B), 0xFFu);
    EXPECT_EQ(sound_read8(0x280015), 0x61u);
}

TEST_F(SoundBus, WritesByLane) {
    sound_write8(0x001235, 0x77);
    sound_write16(0xFF2000, 0xBEEF);
    sound_write16(0xC00100, 0x0000);  // program ROM: ignored
    EXPECT_EQ(sound_ram[0x1234], 0x00);
    EXPECT_EQ(sound_ram[0x1235], 0x77);
    EXPECT_EQ(ram_word(0x2000), 0xBEEFu);
    EXPECT_EQ(sound_read16(0xC00000), unsigned(sound_rom[0] << 8 | sound_rom[1]));
    EXPECT_EQ(sound_rom[0x100], 0x00);

    sound_write16(0x14000A, 0x5AA5);  // shared RAM takes the high byte
    EXPECT_EQ(shared_ram[5], 0x5A);
    sound_write8(0x14000B, 0x11);  // a low byte alone is ignored
    EXPECT_EQ(shared_ram[5], 0x5A);
    sound_write8(0x14000A, 0x22);
    EXPECT_EQ(shared_ram[5], 0x22);

    sound_write16(0x300006, 0x1234);  // bank register of voice 3
    sound_write8(0x300007, 0xFF);
    EXPECT_EQ(es5505_bank[3], 0x12FF);
    sound_write8(0x300006, 0x00);
    EXPECT_EQ(es5505_bank[3], 0x00FF);
    sound_write16(0x30003E, 0x0003);
    EXPECT_EQ(es5505_bank[31], 0x0003);

    sound_write16(0x260030, 0xAB12);  // ES5510: the low byte
    EXPECT_EQ(es5510_byte, 0x12);
    sound_write8(0x260030, 0x99);  // high byte alone: nothing
    EXPECT_EQ(es5510_byte, 0x12);

    sound_write8(0x280018, 0x55);  // DUART: the high byte alone is ignored
    EXPECT_EQ(duart_irq_vector, 0x0F);
    sound_write16(0x280018, 0x5540);
    EXPECT_EQ(duart_irq_vector, 0x40);
    EXPECT_EQ(sound_int_ack(6), 0x40);
    EXPECT_EQ(sound_int_ack(5), int(M68K_INT_ACK_AUTOVECTOR));

    sound_write8(0x340001, 0x06);  // electronic volume: the high byte only
    EXPECT_EQ(evol_select, 0);
    sound_write16(0x340000, 0x0600);  // channel 2 on
    sound_write16(0x340002, 0x2B00);  // level 43: -10 dB
    EXPECT_EQ(evol_select, 2);
    EXPECT_EQ(evol_gain[2], 1.0);
    EXPECT_EQ(evol_gain[3], 3.125);
}

TEST_F(SoundBus, Es5505AccessesCatchTheChipUpFirst) {
    // Held in reset the sound CPU does not run; set the clock as if it had.
    const struct {
        const char* what;
        void (*access)();
    } cases[] = {
        {"register read", [] { sound_read16(0x20001A); }},
        {"register write", [] { sound_write16(0x20001E, 0); }},
        {"bank write", [] { sound_write16(0x300000, 1); }},
        {"volume write", [] { sound_write16(0x340002, 0x3F00); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        es5505_next_tick = 0;
        sound_now = 5000;
        c.access();
        EXPECT_EQ(es5505_next_tick, 10 * 512);  // ticks at 0, 512 ... 4608
    }
    sound_now = 9000;
    sound_read16(0x26002C);  // the ES5510 and the DUART are not the ES5505
    sound_read16(0x280014);
    EXPECT_EQ(es5505_next_tick, 10 * 512);
}

TEST_F(SoundBus, DuartPeriodFromPresetAndClock) {
    const struct {
        unsigned preset, aux_control;
        int64_t period;
    } cases[] = {
        {1000, 0x00, 3810},                          // (1000 x 15238090 + 2000000) / 4000000
        {0, 0x00, 4},                                // preset 0 counts as 1
        {1, 0x00, 4},           {0, 0x30, 61},       // 250 kHz: (15238090 + 125000) / 250000
        {1000, 0x70, 60952},    {1000, 0x50, 3810},  // one clock bit alone: still 4 MHz
        {0xFFFF, 0x00, 249657}, {0xFFFF, 0x30, 3994513},
    };
    for (const auto& c : cases) {
        duart_preset_high = uint8_t(c.preset >> 8);
        duart_preset_low = uint8_t(c.preset);
        duart_aux_control = uint8_t(c.aux_control);
        EXPECT_EQ(duart_period(), c.period) << "preset " << c.preset << " aux " << c.aux_control;
    }
}

TEST_F(SoundBus, DuartCounterStartsReadsAndStops) {
    sound_now = 1000;
    sound_write8(0x28000D, 0x03);  // preset 1000
    sound_write8(0x28000F, 0xE8);
    sound_read8(0x28001D);  // start command
    EXPECT_EQ(duart_running, 1);
    EXPECT_EQ(duart_expiry, 1000 + 3810);

    sound_now = 1000 + 1905;  // half way: 4000000 x 1905 / 15238090 = 500 counts
    EXPECT_EQ(sound_read16(0x28000C), 0xFF01u);
    EXPECT_EQ(sound_read16(0x28000E), 0xFFF4u);

    duart_irq_status = 0x08;
    sound_read8(0x28001F);  // stop command: counter mode stops, the interrupt is cleared
    EXPECT_EQ(duart_running, 0);
    EXPECT_EQ(duart_irq_status, 0);
    EXPECT_EQ(sound_read16(0x28000E), 0xFF00u);

    // Timer mode starts on the rising edge of aux control bit 6 and ignores the stop command.
    duart_toggle = 1;
    sound_write8(0x280009, 0x40);
    EXPECT_EQ(duart_running, 1);
    EXPECT_EQ(duart_toggle, 0);
    EXPECT_EQ(duart_expiry, 1000 + 1905 + 3810);
    sound_read8(0x28001F);
    EXPECT_EQ(duart_running, 1);
    sound_write8(0x280009, 0x40);  // no edge: no restart
    EXPECT_EQ(duart_expiry, 1000 + 1905 + 3810);
    sound_write8(0x280009, 0x00);  // falling edge stops it
    EXPECT_EQ(duart_running, 0);
}

// The program idles with interrupts masked, so the line stays as the DUART drives it.
TEST_F(SoundBus, DuartExpiriesRaiseTheLevel6Line) {
    release(IDLE);
    sound_sync(1000);  // sound cycle 952 + the last instruction
    const int64_t t0 = sound_now;
    sound_write8(0x28000D, 0x03);
    sound_write8(0x28000F, 0xE8);
    sound_write8(0x28000B, 0x08);  // mask: counter/timer
    sound_write8(0x280009, 0x40);  // timer mode

    sound_sync(5700);  // 5428: first expiry at t0 + 3810, half a square wave
    EXPECT_EQ(duart_toggle, 1);
    EXPECT_EQ(duart_irq_status, 0);
    EXPECT_EQ(duart_expiry, t0 + 2 * 3810);
    sound_sync(10000);  // 9523: the second expiry completes the period
    EXPECT_EQ(duart_toggle, 0);
    EXPECT_EQ(duart_irq_status, 0x08);
    EXPECT_EQ(sound_context.int_level, 6u << 8);
    EXPECT_EQ(duart_expiry, t0 + 3 * 3810);

    sound_read8(0x28001F);  // acknowledged
    EXPECT_EQ(sound_context.int_level, 0u);

    // Counter mode: every expiry interrupts, then the counter runs through its whole range.
    sound_write8(0x280009, 0x00);
    const int64_t t1 = sound_now;
    sound_read8(0x28001D);
    sound_sync(20000);  // 19046: past t1 + 3810
    EXPECT_EQ(duart_irq_status, 0x08);
    EXPECT_EQ(sound_context.int_level, 6u << 8);
    EXPECT_EQ(duart_expiry, t1 + 3810 + 249657);

    // Releasing the reset line resets the DUART (a hold first, else nothing happens).
    sound_reset_line(true);
    sound_reset_line(false);
    EXPECT_EQ(duart_irq_status, 0);
    EXPECT_EQ(duart_irq_mask, 0);
    EXPECT_EQ(duart_aux_control, 0);
    EXPECT_EQ(duart_irq_vector, 0x0F);
    EXPECT_EQ(duart_running, 0);
    EXPECT_EQ(duart_preset_low, 0xE8);  // presets survive
    EXPECT_EQ(sound_context.int_level, 0u);
}

TEST_F(SoundBus, RestoredStateIsCheckedBeforeUse) {
    audio_ring_push(1, 1);
    evol_control[2] = 0;  // as restored; the gain is not yet derived from it
    EXPECT_TRUE(sound_state_restored());
    EXPECT_EQ(audio_ring_count(), 0);
    EXPECT_EQ(evol_gain[2], 0.0);

    const struct {
        const char* what;
        void (*damage)();
    } cases[] = {
        {"clock far behind its frame", [] { sound_now = sound_frame_base - 100 * SOUND_FRAME; }},
        {"negative frame base",
         [] {
             sound_frame_base = -SOUND_FRAME;
             sound_now = sound_frame_base;
         }},
        {"tick far behind", [] { es5505_next_tick = sound_now - 100 * SOUND_FRAME; }},
        {"expiry far behind",
         [] {
             sound_reset_held = 0;
             duart_running = 1;
             duart_expiry = sound_now - (int64_t(1) << 40);
         }},
        {"expiry far ahead",
         [] {
             sound_reset_held = 0;
             duart_running = 1;
             duart_expiry = sound_now + 17 * SOUND_FRAME;
         }},
        {"phase not a number", [] { audio_phase = std::nan(""); }},
        {"phase negative", [] { audio_phase = -1e300; }},
        {"sample not finite", [] { audio_newest_left = INFINITY; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sound_reset();
        c.damage();
        EXPECT_FALSE(sound_state_restored());
    }
}
