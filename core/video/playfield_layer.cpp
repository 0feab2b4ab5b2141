#include "video/playfield_layer.h"

#include <cstring>

#include "rom_images.h"
#include "video/lanes.h"
#include "video/line_columns.h"
#include "video/video_memory.h"

void build_playfield_occupancy(PlayfieldOccupancy& occupancy) {
    for (int k = 0; k < PLAYFIELD_COUNT; ++k) {
        const uint8_t* map = playfield_ram + k * PLAYFIELD_MAP_BYTES;
        for (int row = 0; row < PLAYFIELD_MAP_ROWS; ++row) {
            const uint8_t* entry = map + row * PLAYFIELD_MAP_COLUMNS * 4;
            bool any = false;
            for (int col = 0; col < PLAYFIELD_MAP_COLUMNS && !any; ++col)
                any = (entry[col * 4 + 2] | entry[col * 4 + 3]) != 0;
            occupancy.row[k][row] = any;
        }
    }
}

PlayfieldLineFill::PlayfieldLineFill(const PlayfieldLine& pf, int playfield, bool flipped)
    : x_step_(pf.x_step), x_start_(pf.x_start), x_mirror_(flipped ? PLAYFIELD_MAP_COLUMNS - 1 : 0) {
    const int y = playfield_pixel_row(pf, flipped);
    map_row_ = playfield_ram + playfield * PLAYFIELD_MAP_BYTES + (y >> 4) * PLAYFIELD_MAP_COLUMNS * 4;
    tile_row_ = y & 15;
}

// The position (line_columns.h) shown by screen column `column`.
int PlayfieldLineFill::position(int column) const {
    return (((column - FIRST_VISIBLE_COLUMN) * x_step_ + x_start_) >> 8) + FIRST_VISIBLE_COLUMN;
}

// The 16 pixels of one map entry's tile row on the line, in position order: along the tile row, or
// backwards when exactly one of the screen and the tile is flipped.
void PlayfieldLineFill::decode_tile(int cell, uint16_t* out) const {
    const uint8_t* entry = map_row_ + ((cell & (PLAYFIELD_MAP_COLUMNS - 1)) ^ x_mirror_) * 4;
    const uint16_t attr = read_be16(entry);
    const uint32_t tile = read_be16(entry + 2) % tile_gfx_count;
    const int row = tile_row_ ^ ((attr & 0x8000) ? 15 : 0);
    // Bits 10 and 11 keep pixel bits 4 and 5, each only where colour bit 0 or 1 is clear.
    const uint8_t mask = uint8_t((((attr >> 10) & ~attr & 3) << 4) | 0x0F);
    const uint16_t colour = uint16_t((attr & 0x1FF) * 16 | ((attr & 0x200) ? PIXEL_BLEND_SELECT : 0));
    uint64_t halves[2];  // the tile row's 16 pixels, one byte each
    std::memcpy(halves, tile_gfx + tile * GFX_TILE_BYTES + row * 16, sizeof halves);
    if (((attr & 0x4000) != 0) != (x_mirror_ != 0)) {
        const uint64_t left = halves[0];
        halves[0] = __builtin_bswap64(halves[1]);
        halves[1] = __builtin_bswap64(left);
    }
    const Bytes16 values = Bytes16(lanes_from_pair(halves[0], halves[1])) & mask;
    store_lanes(out, coloured_pixels(widen_low(values), colour));
    store_lanes(out + 8, coloured_pixels(widen_high(values), colour));
}

void PlayfieldLineFill::fill(const uint16_t* source_column, uint16_t* out) const {
    // Decode the tiles the line covers, then pick each column's position from them.
    const int first_source = source_column ? source_column[FIRST_VISIBLE_COLUMN] : FIRST_VISIBLE_COLUMN;
    const int last_source = source_column ? source_column[END_VISIBLE_COLUMN - 1] : END_VISIBLE_COLUMN - 1;
    uint16_t decoded[DECODED_COLUMNS];
    const int base = decode_cells<16>(position(first_source), position(last_source), decoded,
                                      [this](int cell, uint16_t* tile) { decode_tile(cell, tile); });
    if (source_column) {
        for (int g = FIRST_VISIBLE_COLUMN; g < END_VISIBLE_COLUMN; ++g) {
            out[g - FIRST_VISIBLE_COLUMN] = decoded[position(source_column[g]) - base];
        }
    } else if (x_step_ == 256) {  // neighbouring positions
        std::memcpy(out, decoded + (position(FIRST_VISIBLE_COLUMN) - base), VISIBLE_COLUMNS * sizeof *out);
    } else {
        int at = x_start_ + (FIRST_VISIBLE_COLUMN - base) * 256;  // position(g) - base, with its fraction
        for (int i = 0; i < VISIBLE_COLUMNS; ++i, at += x_step_) out[i] = decoded[at >> 8];
    }
}
