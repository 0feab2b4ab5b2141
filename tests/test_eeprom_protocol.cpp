// The EEPROM's serial protocol, driven through its pins the way the game drives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "eeprom/eeprom.h"

namespace {

// Opcodes and the address bits that extend opcode 00.
constexpr int OP_EXT = 0, OP_WRITE = 1, OP_READ = 2, OP_ERASE = 3;
constexpr int EXT_EWDS = 0x00, EXT_WRAL = 0x10, EXT_ERAL = 0x20, EXT_EWEN = 0x30;

void select() { eeprom_pins(0, 1, 0); }
void deselect() { eeprom_pins(0, 0, 0); }

// One clock pulse with data in at `di`; the rising edge comes with the second write.
void clock(int di) {
    eeprom_pins(di, 1, 0);
    eeprom_pins(di, 1, 1);
}

void send(uint32_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) clock((value >> i) & 1);
}

// Selects the chip and sends the start bit, two opcode bits and six address bits.
void command(int opcode, int address) {
    select();
    clock(1);
    send(static_cast<uint32_t>(opcode << 6 | address), 8);
}

void run(int opcode, int address) {
    command(opcode, address);
    deselect();
}
void ewen() { run(OP_EXT, EXT_EWEN); }
void ewds() { run(OP_EXT, EXT_EWDS); }
void erase(int address) { run(OP_ERASE, address); }
void eral() { run(OP_EXT, EXT_ERAL); }
void write(int address, uint16_t value) {
    command(OP_WRITE, address);
    send(value, 16);
    deselect();
}
void wral(uint16_t value) {
    command(OP_EXT, EXT_WRAL);
    send(value, 16);
    deselect();
}

// The data-out line right after the READ command, then after each of `clocks` clocks.
std::vector<int> read_out(int address, int clocks) {
    command(OP_READ, address);
    std::vector<int> line = {eeprom_data_out()};
    for (int i = 0; i < clocks; ++i) {
        clock(0);
        line.push_back(eeprom_data_out());
    }
    deselect();
    return line;
}

uint16_t read_word(int address) {
    const std::vector<int> line = read_out(address, 16);
    uint16_t word = 0;
    for (int i = 1; i <= 16; ++i) word = static_cast<uint16_t>(word << 1 | line[i]);
    return word;
}

std::vector<uint16_t> words() { return {std::begin(eeprom_words), std::end(eeprom_words)}; }

std::vector<uint16_t> pattern() {
    std::vector<uint16_t> w(EEPROM_WORD_COUNT);
    for (int i = 0; i < EEPROM_WORD_COUNT; ++i) w[i] = static_cast<uint16_t>(0x8F0F + i * 0x0101);
    return w;
}

class Eeprom : public ::testing::Test {
protected:
    void SetUp() override {
        eeprom_reset();
        ee_count = ee_shift = ee_addr = ee_mode = 0;
        ee_out = 0;
        const std::vector<uint16_t> w = pattern();
        std::copy(w.begin(), w.end(), eeprom_words);
    }
};

}  // namespace

