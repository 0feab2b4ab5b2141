// The board memories built from the romset's images. They are filled only by a successful romset
// load; a failed load leaves them as they were, so the running game is not disturbed.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t PROGRAM_ROM_SIZE = 0x200000;  // main CPU program, guest 0x000000-0x1FFFFF
constexpr uint32_t GFX_TILE_BYTES = 16 * 16;   // one byte per pixel: low nibble + two plane bits
constexpr uint32_t sprite_gfx_count = 16384;
constexpr uint32_t tile_gfx_count = 16384;
constexpr size_t SOUND_ROM_SIZE = 0x80000;    // sound CPU program
constexpr size_t SAMPLE_ROM_SIZE = 0x800000;  // big-endian 16-bit sample words

extern uint8_t program_rom[PROGRAM_ROM_SIZE];  // guest byte order
extern uint8_t sprite_gfx[sprite_gfx_count * GFX_TILE_BYTES];
extern uint8_t tile_gfx[tile_gfx_count * GFX_TILE_BYTES];
extern uint8_t sound_rom[SOUND_ROM_SIZE];  // guest byte order
extern uint8_t sample_rom[SAMPLE_ROM_SIZE];
