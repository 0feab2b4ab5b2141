#include <gtest/gtest.h>

#include "sound/electronic_volume.h"
#include "sound/es5510_host.h"

namespace {

void write_bytes(unsigned first, std::initializer_list<unsigned> bytes) {
    for (unsigned b : bytes) es5510_write(first++, b);
}

}  // namespace

TEST(Es5510Host, RegistersReadBackWhatWasWritten) {
    es5510_reset();
    write_bytes(0, {0x12, 0x34, 0x56});                    // GPR data
    write_bytes(3, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06});  // instruction word, top byte first
    write_bytes(12, {0xAA, 0xBB, 0xCC});                   // B
    write_bytes(15, {0xDD, 0xEE, 0xF0});                   // A
    EXPECT_EQ(es5510_gpr_data, 0x123456u);
    EXPECT_EQ(es5510_instruction, 0x010203040506u);
    EXPECT_EQ(es5510_reg_b, 0xAABBCCu);

    const struct {
        unsigned r, value;
    } reads[] = {
        {0, 0xFF12},  {1, 0xFF34},    {2, 0xFF56},    {3, 0xFF01},  {5, 0xFF03},  {8, 0xFF06},
        {11, 0xFF00}, {12, 0xFFAA},   {13, 0xFFBB},   {14, 0xFFFF},  // B's low byte is not readable
        {15, 0xFFDD}, {16, 0xFFEE},   {17, 0xFFF0},   {18, 0xFF00}, {20, 0xFF00}, {22, 0xFF27},
        {24, 0xFF00}, {0x80, 0xFF00}, {0xFF, 0xFF00},
    };
    for (const auto& c : reads) EXPECT_EQ(es5510_read(c.r), c.value) << "r " << c.r;
}

TEST(Es5510Host, StoresTransferThroughTheDataRegisters) {
    es5510_reset();
    write_bytes(0, {0x12, 0x34, 0x56});
    write_bytes(3, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06});
    es5510_write(0xE0, 159);  // both stores
    es5510_write(0xE0, 170);  // GPR only: past the 160 instruction words
    es5510_write(0xE0, 192);  // past both: nothing
    write_bytes(0, {0x65, 0x43, 0x21});
    es5510_write(0xA0, 5);  // GPR store
    write_bytes(3, {0, 0, 0, 0, 0, 0x77});
    es5510_write(0xC0, 6);    // instruction store
    es5510_write(0xC0, 160);  // out of range: nothing
    EXPECT_EQ(es5510_gpr_store[159], 0x123456u);
    EXPECT_EQ(es5510_instruction_store[159], 0x010203040506u);
    EXPECT_EQ(es5510_gpr_store[170], 0x123456u);
    EXPECT_EQ(es5510_gpr_store[5], 0x654321u);
    EXPECT_EQ(es5510_gpr_store[6], 0u);
    EXPECT_EQ(es5510_instruction_store[6], 0x77u);
    EXPECT_EQ(es5510_instruction_store[5], 0u);

    es5510_write(0x80, 159);  // load both
    EXPECT_EQ(es5510_gpr_data, 0x123456u);
    EXPECT_EQ(es5510_instruction, 0x010203040506u);
    es5510_write(0x80, 5);
    EXPECT_EQ(es5510_gpr_data, 0x654321u);
    EXPECT_EQ(es5510_instruction, 0u);
    es5510_write(0x80, 170);  // GPR only
    EXPECT_EQ(es5510_gpr_data, 0x123456u);
    EXPECT_EQ(es5510_instruction, 0u);
    es5510_write(0x80, 200);  // nothing
    EXPECT_EQ(es5510_gpr_data, 0x123456u);
}

TEST(Es5510Host, FlagsAndRegisterC) {
    es5510_reset();
    es5510_reg_c = 0x123456;  // only the chip's program would set C
    EXPECT_EQ(es5510_read(9), 0xFF12u);
    EXPECT_EQ(es5510_read(10), 0xFF34u);
    es5510_write(15, 0x11);  // flag clear: C stays
    EXPECT_EQ(es5510_reg_c, 0x123456u);
    es5510_write(20, 0xFF);
    EXPECT_EQ(es5510_clear_c_flag, 0x80);
    es5510_write(16, 0x22);  // only register A's top byte clears C
    EXPECT_EQ(es5510_reg_c, 0x123456u);
    es5510_write(15, 0x11);
    EXPECT_EQ(es5510_reg_c, 0u);

    es5510_flag_byte = 0x06;
    es5510_write(18, 0xFF);  // bit 0 from the write, bit 2 kept
    EXPECT_EQ(es5510_flag_byte, 0x05);
    es5510_write(24, 0x9A);
    EXPECT_EQ(es5510_byte, 0x9A);
    es5510_write(9, 0x55);  // read-only and unused registers take nothing
    es5510_write(22, 0x55);
    EXPECT_EQ(es5510_read(22), 0xFF27u);
    EXPECT_EQ(es5510_reg_c, 0u);
}

// gain = floor(100 x 10^(dB/20) + 0.5) / 32: 0 dB 3.125; level steps are 0.5 dB below 63;
// control bit 2 switches the channel on, bit 3 forces -32 dB, bit 4 forces 0 dB.
TEST(ElectronicVolume, GainFromControlAndLevel) {
    const struct {
        unsigned select_and_control, level;
        double gain;
    } cases[] = {
        {0x06, 63, 3.125},    // 100
        {0x06, 62, 2.9375},   // -0.5 dB: 94.4
        {0x06, 53, 1.75},     // -5 dB: 56.2
        {0x06, 43, 1.0},      // -10 dB: 31.6
        {0x06, 23, 0.3125},   // -20 dB: 10
        {0x06, 0, 0.09375},   // -31.5 dB: 2.66
        {0x0E, 43, 0.09375},  // -32 dB forced: 2.51
        {0x1E, 0, 3.125},     // 0 dB forced, over bit 3 and the level
        {0x1A, 63, 0.0},      // off
    };
    for (const auto& c : cases) {
        evol_reset();
        evol_write(0, c.select_and_control);
        evol_write(2, c.level);
        EXPECT_EQ(evol_gain[2], c.gain) << "control " << c.select_and_control << " level " << c.level;
        EXPECT_EQ(evol_gain[0], 3.125);
    }

    // Select and control come from one write; the level goes to the selected channel.
    evol_reset();
    evol_write(0, 0xFF);
    EXPECT_EQ(evol_select, 3);
    EXPECT_EQ(evol_control[3], 0x1F);
    evol_write(2, 0xFF);
    EXPECT_EQ(evol_level[3], 0x3F);
    EXPECT_EQ(evol_level[2], 63);
}
