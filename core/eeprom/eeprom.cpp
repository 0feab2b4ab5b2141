#include "eeprom/eeprom.h"

uint16_t eeprom_words[EEPROM_WORD_COUNT];
int32_t ee_state;
int32_t ee_cs;
int32_t ee_clk;
int32_t ee_di;
int32_t ee_count;
int32_t ee_shift;
int32_t ee_addr;
int32_t ee_mode;
uint32_t ee_out;
int32_t ee_write_disabled = 1;

// Fields may come from a save state, so indexes are masked to stay inside the memory.
static uint16_t& addressed_word() { return eeprom_words[ee_addr & (EEPROM_WORD_COUNT - 1)]; }

// Counts one more bit of the current phase. The count may come from a save state too: at its limit
// it wraps rather than overflows.
static int32_t count_bit() { return ee_count = static_cast<int32_t>(static_cast<uint32_t>(ee_count) + 1u); }

static void set_all_words(uint16_t value) {
    for (uint16_t& word : eeprom_words) word = value;
}

// ERASE and ERAL act only while writes are enabled; refused, the chip goes idle.
static void erase(bool every_word) {
    if (ee_write_disabled) {
        ee_state = EE_IDLE;
        return;
    }
    if (every_word) set_all_words(0xFFFF);
    else
        addressed_word() = 0xFFFF;
    ee_state = EE_DONE;
}

// WRITE and WRAL first take 16 data bits, even while writes are disabled.
static void receive_data(int32_t mode) {
    ee_mode = mode;
    ee_out = 0;
    ee_state = EE_DATA_IN;
}

static void start_command() {
    ee_count = 0;
    ee_addr = ee_shift & 0x3F;
    switch ((ee_shift >> 6) & 3) {
        case 2:  // READ
            ee_out = 0;
            ee_state = EE_READING;
            break;
        case 1:  // WRITE
            receive_data(EE_MODE_WRITE);
            break;
        case 3:  // ERASE
            erase(false);
            break;
        default:  // the address's top two bits extend the opcode
            switch (ee_addr >> 4) {
                case 0:  // EWDS
                    ee_write_disabled = 1;
                    ee_state = EE_IDLE;
                    break;
                case 1:  // WRAL
                    receive_data(EE_MODE_WRITE_ALL);
                    break;
                case 2:  // ERAL
                    erase(true);
                    break;
                default:  // EWEN
                    ee_write_disabled = 0;
                    ee_state = EE_IDLE;
                    break;
            }
            break;
    }
}

static void finish_data_in() {
    if (ee_write_disabled) {
        ee_state = EE_IDLE;
        return;
    }
    const uint16_t value = static_cast<uint16_t>(ee_out);
    if (ee_mode == EE_MODE_WRITE) {
        addressed_word() = value;
    } else if (ee_mode == EE_MODE_WRITE_ALL) {
        // Like the chip, WRAL can only clear bits: ERAL first to set every word to the value.
        for (uint16_t& word : eeprom_words) word &= value;
    }
    ee_state = EE_DONE;
}

static void clock_rising_edge() {
    switch (ee_state) {
        case EE_WAIT_START:
            if (ee_di) {
                ee_count = 0;
                ee_shift = 0;
                ee_state = EE_COMMAND;
            }
            break;
        case EE_COMMAND:
            ee_shift =
                static_cast<int32_t>(static_cast<uint32_t>(ee_shift) << 1 | static_cast<uint32_t>(ee_di));
            if (count_bit() >= 8) start_command();
            break;
        case EE_READING:
            // The word goes out from bit 31, high bit first; 1s follow it once it has gone.
            ee_out = ee_count == 0 ? static_cast<uint32_t>(addressed_word()) << 16 | 0xFFFF : ee_out << 1 | 1;
            count_bit();
            break;
        case EE_DATA_IN:
            ee_out = ee_out << 1 | static_cast<uint32_t>(ee_di);
            if (count_bit() >= 16) finish_data_in();
            break;
        default:  // idle, or finished until deselected
            break;
    }
}

void eeprom_pins(int di, int cs, int clk) {
    ee_di = di;
    if (cs != ee_cs) {
        ee_cs = cs;
        if (cs) {
            if (ee_state == EE_IDLE) ee_state = EE_WAIT_START;
            ee_clk = clk;  // no clock edge on the write that selects the chip
            return;
        }
        ee_state = EE_IDLE;
    }
    if (clk != ee_clk) {
        ee_clk = clk;
        if (clk) clock_rising_edge();
    }
}

int eeprom_data_out() { return ee_state == EE_READING ? static_cast<int>(ee_out >> 31) : 1; }

void eeprom_reset() {
    ee_state = EE_IDLE;
    ee_di = 0;
    ee_clk = 0;
    ee_cs = 0;
    ee_write_disabled = 1;
}

void eeprom_fill() { set_all_words(0xFFFF); }
