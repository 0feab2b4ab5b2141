// The main CPU's memory map through the six bus accessors: decoding, splitting, mirrors, open bus,
// latch lanes, inputs, EEPROM pins and the sound board's synchronisation.
#include <functional>

#include "board_fixture.h"
#include "bus/io_ports.h"
#include "bus/main_bus.h"
#include "eeprom/eeprom.h"
#include "runtime/rc_runtime.h"
#include "sound/shared_ram.h"
#include "sound/sound_scheduler.h"
#include "video/video_memory.h"

namespace {

enum class Size { Byte, Word, Long };

uint32_t bus_read(Size size, uint32_t address) {
    switch (size) {
        case Size::Byte: return main_bus_read8(address);
        case Size::Word: return main_bus_read16(address);
        default: return main_bus_read32(address);
    }
}

void bus_write(Size size, uint32_t address, uint32_t value) {
    switch (size) {
        case Size::Byte: main_bus_write8(address, value); break;
        case Size::Word: main_bus_write16(address, value); break;
        default: main_bus_write32(address, value); break;
    }
}

struct Memory {
    uint8_t* bytes;
    size_t size;
};

// Every memory the bus maps, with its first byte tagged `tag` and its last `tag + 1`.
void tag_memories() {
    const Memory memories[] = {{program_rom, PROGRAM_ROM_SIZE},     {main_ram, MAIN_RAM_SIZE},
                               {palette_ram, PALETTE_RAM_SIZE},     {sprite_ram, SPRITE_RAM_SIZE},
                               {playfield_ram, PLAYFIELD_RAM_SIZE}, {text_ram, TEXT_RAM_SIZE},
                               {char_ram, CHAR_RAM_SIZE},           {line_ram, LINE_RAM_SIZE},
                               {pivot_ram, PIVOT_RAM_SIZE},         {shared_ram, SHARED_RAM_SIZE}};
    uint8_t tag = 0x10;
    for (const Memory& m : memories) {
        for (size_t i = 0; i < 4; ++i) {
            m.bytes[i] = uint8_t(tag + i * 2);
            m.bytes[m.size - 1 - i] = uint8_t(tag + 1 + i * 2);
        }
        tag = uint8_t(tag + 0x10);
    }
}

class MainBusTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        tag_memories();
    }
};

struct ReadCase {
    const char* what;
    Size size;
    uint32_t address;
    uint32_t expected;
};

TEST_F(MainBusTest, ReadsDecodeSplitAndMirror) {
    // Tags: ROM 0x1x, RAM 0x2x, palette 0x3x, sprite 0x4x, playfield 0x5x, text 0x6x, char 0x7x,
    // line 0x8x, pivot 0x9x, shared 0xAx; first bytes tag, tag+2, tag+4, tag+6; last byte tag+1, the
    // one before it tag+3.
    const ReadCase cases[] = {
        {"ROM long", Size::Long, 0x000000, 0x10121416},
        {"odd ROM word: two bytes", Size::Word, 0x000001, 0x1214},
        {"unaligned ROM long: two words", Size::Long, 0x000001, 0x12141600},
        {"word at the ROM's last byte: 0xFF from past its end", Size::Word, 0x1FFFFF, 0x11FF},
        {"long across the ROM's end", Size::Long, 0x1FFFFE, 0x1311FFFF},
        {"RAM", Size::Long, 0x400000, 0x20222426},
        {"RAM mirror", Size::Long, 0x420000, 0x20222426},
        {"RAM's last byte in the mirror", Size::Byte, 0x43FFFF, 0x21},
        {"word at RAM offset 0x1FFFF wraps to offset 0", Size::Word, 0x41FFFF, 0x2120},
        {"long across the RAM window's end: RAM word, then palette word", Size::Long, 0x43FFFE, 0x23213032},
        {"palette's last long", Size::Long, 0x447FFC, 0x37353331},
        {"past the palette", Size::Long, 0x448000, 0xFFFFFFFF},
        {"sprite RAM's last byte", Size::Byte, 0x60FFFF, 0x41},
        {"playfield RAM", Size::Byte, 0x610000, 0x50},
        {"playfield RAM's last byte", Size::Byte, 0x61BFFF, 0x51},
        {"text RAM", Size::Byte, 0x61C000, 0x60},
        {"text RAM's last byte", Size::Byte, 0x61DFFF, 0x61},
        {"character RAM", Size::Byte, 0x61E000, 0x70},
        {"character RAM's last byte", Size::Byte, 0x61FFFF, 0x71},
        {"line RAM", Size::Byte, 0x620000, 0x80},
        {"pivot RAM", Size::Byte, 0x630000, 0x90},
        {"pivot RAM's last long", Size::Long, 0x63FFFC, 0x97959391},
        {"shared RAM", Size::Long, 0xC00000, 0xA0A2A4A6},
        {"past shared RAM", Size::Byte, 0xC00800, 0xFF},
        {"control latch is write-only", Size::Long, 0x4C0000, 0xFFFFFFFF},
        {"video registers are write-only", Size::Long, 0x660000, 0xFFFFFFFF},
        {"unmapped", Size::Word, 0x800000, 0xFFFF},
        {"address bits 24-31 ignored", Size::Long, 0xFF400000, 0x20222426},
        {"odd word at the top of the map wraps to 0", Size::Word, 0xFFFFFF, 0xFF10},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(bus_read(c.size, c.address), c.expected);
    }
}

