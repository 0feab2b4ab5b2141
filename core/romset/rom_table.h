// The 14 ROM images of the MAME set 'brakmor': which file, how large, which CRC-32, in the fixed
// order the loader reads and assembles them.
#pragma once

#include <cstddef>
#include <cstdint>

struct RomRow {
    const char* name;  // file name in the folder or the archive
    uint32_t size;     // bytes
    uint32_t crc32;    // zlib CRC-32 of the whole image
};

constexpr size_t ROM_ROW_COUNT = 14;

// Row numbers and their roles.
enum RomRowIndex : size_t {
    ROW_PROGRAM_0 = 0,    // main program, byte 0 of each 32-bit group (rows 1-3: bytes 1-3)
    ROW_SPRITE_EVEN = 4,  // sprite pixels, 4 bits each, even bytes
    ROW_SPRITE_ODD = 5,
    ROW_SPRITE_PLANES = 6,  // sprite fifth and sixth bit planes
    ROW_TILE_EVEN = 7,      // tile pixels, 4 bits each, even 16-bit words
    ROW_TILE_ODD = 8,
    ROW_TILE_PLANES = 9,
    ROW_SOUND_EVEN = 10,  // sound CPU program, even bytes
    ROW_SOUND_ODD = 11,
    ROW_SAMPLES_LO = 12,  // sample ROM, first half
    ROW_SAMPLES_HI = 13,
};

constexpr uint32_t PROGRAM_ROW_SIZE = 0x40000;
constexpr uint32_t GFX_ROW_SIZE = 0x100000;
constexpr uint32_t SOUND_ROW_SIZE = 0x40000;
constexpr uint32_t SAMPLE_ROW_SIZE = 0x200000;

extern const RomRow rom_table[ROM_ROW_COUNT];

// CRC-32 of a program ROM of the older release (MAME 'brakmoro'), which this player refuses by name.
extern const uint32_t older_release_program_crc32;
