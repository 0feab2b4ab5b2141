// Main-CPU memory access with work RAM and program ROM read in place and everything else through the
// bus. Included by the generated page code, so every helper is inline. Addresses may be odd or
// unaligned; bits 24-31 are ignored; values are big-endian.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "bus/main_bus.h"
#include "rom_images.h"

constexpr size_t MAIN_RAM_SIZE = 0x20000;
constexpr uint32_t MAIN_RAM_MASK = 0x1FFFF;

// Guest 0x400000-0x43FFFF: the 128 KB appear twice.
extern uint8_t main_ram[MAIN_RAM_SIZE];

inline bool rc_in_ram(uint32_t a) { return (a & 0xFC0000) == 0x400000; }

// Guest values are big-endian, the host's may be either; loads and stores are whole words so that
// the compiler makes one access and one byte swap of them.
inline uint32_t rc_big32(uint32_t v) {
    if constexpr (std::endian::native == std::endian::big) return v;
    else
        return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}
inline uint16_t rc_big16(uint16_t v) {
    if constexpr (std::endian::native == std::endian::big) return v;
    else
        return uint16_t(v >> 8 | v << 8);
}
inline uint32_t rc_load16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return rc_big16(v);
}
inline uint32_t rc_load32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return rc_big32(v);
}
inline void rc_store16(uint8_t* p, uint32_t v) {
    const uint16_t big = rc_big16(uint16_t(v));
    std::memcpy(p, &big, 2);
}
inline void rc_store32(uint8_t* p, uint32_t v) {
    const uint32_t big = rc_big32(v);
    std::memcpy(p, &big, 4);
}

// Work RAM is the likely case: stacks, variables and records live there.
//
// Code that keeps the main CPU's time somewhere else than rc_cycles (the page functions, in a
// local) passes a step that publishes it; it runs only where an access reaches the bus, whose devices
// read the time.
struct rc_nothing_to_publish {
    void operator()() const {}
};

// A multi-byte access whose last byte would leave RAM's 128 KB or the ROM takes the bus, which
// splits it there (RAM wraps through its mirror, past the ROM lies unmapped space).
template <class BeforeBus = rc_nothing_to_publish>
inline uint32_t rc_read8(uint32_t a, BeforeBus before_bus = {}) {
    if (rc_in_ram(a)) [[likely]]
        return main_ram[a & MAIN_RAM_MASK];
    if ((a & 0xE00000) == 0) return program_rom[a & 0xFFFFFF];
    before_bus();
    return main_bus_read8(a & 0xFFFFFF);
}

template <class BeforeBus = rc_nothing_to_publish>
inline uint32_t rc_read16(uint32_t a, BeforeBus before_bus = {}) {
    if (rc_in_ram(a) && (a & MAIN_RAM_MASK) != MAIN_RAM_MASK) [[likely]]
        return rc_load16(&main_ram[a & MAIN_RAM_MASK]);
    a &= 0xFFFFFF;
    if (a <= PROGRAM_ROM_SIZE - 2) return rc_load16(&program_rom[a]);
    before_bus();
    return main_bus_read16(a);
}

template <class BeforeBus = rc_nothing_to_publish>
inline uint32_t rc_read32(uint32_t a, BeforeBus before_bus = {}) {
    if (rc_in_ram(a) && (a & MAIN_RAM_MASK) <= MAIN_RAM_SIZE - 4) [[likely]]
        return rc_load32(&main_ram[a & MAIN_RAM_MASK]);
    a &= 0xFFFFFF;
    if (a <= PROGRAM_ROM_SIZE - 4) return rc_load32(&program_rom[a]);
    before_bus();
    return main_bus_read32(a);
}

template <class BeforeBus = rc_nothing_to_publish>
inline void rc_write8(uint32_t a, uint32_t v, BeforeBus before_bus = {}) {
    if (rc_in_ram(a)) [[likely]] {
        main_ram[a & MAIN_RAM_MASK] = uint8_t(v);
        return;
    }
    before_bus();
    main_bus_write8(a & 0xFFFFFF, v);
}

template <class BeforeBus = rc_nothing_to_publish>
inline void rc_write16(uint32_t a, uint32_t v, BeforeBus before_bus = {}) {
    if (rc_in_ram(a) && (a & MAIN_RAM_MASK) != MAIN_RAM_MASK) [[likely]] {
        rc_store16(&main_ram[a & MAIN_RAM_MASK], v);
        return;
    }
    before_bus();
    main_bus_write16(a & 0xFFFFFF, v);
}

template <class BeforeBus = rc_nothing_to_publish>
inline void rc_write32(uint32_t a, uint32_t v, BeforeBus before_bus = {}) {
    if (rc_in_ram(a) && (a & MAIN_RAM_MASK) <= MAIN_RAM_SIZE - 4) [[likely]] {
        rc_store32(&main_ram[a & MAIN_RAM_MASK], v);
        return;
    }
    before_bus();
    main_bus_write32(a & 0xFFFFFF, v);
}
