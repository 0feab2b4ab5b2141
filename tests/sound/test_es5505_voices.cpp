#include "es5505_fixture.h"

using Es5505Voices = Es5505Test;

namespace {

constexpr uint64_t SAMPLE = 1u << ES5505_FRACTION_BITS;  // one sample step of a position
constexpr uint32_t K_FULL = 0xFFF0;                      // filter coefficient 4095 of 4096

}  // namespace

TEST_F(Es5505Voices, VolumeTableIsAFourBitMantissaWithAFourBitExponent) {
    const struct {
        int index;
        int32_t value;
    } cases[] = {{0x00, 0},    {0x0F, 0},    {0x10, 1},      {0x11, 1},     {0x20, 2},
                 {0x80, 0x80}, {0x8F, 0xF8}, {0xF0, 0x4000}, {0xFF, 0x7C00}};
    for (const auto& c : cases) EXPECT_EQ(es5505_volume_table[c.index], c.value) << "index " << c.index;
}

// The first filter stage at coefficient 4095 passes x as x - 1 (x > 0) or x + 1 (x < 0): enough to
// see the interpolated input after one tick.
TEST_F(Es5505Voices, InterpolatesBetweenNeighbouringSamplesInTheVoicesBank) {
    const struct {
        const char* what;
        uint16_t bank;
        uint64_t position;
        uint32_t first_index, second_index;
        int16_t first, second;
        int32_t o1;
    } cases[] = {
        {"on a sample", 0, 3 * SAMPLE, 3, 4, 1200, -5000, 1199},
        {"half way", 0, 3 * SAMPLE + 1024, 3, 4, 1000, 2000, 1499},
        {"rounds down, stage truncates to zero", 0, 3 * SAMPLE + 1024, 3, 4, -1000, -3001, -2000},
        {"a quarter of the way", 0, 7 * SAMPLE + 512, 7, 8, 1000, -1000, 499},
        {"bank 2", 2, 3 * SAMPLE, 0x200003, 0x200004, 600, 0, 599},
        // The second sample's bank is ORed in, so at the bank's last sample it wraps within the bank.
        {"bank 1, last sample", 1, 0xFFFFF * SAMPLE + 1024, 0x1FFFFF, 0x100000, 1000, 2000, 1499},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        put_sample(c.first_index, c.first);
        put_sample(c.second_index, c.second);
        es5505_bank[0] = c.bank;
        play(0, c.position, 0).k1 = K_FULL;
        es5505_tick();
        EXPECT_EQ(es5505_voices[0].o1, c.o1);
    }
}

TEST_F(Es5505Voices, PositionStepsByTheFrequency) {
    Es5505Voice& v = play(0, 5 * SAMPLE, 0);
    es5505_write(1, 0x0400, 0xFFFF);  // register 1 of page 0: one sample per tick
    EXPECT_EQ(v.frequency, SAMPLE);
    for (int i = 0; i < 3; i++) es5505_tick();
    EXPECT_EQ(v.position, 8 * SAMPLE);

    Es5505Voice& back = play(1, 5 * SAMPLE, 0x300);
    back.control = ES5505_BACKWARDS;
    es5505_tick();
    EXPECT_EQ(back.position, 5 * SAMPLE - 0x300);

    Es5505Voice& stopped = play(2, 5 * SAMPLE, SAMPLE);
    stopped.control = ES5505_STOP1;
    es5505_tick();
    EXPECT_EQ(stopped.position, 5 * SAMPLE);

    // A voice at or above the active count does not run.
    stopped.control = 0;
    es5505_write(13, 1, 0x00FF);  // two active voices
    es5505_tick();
    EXPECT_EQ(v.position, 11 * SAMPLE);
    EXPECT_EQ(back.position, 5 * SAMPLE - 3 * 0x300);
    EXPECT_EQ(stopped.position, 5 * SAMPLE);
}

