// Main-CPU memory access with work RAM and program ROM read in place and everything else through the
// bus. Included by the generated page code, so every helper is inline. Addresses may be odd or
// unaligned; bits 24-31 are ignored; values are big-endian.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bus/main_bus.h"
#include "rom_images.h"

constexpr size_t MAIN_RAM_SIZE = 0x20000;
constexpr uint32_t MAIN_RAM_MASK = 0x1FFFF;

// Guest 0x400000-0x43FFFF: the 128 KB appear twice.
extern uint8_t main_ram[MAIN_RAM_SIZE];

inline bool rc_in_ram(uint32_t a) { return (a & 0xFC0000) == 0x400000; }

inline uint32_t rc_load16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }
inline uint32_t rc_load32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
inline void rc_store16(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}
inline void rc_store32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

// A multi-byte access whose last byte would leave RAM's 128 KB or the ROM takes the bus, which
// splits it there (RAM wraps through its mirror, past the ROM lies unmapped space).
inline uint32_t rc_read8(uint32_t a) {
    if (rc_in_ram(a)) return main_ram[a & MAIN_RAM_MASK];
    if ((a & 0xE00000) == 0) return program_rom[a & 0xFFFFFF];
    return main_bus_read8(a & 0xFFFFFF);
}

inline uint32_t rc_read16(uint32_t a) {
    if (rc_in_ram(a) && (a & MAIN_RAM_MASK) != MAIN_RAM_MASK) return rc_load16(&main_ram[a & MAIN_RAM_MASK]);
    a &= 0xFFFFFF;
    if (a <= PROGRAM_ROM_SIZE - 2) return rc_load16(&program_rom[a]);
    return main_bus_read16(a);
}

inline uint32_t rc_read32(uint32_t a) {
    if (rc_in_ram(a) && (a & MAIN_RAM_MASK) <= MAIN_RAM_SIZE - 4)
        return rc_load32(&main_ram[a & MAIN_RAM_MASK]);
    a &= 0xFFFFFF;
    if (a <= PROGRAM_ROM_SIZE - 4) return rc_load32(&program_rom[a]);
    return main_bus_read32(a);
}

inline void rc_write8(uint32_t a, uint32_t v) {
    if (rc_in_ram(a)) main_ram[a & MAIN_RAM_MASK] = uint8_t(v);
    else
        main_bus_write8(a & 0xFFFFFF, v);
}

inline void rc_write16(uint32_t a, uint32_t v) {
    if (rc_in_ram(a) && (a & MAIN_RAM_MASK) != MAIN_RAM_MASK) rc_store16(&main_ram[a & MAIN_RAM_MASK], v);
    else
        main_bus_write16(a & 0xFFFFFF, v);
}

inline void rc_write32(uint32_t a, uint32_t v) {
    if (rc_in_ram(a) && (a & MAIN_RAM_MASK) <= MAIN_RAM_SIZE - 4) rc_store32(&main_ram[a & MAIN_RAM_MASK], v);
    else
        main_bus_write32(a & 0xFFFFFF, v);
}
