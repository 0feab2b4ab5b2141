// The inline memory helpers of the generated code: RAM and ROM in place within their windows, the bus
// everywhere else, with the same results either way.
#include <functional>

#include "board_fixture.h"
#include "runtime/rc_memory.h"
#include "video/video_memory.h"

namespace {

class MemoryHelpersTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        for (size_t i = 0; i < PROGRAM_ROM_SIZE; ++i) program_rom[i] = uint8_t(i * 7 + 1);
        for (size_t i = 0; i < MAIN_RAM_SIZE; ++i) main_ram[i] = uint8_t(i * 13 + 5);
        for (size_t i = 0; i < PALETTE_RAM_SIZE; ++i) palette_ram[i] = uint8_t(i * 3 + 2);
    }
};

TEST_F(MemoryHelpersTest, ReadsAtTheWindowEdges) {
    struct Case {
        const char* what;
        uint32_t value;
        uint32_t expected;
    };
    const uint8_t rom_last = program_rom[PROGRAM_ROM_SIZE - 1];
    const Case cases[] = {
        {"word at RAM offset 0x1FFFF: the last byte, then offset 0 of the mirror", rc_read16(0x41FFFF),
         uint32_t(main_ram[0x1FFFF]) << 8 | main_ram[0]},
        {"word at the ROM's last byte: then 0xFF from unmapped 0x200000", rc_read16(0x1FFFFF),
         uint32_t(rom_last) << 8 | 0xFF},
        {"high byte 0xFF ignored in RAM", rc_read32(0xFF400010), get_long(main_ram, 0x10)},
        {"high bits ignored in ROM", rc_read8(0x01000003), program_rom[3]},
        {"long at RAM offset 0x1FFFD: wraps through the bus", rc_read32(0x43FFFD),
         uint32_t(get_word(main_ram, 0x1FFFD)) << 16 | main_ram[0x1FFFF] << 8 | palette_ram[0]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value, c.expected);
    }
}

TEST_F(MemoryHelpersTest, FastPathsAgreeWithTheBus) {
    const uint32_t addresses[] = {0x000000, 0x000001,   0x000003,   0x1FFFFB,  0x1FFFFC, 0x1FFFFD,
                                  0x1FFFFE, 0x1FFFFF,   0x3FFFFF,   0x400000,  0x41FFFB, 0x41FFFC,
                                  0x41FFFD, 0x41FFFE,   0x41FFFF,   0x420000,  0x43FFFC, 0x43FFFE,
                                  0x43FFFF, 0xFF41FFFE, 0x80000000, 0x7F1FFFFE};
    for (uint32_t a : addresses) {
        SCOPED_TRACE(a);
        const uint32_t bus_address = a & 0xFFFFFF;
        EXPECT_EQ(rc_read8(a), main_bus_read8(bus_address));
        EXPECT_EQ(rc_read16(a), main_bus_read16(bus_address));
        EXPECT_EQ(rc_read32(a), main_bus_read32(bus_address));
    }
}

TEST_F(MemoryHelpersTest, Writes) {
    struct Case {
        const char* what;
        std::function<void()> write;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"word at RAM offset 0x1FFFF wraps to offset 0", [] { rc_write16(0x41FFFF, 0xAABB); },
         [] {
             EXPECT_EQ(main_ram[0x1FFFF], 0xAA);
             EXPECT_EQ(main_ram[0], 0xBB);
         }},
        {"ROM is never written", [] { rc_write32(0x000010, 0x12345678); },
         [] { EXPECT_EQ(program_rom[0x10], uint8_t(0x10 * 7 + 1)); }},
        {"long at RAM offset 0x1FFFE, high bits set: two words, the second in the mirror's start",
         [] { rc_write32(0xFF41FFFE, 0x11223344); },
         [] {
             EXPECT_EQ(get_word(main_ram, 0x1FFFE), 0x1122u);
             EXPECT_EQ(get_word(main_ram, 0), 0x3344u);
         }},
        {"byte past RAM's window reaches the palette", [] { rc_write8(0x440001, 0x99); },
         [] { EXPECT_EQ(palette_ram[1], 0x99); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.write();
        c.check();
    }
}

}  // namespace
