#include "es5505_fixture.h"

using Es5505Registers = Es5505Test;

namespace {

using Field = uint64_t (*)(const Es5505Voice&);

struct VoiceRegisterCase {
    unsigned reg, data, lanes;
    Field field;
    uint64_t field_value;
    unsigned read_back;
};

uint64_t control(const Es5505Voice& v) { return v.control; }
uint64_t frequency(const Es5505Voice& v) { return v.frequency; }
uint64_t start(const Es5505Voice& v) { return v.start; }
uint64_t end(const Es5505Voice& v) { return v.end; }
uint64_t position(const Es5505Voice& v) { return v.position; }
uint64_t k1(const Es5505Voice& v) { return v.k1; }
uint64_t k2(const Es5505Voice& v) { return v.k2; }
uint64_t left_volume(const Es5505Voice& v) { return v.left_volume; }
uint64_t right_volume(const Es5505Voice& v) { return v.right_volume; }

constexpr unsigned BOTH = 0xFFFF, HIGH = 0xFF00, LOW = 0x00FF;

}  // namespace

TEST_F(Es5505Registers, VoicePageRegistersPlaceTheirBitFields) {
    const VoiceRegisterCase cases[] = {
        {0, 0xAB12, BOTH, control, 0xFB12, 0xFB12},    // H bits 0-3 -> bits 8-11, 12-15 forced
        {0, 0xAB12, LOW, control, 0xF012, 0xF012},     // the reset value 3 is replaced
        {1, 0x0400, BOTH, frequency, 0x800, 0x0400},   // one sample per tick
        {1, 0x1235, BOTH, frequency, 0x2468, 0x1234},  // bit 0 is not stored
        {1, 0xABCD, LOW, frequency, 0x198, 0x00CC},
        {1, 0xABCD, HIGH, frequency, 0x15600, 0xAB00},
        {2, 0x1FFF, BOTH, start, 0x7FFC0000, 0x1FFF},
        {2, 0xE0AB, BOTH, start, 0x02AC0000, 0x00AB},  // only 5 bits of the high byte
        {3, 0xFFFF, BOTH, start, 0x3FF80, 0xFFE0},     // low byte: only bits 5-7
        {4, 0x1FFF, BOTH, end, 0x7FFC0000, 0x1FFF},
        {5, 0x12E0, BOTH, end, 0x4B80, 0x12E0},
        {6, 0xFFFF, BOTH, k2, 0xFFF0, 0xFFF0},
        {7, 0x1234, BOTH, k1, 0x1230, 0x1230},
        {8, 0x1234, BOTH, left_volume, 0x12, 0x1200},
        {8, 0x1234, LOW, left_volume, 0x80, 0x8000},  // volumes take only the high byte
        {9, 0xFF00, HIGH, right_volume, 0xFF, 0xFF00},
        {10, 0x1FFF, BOTH, position, 0x7FFC0000, 0x1FFF},
        {11, 0xFFFF, BOTH, position, 0x3FFFC, 0xFFFF},  // all 8 low bits, unlike start and end
        {11, 0x0001, LOW, position, 0x4, 0x0001},
        {12, 0xFFFF, BOTH, control, 3, 0},
    };
    for (const VoiceRegisterCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "reg " << c.reg << " data " << std::hex << c.data << " lanes " << c.lanes);
        es5505_reset();
        write_reg(5, c.reg, c.data, c.lanes);
        EXPECT_EQ(c.field(es5505_voices[5]), c.field_value);
        EXPECT_EQ(read_reg(5, c.reg), c.read_back);
    }
}