struct WriteCase {
    const char* what;
    Size size;
    uint32_t address;
    uint32_t value;
    std::function<void()> check;
};

TEST_F(MainBusTest, WritesReachTheirLanesOnly) {
    const WriteCase cases[] = {
        {"ROM ignores writes", Size::Long, 0x000000, 0xDEADBEEF,
         [] { EXPECT_EQ(get_long(program_rom, 0), 0x10121416u); }},
        {"RAM mirror", Size::Word, 0x420002, 0xBEEF, [] { EXPECT_EQ(get_long(main_ram, 0), 0x2022BEEFu); }},
        {"odd word at RAM offset 0x1FFFF wraps", Size::Word, 0x41FFFF, 0xAABB,
         [] {
             EXPECT_EQ(main_ram[0x1FFFF], 0xAA);
             EXPECT_EQ(main_ram[0], 0xBB);
         }},
        {"unaligned long across RAM's window into the palette", Size::Long, 0x43FFFE, 0x11223344,
         [] {
             EXPECT_EQ(get_word(main_ram, 0x1FFFE), 0x1122u);
             EXPECT_EQ(get_long(palette_ram, 0), 0x33443436u);
         }},
        {"pivot RAM byte", Size::Byte, 0x63FFFE, 0x5A,
         [] { EXPECT_EQ(pivot_ram[PIVOT_RAM_SIZE - 2], 0x5A); }},
        {"word to 0x4A0004 sets the low latch", Size::Word, 0x4A0004, 0x1234,
         [] { EXPECT_EQ(io_latch_lo, 0x1234); }},
        {"word to 0x4A0006 leaves it", Size::Word, 0x4A0006, 0x1234, [] { EXPECT_EQ(io_latch_lo, 0); }},
        {"byte to 0x4A0004 stores the whole high word", Size::Byte, 0x4A0004, 0x56,
         [] { EXPECT_EQ(io_latch_lo, 0x5600); }},
        {"byte to 0x4A0005 is ignored", Size::Byte, 0x4A0005, 0x56, [] { EXPECT_EQ(io_latch_lo, 0); }},
        {"long to 0x4A0014 sets the high latch", Size::Long, 0x4A0014, 0xABCD1234,
         [] {
             EXPECT_EQ(io_latch_hi, 0xABCD);
             EXPECT_EQ(main_bus_read32(0x4A0014), 0xABCDFFFFu);
         }},
        {"control latch, one lane", Size::Byte, 0x4C0001, 0x5A,
         [] { EXPECT_EQ(control_latch, 0x005A0000u); }},
        {"control latch, whole", Size::Long, 0x4C0000, 0x89ABCDEF,
         [] { EXPECT_EQ(control_latch, 0x89ABCDEFu); }},
        {"video register word", Size::Word, 0x660002, 0x1234, [] { EXPECT_EQ(video_regs[1], 0x1234); }},
        {"video register low byte", Size::Byte, 0x660003, 0x56, [] { EXPECT_EQ(video_regs[1], 0x0056); }},
        {"video registers 14 and 15", Size::Long, 0x66001C, 0xAAAA5555,
         [] {
             EXPECT_EQ(video_regs[14], 0xAAAA);
             EXPECT_EQ(video_regs[15], 0x5555);
         }},
        {"past the video registers", Size::Long, 0x660020, 0xFFFFFFFF,
         [] {
             for (uint16_t reg : video_regs) EXPECT_EQ(reg, 0);
         }},
        {"shared RAM", Size::Byte, 0xC007FF, 0x77, [] { EXPECT_EQ(shared_ram[SHARED_RAM_SIZE - 1], 0x77); }},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        reset_board();
        tag_memories();
        bus_write(c.size, c.address, c.value);
        c.check();
    }
}

struct InputCase {
    const char* what;
    uint16_t player1, player2;
    uint32_t address;
    uint32_t expected;
};

