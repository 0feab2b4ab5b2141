// Assembling the board's ROM images from the 14 checked images.
#include <cstring>

#include "rom_images.h"
#include "romset/gfx_unpack.h"
#include "romset/romset_sources.h"

static_assert(4 * PROGRAM_ROW_SIZE <= PROGRAM_ROM_SIZE);
static_assert(2 * GFX_ROW_SIZE / 128 == sprite_gfx_count && GFX_ROW_SIZE / 64 == sprite_gfx_count);
static_assert(sprite_gfx_count == tile_gfx_count);
static_assert(2 * SOUND_ROW_SIZE == SOUND_ROM_SIZE);
static_assert(2 * 2 * SAMPLE_ROW_SIZE == SAMPLE_ROM_SIZE);

void build_board_images(const RomImages& images) {
    // Program: the four ROMs hold bytes 0-3 of each 32-bit group; the upper 1 MB stays empty.
    std::memset(program_rom, 0, sizeof program_rom);
    for (uint32_t i = 0; i < PROGRAM_ROW_SIZE; ++i)
        for (uint32_t j = 0; j < 4; ++j) program_rom[4 * i + j] = images[ROW_PROGRAM_0 + j][i];

    std::vector<uint8_t> pixels(2 * GFX_ROW_SIZE);
    // Sprites: pixel bytes alternate between the two ROMs.
    for (uint32_t k = 0; k < GFX_ROW_SIZE; ++k) {
        pixels[2 * k] = images[ROW_SPRITE_EVEN][k];
        pixels[2 * k + 1] = images[ROW_SPRITE_ODD][k];
    }
    unpack_gfx(pixels.data(), images[ROW_SPRITE_PLANES].data(), sprite_gfx_count, GfxPlaneLayout::Sprite,
               sprite_gfx);
    // Tiles: 16-bit words alternate between the two ROMs.
    for (uint32_t k = 0; k < GFX_ROW_SIZE / 2; ++k) {
        std::memcpy(&pixels[4 * k], &images[ROW_TILE_EVEN][2 * k], 2);
        std::memcpy(&pixels[4 * k + 2], &images[ROW_TILE_ODD][2 * k], 2);
    }
    unpack_gfx(pixels.data(), images[ROW_TILE_PLANES].data(), tile_gfx_count, GfxPlaneLayout::Tile, tile_gfx);

    for (uint32_t i = 0; i < SOUND_ROW_SIZE; ++i) {
        sound_rom[2 * i] = images[ROW_SOUND_EVEN][i];
        sound_rom[2 * i + 1] = images[ROW_SOUND_ODD][i];
    }

    // Samples: each ROM byte becomes the high byte of a big-endian 16-bit word.
    std::memset(sample_rom, 0, sizeof sample_rom);
    for (uint32_t i = 0; i < SAMPLE_ROW_SIZE; ++i) {
        sample_rom[2 * i] = images[ROW_SAMPLES_LO][i];
        sample_rom[2 * SAMPLE_ROW_SIZE + 2 * i] = images[ROW_SAMPLES_HI][i];
    }
}
