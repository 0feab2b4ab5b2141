// Turning the graphics ROMs into one byte per pixel: four bits from the pixel data, two from the
// plane data, whose bits are arranged differently for sprites and for playfield tiles.
#pragma once

#include <cstdint>

enum class GfxPlaneLayout {
    Sprite,  // one plane byte holds two bits for each of four pixels
    Tile,    // two plane bytes hold bit 0 and bit 1 of eight pixels
};

// Per 16 x 16 tile: 128 bytes of pixels (two per byte, the low nibble first), 64 bytes of planes,
// 256 bytes out (plane value << 4 | nibble).
void unpack_gfx(const uint8_t* pixels, const uint8_t* planes, uint32_t tile_count, GfxPlaneLayout layout,
                uint8_t* out);
