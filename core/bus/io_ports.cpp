#include "bus/io_ports.h"

#include "eeprom/eeprom.h"

uint16_t input_words[2];
uint16_t io_latch_lo;
uint16_t io_latch_hi;
uint32_t control_latch;

namespace {

constexpr uint32_t LANE0 = 0xFF000000;
constexpr uint32_t LANE3 = 0x000000FF;

bool held(int player, uint16_t bit) { return (input_words[player] & bit) != 0; }
bool held_by_either(uint16_t bit) { return held(0, bit) || held(1, bit); }

// Clears bit `position` of an active-low word when `pressed`.
void press(uint32_t& word, int position, bool pressed) {
    if (pressed) word &= ~(1u << position);
}

// The same byte in both upper lanes of the long at 0x4A0000.
uint32_t system_byte() {
    uint32_t byte = 0xFF;
    if (!eeprom_data_out()) byte &= ~1u;
    press(byte, 1, held_by_either(INPUT_TEST));
    press(byte, 4, held(0, INPUT_COIN));
    press(byte, 5, held(1, INPUT_COIN));
    return byte;
}

enum Port : uint8_t { BUTTONS, DIRECTIONS };

// The bit each player's input clears in the buttons word (low word of 0x4A0000) or the directions
// word (low word of 0x4A0004). An input of either player that both share has the same bit twice.
struct PortBit {
    Port port;
    uint16_t input;
    uint8_t bit[2];  // player 1, player 2
};

constexpr PortBit PORT_BITS[] = {
    {BUTTONS, INPUT_BUTTON_A, {0, 4}}, {BUTTONS, INPUT_BUTTON_B, {1, 5}}, {BUTTONS, INPUT_EXTRA_1, {2, 6}},
    {BUTTONS, INPUT_EXTRA_2, {3, 7}},  {BUTTONS, INPUT_EXTRA_3, {8, 8}},  {BUTTONS, INPUT_SERVICE, {9, 9}},
    {BUTTONS, INPUT_START, {12, 13}},  {DIRECTIONS, INPUT_UP, {0, 4}},    {DIRECTIONS, INPUT_DOWN, {1, 5}},
    {DIRECTIONS, INPUT_LEFT, {2, 6}},  {DIRECTIONS, INPUT_RIGHT, {3, 7}},
};

uint32_t port_word(Port port) {
    uint32_t word = 0xFFFF;
    for (const PortBit& b : PORT_BITS) {
        if (b.port != port) continue;
        for (int player = 0; player < 2; ++player) press(word, b.bit[player], held(player, b.input));
    }
    return word;
}

}  // namespace

uint32_t io_read(uint32_t offset) {
    switch (offset) {
        case 0x00: {
            const uint32_t x = system_byte();
            return x << 24 | x << 16 | port_word(BUTTONS);
        }
        case 0x04: return uint32_t(io_latch_lo) << 16 | port_word(DIRECTIONS);
        case 0x08:
        case 0x0C: return 0xFFFF0000;
        case 0x14: return uint32_t(io_latch_hi) << 16 | 0xFFFF;
        default: return 0xFFFFFFFF;
    }
}

void io_write(uint32_t offset, uint32_t value, uint32_t mask) {
    switch (offset) {
        case 0x04:
            if (mask & LANE0) io_latch_lo = uint16_t(value >> 16);
            break;
        case 0x10:
            // Only the byte at 0x4A0013 carries the pins: bit 2 data in, bit 3 clock, bit 4 chip select.
            if (mask & LANE3) eeprom_pins(int(value >> 2) & 1, int(value >> 4) & 1, int(value >> 3) & 1);
            break;
        case 0x14:
            if (mask & LANE0) io_latch_hi = uint16_t(value >> 16);
            break;
        default: break;
    }
}

void control_latch_write(uint32_t value, uint32_t mask) {
    control_latch = (control_latch & ~mask) | (value & mask);
}

void io_ports_reset() {
    io_latch_lo = 0;
    io_latch_hi = 0;
    control_latch = 0;
}