TEST_F(Es5505Registers, FilterPagesReachTheFilterStateOfVoicePageMinus32) {
    write_reg(33, 1, 0x8001);  // O4 of voice 1 from the whole word, sign-extended
    EXPECT_EQ(es5505_voices[1].o4, -32767);
    EXPECT_EQ(read_reg(33, 1), 0x8001u);

    write_reg(33, 2, 0x0034, 0x00FF);  // the low byte alone
    EXPECT_EQ(es5505_voices[1].o3, 0x34);
    write_reg(33, 2, 0xFF00, 0xFF00);  // the high byte: (H, old low byte) sign-extended
    EXPECT_EQ(es5505_voices[1].o3, -204);

    const struct {
        unsigned reg;
        int32_t Es5505Voice::*field;
    } stages[] = {
        {3, &Es5505Voice::o3_prev}, {4, &Es5505Voice::o2}, {5, &Es5505Voice::o2_prev}, {6, &Es5505Voice::o1}};
    es5505_voices[1].control = 0;  // playing, so O1 reads back as stored
    for (const auto& s : stages) {
        write_reg(33, s.reg, 0x7FFE);
        EXPECT_EQ(es5505_voices[1].*s.field, 0x7FFE) << "reg " << s.reg;
        EXPECT_EQ(read_reg(33, s.reg), 0x7FFEu);
    }

    // Control is the same on both page ranges; registers 7-12 hold nothing on the filter pages.
    write_reg(33, 0, 0x0312);
    EXPECT_EQ(read_reg(1, 0), 0xF312u);
    write_reg(33, 8, 0x1234);
    EXPECT_EQ(es5505_voices[1].left_volume, 0x80u);
    for (unsigned reg = 7; reg <= 12; reg++) EXPECT_EQ(read_reg(33, reg), 0u) << "reg " << reg;
    EXPECT_EQ(es5505_voices[1].frequency, 0u);
}

TEST_F(Es5505Registers, StoppedVoiceShowsItsRawSampleInO1) {
    put_sample(0x100000 + 10, int16_t(0xFEDC));  // bank 1, sample 10
    put_sample(10, 0x1111);
    es5505_bank[4] = 1;
    es5505_voices[4].position = 10u << 11 | 0x3FF;
    EXPECT_EQ(read_reg(36, 6), 0xFEDCu);
    EXPECT_EQ(es5505_voices[4].o1, -292);

    es5505_voices[4].control = 0;  // playing: O1 is left alone
    es5505_voices[4].o1 = 77;
    EXPECT_EQ(read_reg(36, 6), 77u);
}

TEST_F(Es5505Registers, GlobalRegistersAndTheHighPages) {
    write_reg(0, 13, 0xFFFF);
    EXPECT_EQ(es5505_read(13), 0x1Fu);
    es5505_write(13, 0x0007, 0x00FF);
    es5505_write(13, 0xFF00, 0xFF00);  // high byte alone: ignored
    EXPECT_EQ(es5505_active_voices(), 8u);
    EXPECT_EQ(es5505_cycles_per_tick(), 128);

    es5505_write(15, 0xFFFF, 0xFFFF);
    EXPECT_EQ(es5505_read(15), 0x7Fu);

    // Pages 64-127: only register 8, bits 3-10 reading as 1; 13-15 stay global.
    write_reg(100, 8, 0xFFFF);
    EXPECT_EQ(es5505_page64_register, 0xF807u);
    EXPECT_EQ(read_reg(100, 8), 0xFFFFu);
    write_reg(64, 8, 0x0000);
    EXPECT_EQ(read_reg(64, 8), 0x07F8u);
    write_reg(64, 8, 0x0801, 0x00FF);  // low byte only: bits 0-2
    EXPECT_EQ(read_reg(64, 8), 0x07F9u);
    write_reg(64, 1, 0x0400);
    EXPECT_EQ(read_reg(64, 1), 0u);
    EXPECT_EQ(es5505_voices[0].frequency, 0u);
    EXPECT_EQ(read_reg(64, 13), 7u);

    es5505_irq_vector = 5;
    EXPECT_EQ(read_reg(64, 14), 5u);
    EXPECT_EQ(es5505_read(14), 0x80u);  // reading takes the latched voice
}