TEST_F(Eeprom, ReadShowsDummyZeroThenTheWordHighBitFirstThenOnes) {
    ewen();
    write(5, 0xA5C3);
    const std::vector<int> expected = {0, 1, 0, 1, 0, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1,
                                       1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(read_out(5, 36), expected);  // a read never moves on to word 6
    EXPECT_EQ(read_word(6), pattern()[6]);
    EXPECT_EQ(read_word(0), pattern()[0]);
    EXPECT_EQ(read_word(63), pattern()[63]);
}

TEST_F(Eeprom, WritingCommandsOnlyActAfterEwen) {
    struct Case {
        const char* what;
        bool enable;
        std::function<void()> act;
        std::function<void(std::vector<uint16_t>&)> expect;  // applied to the starting pattern
    };
    const auto fill = [](uint16_t value) {
        return [=](std::vector<uint16_t>& w) { std::fill(w.begin(), w.end(), value); };
    };
    const auto none = [](std::vector<uint16_t>&) {};
    const Case cases[] = {
        {"WRITE word 63", true, [] { write(63, 0x1234); }, [](auto& w) { w[63] = 0x1234; }},
        {"ERASE word 0", true, [] { erase(0); }, [](auto& w) { w[0] = 0xFFFF; }},
        {"ERAL", true, eral, fill(0xFFFF)},
        {"ERAL then WRAL 0x00FF", true,
         [] {
             eral();
             wral(0x00FF);
         },
         fill(0x00FF)},
        {"WRAL 0x00FF over 0x0F0F only clears bits", true,
         [] {
             std::fill(std::begin(eeprom_words), std::end(eeprom_words), 0x0F0F);
             wral(0x00FF);
         },
         fill(0x000F)},
        {"WRITE without EWEN", false, [] { write(7, 0); }, none},
        {"ERASE without EWEN", false, [] { erase(7); }, none},
        {"ERAL without EWEN", false, eral, none},
        {"WRAL without EWEN", false, [] { wral(0); }, none},
        {"WRITE after EWEN then EWDS", true,
         [] {
             ewds();
             write(7, 0);
         },
         none},
        {"READ changes nothing", true, [] { read_out(9, 20); }, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.enable) ewen();
        c.act();
        std::vector<uint16_t> expected = pattern();
        c.expect(expected);
        EXPECT_EQ(words(), expected);
    }
}

TEST_F(Eeprom, RefusedWriteTakesItsSixteenDataBitsThenGoesIdle) {
    command(OP_WRITE, 3);
    send(0, 15);
    EXPECT_EQ(ee_state, EE_DATA_IN);
    clock(0);
    EXPECT_EQ(ee_state, EE_IDLE);
    // Still selected but idle: a following command is ignored until the chip is selected again.
    clock(1);
    send(OP_READ << 6 | 3, 8);
    EXPECT_EQ(ee_state, EE_IDLE);
    EXPECT_EQ(eeprom_data_out(), 1);
    deselect();
    EXPECT_EQ(read_word(3), pattern()[3]);
}

TEST_F(Eeprom, ReadyAtOnceAfterAWriteAndDeafUntilDeselected) {
    ewen();
    command(OP_WRITE, 10);
    send(0xBEEF, 16);
    EXPECT_EQ(ee_state, EE_DONE);
    EXPECT_EQ(eeprom_data_out(), 1);  // never busy
    clock(1);                         // a start bit and an ERASE now go unheard
    send(OP_ERASE << 6 | 10, 8);
    EXPECT_EQ(eeprom_words[10], 0xBEEF);
    deselect();
    EXPECT_EQ(eeprom_data_out(), 1);
    EXPECT_EQ(read_word(10), 0xBEEF);
}

TEST_F(Eeprom, SelectAndClockEdgesAndStartBit) {
    // Chip select and clock rising in the same write: no clock event, so no start bit.
    eeprom_pins(1, 1, 1);
    EXPECT_EQ(ee_state, EE_WAIT_START);
    // Leading zeros are skipped; the next rising edge with data in 1 is the start bit.
    clock(0);
    clock(0);
    EXPECT_EQ(ee_state, EE_WAIT_START);
    clock(1);
    EXPECT_EQ(ee_state, EE_COMMAND);
    send(OP_READ << 6 | 2, 8);
    EXPECT_EQ(ee_state, EE_READING);
    clock(0);
    EXPECT_EQ(eeprom_data_out(), pattern()[2] >> 15);
    // Holding the clock high or low between writes is no edge.
    eeprom_pins(0, 1, 1);
    eeprom_pins(0, 1, 1);
    EXPECT_EQ(ee_count, 1);
    deselect();
}

TEST_F(Eeprom, DeselectMidCommandStartsOverWithTheNextSelect) {
    ewen();
    select();
    clock(1);
    send(OP_WRITE << 2 | 1, 4);  // half a WRITE command
    deselect();
    EXPECT_EQ(ee_state, EE_IDLE);
    command(OP_WRITE, 20);
    send(0x1357, 8);  // half the data
    deselect();
    EXPECT_EQ(words(), pattern());
    EXPECT_EQ(read_word(20), pattern()[20]);
}

TEST_F(Eeprom, ResetIdlesTheInterfaceAndKeepsTheContents) {
    ewen();
    command(OP_READ, 33);
    clock(0);
    const uint32_t out = ee_out;
    eeprom_reset();
    EXPECT_EQ(ee_state, EE_IDLE);
    EXPECT_EQ(ee_cs, 0);
    EXPECT_EQ(ee_clk, 0);
    EXPECT_EQ(ee_di, 0);
    EXPECT_EQ(ee_write_disabled, 1);
    EXPECT_EQ(ee_addr, 33);
    EXPECT_EQ(ee_out, out);
    EXPECT_EQ(words(), pattern());
    write(33, 0);  // writes are refused again
    EXPECT_EQ(words(), pattern());
}

TEST_F(Eeprom, FillErasesEveryWord) {
    eeprom_fill();
    EXPECT_EQ(words(), std::vector<uint16_t>(EEPROM_WORD_COUNT, 0xFFFF));
}

TEST_F(Eeprom, CountsFromASavedStateDoNotOverflow) {
    // The protocol fields come back from save states as stored; a count at its limit goes on.
    struct Case {
        const char* what;
        int32_t state;
        uint32_t out;
        int expected_out;  // the data-out line after one more clock
    };
    const Case cases[] = {
        {"reading", EE_READING, 0xC0000000, 1},
        {"command bits", EE_COMMAND, 0, 1},
        {"data bits", EE_DATA_IN, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        select();
        ee_state = c.state;
        ee_count = INT32_MAX;
        ee_out = c.out;
        clock(0);
        EXPECT_EQ(eeprom_data_out(), c.expected_out);
        deselect();
        EXPECT_EQ(read_word(4), pattern()[4]);  // and the chip works as before
    }
}