TEST_F(Es5505Voices, EndOfSampleByLoopMode) {
    // Start sample 10, end sample 20, two samples a tick.
    const struct {
        const char* what;
        uint32_t control;
        uint64_t position;
        uint64_t new_position;
        uint32_t new_control;
    } cases[] = {
        {"forward, before the end", ES5505_LOOP, 17 * SAMPLE, 19 * SAMPLE, ES5505_LOOP},
        {"forward, landing on the end", ES5505_LOOP, 18 * SAMPLE, 20 * SAMPLE, ES5505_LOOP},
        {"forward loop", ES5505_LOOP, 19 * SAMPLE, 11 * SAMPLE, ES5505_LOOP},
        {"backward loop", ES5505_LOOP | ES5505_BACKWARDS, 11 * SAMPLE, 19 * SAMPLE,
         ES5505_LOOP | ES5505_BACKWARDS},
        {"bidirectional at the end", ES5505_LOOP | ES5505_BIDIRECTIONAL, 19 * SAMPLE, 19 * SAMPLE,
         ES5505_LOOP | ES5505_BIDIRECTIONAL | ES5505_BACKWARDS},
        {"bidirectional at the start", ES5505_LOOP | ES5505_BIDIRECTIONAL | ES5505_BACKWARDS, 11 * SAMPLE,
         11 * SAMPLE, ES5505_LOOP | ES5505_BIDIRECTIONAL},
        {"one-shot stops past the end", 0, 19 * SAMPLE, 21 * SAMPLE, ES5505_STOP0},
        {"bidirectional without loop is one-shot", ES5505_BIDIRECTIONAL, 19 * SAMPLE, 21 * SAMPLE,
         ES5505_BIDIRECTIONAL | ES5505_STOP0},
        {"one-shot backwards stops before the start", ES5505_BACKWARDS, 11 * SAMPLE, 9 * SAMPLE,
         ES5505_BACKWARDS | ES5505_STOP0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Es5505Voice& v = play(0, c.position, 2 * SAMPLE);
        v.start = 10 * SAMPLE;
        v.end = 20 * SAMPLE;
        v.control = c.control;
        es5505_tick();
        EXPECT_EQ(v.position, c.new_position);
        EXPECT_EQ(v.control, c.new_control);
    }
}

TEST_F(Es5505Voices, BackwardsBelowZeroWrapsWithoutReachingTheStart) {
    Es5505Voice& v = play(0, SAMPLE, 2 * SAMPLE);
    v.control = ES5505_BACKWARDS | ES5505_IRQ_ENABLE;
    es5505_tick();
    EXPECT_EQ(v.position, 0x7FFFF800u);
    EXPECT_EQ(v.control, ES5505_BACKWARDS | ES5505_IRQ_ENABLE);
    EXPECT_EQ(es5505_irq_vector, ES5505_NO_IRQ);
}

TEST_F(Es5505Voices, EndOfSampleInterruptLatchesTheLowestVoiceUntilRead) {
    for (unsigned index : {6u, 3u}) {
        Es5505Voice& v = play(index, 19 * SAMPLE, 2 * SAMPLE);
        v.end = 20 * SAMPLE;
        v.control = ES5505_IRQ_ENABLE;
    }
    es5505_tick();
    EXPECT_EQ(es5505_read(14), 3u);
    EXPECT_EQ(es5505_voices[3].control, ES5505_IRQ_ENABLE | ES5505_STOP0);  // latched: pending cleared
    EXPECT_EQ(es5505_voices[6].control, ES5505_IRQ_ENABLE | ES5505_STOP0 | ES5505_IRQ_PENDING);
    EXPECT_EQ(es5505_read(14), 0x80u);

    // Voice 6 is stopped by now, yet its pending interrupt is still latched.
    es5505_tick();
    EXPECT_EQ(es5505_irq_vector, 6u);
    EXPECT_EQ(es5505_voices[6].control, ES5505_IRQ_ENABLE | ES5505_STOP0);

    // Without interrupt enable nothing is flagged.
    Es5505Voice& quiet = play(1, 19 * SAMPLE, 2 * SAMPLE);
    quiet.end = 20 * SAMPLE;
    es5505_read(14);
    es5505_tick();
    EXPECT_EQ(es5505_irq_vector, ES5505_NO_IRQ);
    EXPECT_EQ(quiet.control, uint32_t(ES5505_STOP0));
}

TEST_F(Es5505Voices, FilterStagesByMode) {
    // k1 = 2048 (half), k2 = 1024 (quarter); one tick of a constant input.
    const struct {
        unsigned mode;
        int16_t x;
        int32_t o1, o2, o3, o4;  // before
        int32_t new_o1, new_o2, new_o3, new_o4;
    } cases[] = {
        {3, 4096, 0, 100, 200, 300, 2048, 1074, 637, 384},    // four low passes
        {2, 4096, 0, 100, 200, 300, 2048, 1074, 418, 329},    // stages 3 and 4 on k2
        {1, 4096, 0, 100, 200, 300, 2048, 1074, 637, 624},    // high pass last
        {0, 4096, 0, 100, 200, 300, 2048, 1074, 1099, 1086},  // two high passes
        {3, -4097, 0, 0, 0, 0, -2048, -1024, -512, -128},     // divisions truncate toward zero
        {0, 0, 0, 0, -203, -301, 0, 0, -126, -110},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " x " << c.x);
        put_sample(0, c.x);
        Es5505Voice& v = play(0, 0, 0);
        v.control = c.mode << 10;
        v.k1 = 0x8000;
        v.k2 = 0x4000;
        v.o1 = c.o1;
        v.o2 = c.o2;
        v.o2_prev = 9999;
        v.o3 = c.o3;
        v.o3_prev = 9999;
        v.o4 = c.o4;
        es5505_tick();
        EXPECT_EQ(v.o1, c.new_o1);
        EXPECT_EQ(v.o2, c.new_o2);
        EXPECT_EQ(v.o2_prev, c.o2);
        EXPECT_EQ(v.o3, c.new_o3);
        EXPECT_EQ(v.o3_prev, c.o3);
        EXPECT_EQ(v.o4, c.new_o4);
    }
}
