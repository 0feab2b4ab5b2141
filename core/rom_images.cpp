#include "rom_images.h"

uint8_t program_rom[PROGRAM_ROM_SIZE];
uint8_t sprite_gfx[sprite_gfx_count * GFX_TILE_BYTES];
uint8_t tile_gfx[tile_gfx_count * GFX_TILE_BYTES];
uint8_t sound_rom[SOUND_ROM_SIZE];
uint8_t sample_rom[SAMPLE_ROM_SIZE];
