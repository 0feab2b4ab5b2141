#include "sound/sound_bus.h"

#include "sound/duart.h"
#include "sound/electronic_volume.h"
#include "sound/es5505.h"
#include "sound/es5510_host.h"
#include "sound/shared_ram.h"
#include "sound/sound_scheduler.h"

uint8_t sound_ram[SOUND_RAM_SIZE];
const uint8_t* sound_program;
size_t sound_program_size;

namespace {

constexpr unsigned OPEN_BUS = 0xFFFF;

enum : uint32_t {
    RAM_END = 0x03FFFF,  // four mirrors of the 64 KB
    SHARED_BASE = 0x140000,
    SHARED_END = 0x140FFF,
    ES5505_BASE = 0x200000,
    ES5505_END = 0x20001F,
    ES5510_BASE = 0x260000,
    ES5510_END = 0x2601FF,
    DUART_BASE = 0x280000,
    DUART_END = 0x28001F,
    BANK_BASE = 0x300000,
    BANK_END = 0x30003F,
    EVOL_BASE = 0x340000,
    EVOL_END = 0x340003,
    ROM_BASE = 0xC00000,
    ROM_END = 0xC7FFFF,
    HIGH_RAM_BASE = 0xFF0000,
};

unsigned ram_word(uint32_t address) {
    const uint32_t o = address & 0xFFFE;
    return unsigned(sound_ram[o] << 8 | sound_ram[o + 1]);
}

void write_ram_word(uint32_t address, unsigned data, unsigned lanes) {
    const uint32_t o = address & 0xFFFE;
    if (lanes & SOUND_LANE_HIGH) sound_ram[o] = uint8_t(data >> 8);
    if (lanes & SOUND_LANE_LOW) sound_ram[o + 1] = uint8_t(data);
}

unsigned rom_word(uint32_t address) {
    const size_t o = address - ROM_BASE;
    if (o + 1 >= sound_program_size) return OPEN_BUS;
    return unsigned(sound_program[o] << 8 | sound_program[o + 1]);
}

unsigned es5505_access_read(uint32_t address) {
    es5505_run_until(sound_current_time());
    return es5505_read((address >> 1) & 15);
}

void es5505_access_write(uint32_t address, unsigned data, unsigned lanes) {
    es5505_run_until(sound_current_time());
    es5505_write((address >> 1) & 15, data, lanes);
}

void write_bank(uint32_t address, unsigned data, unsigned lanes) {
    uint16_t& bank = es5505_bank[(address - BANK_BASE) / 2];
    bank = uint16_t((bank & ~lanes) | (data & lanes));
    es5505_run_until(sound_current_time());
}

void write_evol(uint32_t address, unsigned data, unsigned lanes) {
    if (!(lanes & SOUND_LANE_HIGH)) return;
    es5505_run_until(sound_current_time());
    evol_write(address & 2, data >> 8);
}

}  // namespace

unsigned sound_read16(uint32_t address) {
    address &= 0xFFFFFE;
    if (address <= RAM_END || address >= HIGH_RAM_BASE) return ram_word(address);
    if (address >= ROM_BASE && address <= ROM_END) return rom_word(address);
    if (address >= SHARED_BASE && address <= SHARED_END)
        return unsigned(shared_ram[(address - SHARED_BASE) / 2] << 8) | 0xFF;
    if (address >= ES5505_BASE && address <= ES5505_END) return es5505_access_read(address);
    if (address >= ES5510_BASE && address <= ES5510_END) return es5510_read((address - ES5510_BASE) / 2);
    if (address >= DUART_BASE && address <= DUART_END)
        return duart_read((address - DUART_BASE) / 2, sound_current_time());
    return OPEN_BUS;
}

unsigned sound_read8(uint32_t address) {
    const unsigned word = sound_read16(address);
    return address & 1 ? word & 0xFF : word >> 8;
}

void sound_write(uint32_t address, unsigned data, unsigned lanes) {
    address &= 0xFFFFFE;
    data &= 0xFFFF;
    const bool low = lanes & SOUND_LANE_LOW;
    if (address <= RAM_END || address >= HIGH_RAM_BASE) {
        write_ram_word(address, data, lanes);
    } else if (address >= SHARED_BASE && address <= SHARED_END) {
        if (lanes & SOUND_LANE_HIGH) shared_ram[(address - SHARED_BASE) / 2] = uint8_t(data >> 8);
    } else if (address >= ES5505_BASE && address <= ES5505_END) {
        es5505_access_write(address, data, lanes);
    } else if (address >= ES5510_BASE && address <= ES5510_END) {
        if (low) es5510_write((address - ES5510_BASE) / 2, data & 0xFF);
    } else if (address >= DUART_BASE && address <= DUART_END) {
        if (low) duart_write((address - DUART_BASE) / 2, data & 0xFF, sound_current_time());
    } else if (address >= BANK_BASE && address <= BANK_END) {
        write_bank(address, data, lanes);
    } else if (address >= EVOL_BASE && address <= EVOL_END) {
        write_evol(address, data, lanes);
    }
    // The program ROM and unmapped addresses ignore writes.
}

void sound_write16(uint32_t address, unsigned value) { sound_write(address, value, SOUND_LANES_BOTH); }

void sound_write8(uint32_t address, unsigned value) {
    value &= 0xFF;
    if (address & 1) sound_write(address, value, SOUND_LANE_LOW);
    else
        sound_write(address, value << 8, SOUND_LANE_HIGH);
}
