#include "romset/gfx_unpack.h"

void unpack_gfx(const uint8_t* pixels, const uint8_t* planes, uint32_t tile_count, GfxPlaneLayout layout,
                uint8_t* out) {
    for (uint32_t tile = 0; tile < tile_count; ++tile) {
        for (uint32_t row = 0; row < 16; ++row) {
            const uint8_t* row_pixels = pixels + 128 * tile + 8 * row;
            const uint8_t* row_planes = planes + 64 * tile + 4 * row;
            uint8_t* row_out = out + 256 * tile + 16 * row;
            for (uint32_t k = 0; k < 16; ++k) {
                const uint8_t pair = row_pixels[k >> 1];
                const uint32_t nibble = (k & 1) ? pair >> 4 : pair & 0xF;
                uint32_t plane;
                if (layout == GfxPlaneLayout::Sprite) {
                    plane = (row_planes[k >> 2] >> ((k & 3) * 2)) & 3;
                } else {
                    const uint8_t* plane_pair = row_planes + 2 * (k >> 3);
                    plane = ((plane_pair[0] >> (k & 7)) & 1) | (((plane_pair[1] >> (k & 7)) & 1) << 1);
                }
                row_out[k] = static_cast<uint8_t>(plane << 4 | nibble);
            }
        }
    }
}