TEST_F(MainBusTest, InputsReadActiveLow) {
    const InputCase cases[] = {
        {"nothing held", 0, 0, 0x4A0000, 0xFFFFFFFF},
        {"P1 up, A, coin, test; P2 start, right: system byte, buttons",
         INPUT_UP | INPUT_BUTTON_A | INPUT_COIN | INPUT_TEST, INPUT_START | INPUT_RIGHT, 0x4A0000,
         0xEDEDDFFE},
        {"the same: directions", INPUT_UP | INPUT_BUTTON_A | INPUT_COIN | INPUT_TEST,
         INPUT_START | INPUT_RIGHT, 0x4A0004, 0x0000FF7E},
        {"P2 coin and test, service of either", INPUT_SERVICE, INPUT_COIN | INPUT_TEST, 0x4A0000, 0xDDDDFDFF},
        {"P2 buttons, P1 start, wired extras", INPUT_START | INPUT_EXTRA_1,
         INPUT_BUTTON_A | INPUT_BUTTON_B | INPUT_EXTRA_2 | INPUT_EXTRA_3, 0x4A0000, 0xFFFFEE4B},
        {"P1 down and left, P2 up, down, left", INPUT_DOWN | INPUT_LEFT, INPUT_UP | INPUT_DOWN | INPUT_LEFT,
         0x4A0004, 0x0000FF89},
        {"byte 0x4A0001 repeats byte 0x4A0000", INPUT_COIN, 0, 0x4A0001, 0xEF},
        {"0x4A0008 and 0x4A000C", INPUT_UP, 0, 0x4A0008, 0xFFFF0000},
        {"0x4A000C", 0, 0, 0x4A000C, 0xFFFF0000},
        {"0x4A0010", INPUT_UP, 0, 0x4A0010, 0xFFFFFFFF},
        {"0x4A0014 with the latch clear", 0, 0, 0x4A0014, 0x0000FFFF},
        {"0x4A001C", 0, 0, 0x4A001C, 0xFFFFFFFF},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.what);
        input_words[0] = c.player1;
        input_words[1] = c.player2;
        const Size size = (c.address & 1) ? Size::Byte : Size::Long;
        EXPECT_EQ(bus_read(size, c.address), c.expected);
    }
}

// One write of the pin byte at 0x4A0013: chip select bit 4, clock bit 3, data in bit 2.
void eeprom_pins_byte(int cs, int clk, int di) {
    main_bus_write8(0x4A0013, uint32_t(cs << 4 | clk << 3 | di << 2));
}

void eeprom_send_bit(int bit) {
    eeprom_pins_byte(1, 0, bit);
    eeprom_pins_byte(1, 1, bit);
}

TEST_F(MainBusTest, EepromReadThroughThePins) {
    eeprom_words[3] = 0xA5C3;
    main_bus_write8(0x4A0012, 0x10);  // chip select in the wrong byte: nothing happens
    EXPECT_EQ(ee_cs, 0);

    eeprom_pins_byte(1, 0, 0);
    for (int bit : {1, 1, 0, 0, 0, 0, 0, 1, 1}) eeprom_send_bit(bit);  // start, READ, address 3
    uint32_t word = 0;
    for (int i = 0; i < 16; ++i) {
        eeprom_pins_byte(1, 0, 0);
        eeprom_pins_byte(1, 1, 0);
        const uint32_t high = main_bus_read8(0x4A0000);
        ASSERT_EQ(main_bus_read8(0x4A0001), high);
        word = word << 1 | (high & 1);
    }
    EXPECT_EQ(word, 0xA5C3u);
    eeprom_pins_byte(0, 0, 0);
    EXPECT_EQ(main_bus_read8(0x4A0000) & 1, 1u);  // deselected: data out idles high
}

TEST_F(MainBusTest, SharedRamCatchesTheSoundBoardUp) {
    rc_cycles = 100000;
    main_bus_read8(0xC00001);
    EXPECT_EQ(sound_now, 95238);  // 100000 x 258519 / 271445, truncated; the held CPU runs nothing
}

TEST_F(MainBusTest, SoundResetLines) {
    struct ResetCase {
        const char* what;
        Size size;
        uint32_t address;
        int32_t held_after;
    };
    const ResetCase cases[] = {
        {"0xC80000 releases", Size::Long, 0xC80000, 0},
        {"0xC80100 holds, from its last byte", Size::Byte, 0xC80103, 1},
        {"0xC80002 releases", Size::Word, 0xC80002, 0},
        {"0xC80104 is not a reset line", Size::Long, 0xC80104, 0},
        {"0xC80102 holds", Size::Word, 0xC80102, 1},
        {"0xC80004 is not a reset line", Size::Long, 0xC80004, 1},
    };
    for (const ResetCase& c : cases) {
        SCOPED_TRACE(c.what);
        bus_write(c.size, c.address, 0);
        EXPECT_EQ(sound_reset_held, c.held_after);
    }
}

}  // namespace
