// The four tile playfields: which map rows hold any tile, and the pixel source the line composer
// reads one column at a time.
#pragma once

#include <cstdint>

#include "rom_images.h"
#include "video/line_state.h"
#include "video/video_memory.h"

constexpr int PLAYFIELD_MAP_BYTES = 0x2000;
constexpr int PLAYFIELD_MAP_COLUMNS = 64;
constexpr int PLAYFIELD_MAP_ROWS = 32;

// For every map row: does any of its entries name a tile other than 0.
struct PlayfieldOccupancy {
    bool row[PLAYFIELD_COUNT][PLAYFIELD_MAP_ROWS];
};

void build_playfield_occupancy(PlayfieldOccupancy& occupancy);

// The playfield pixel row (0-511) the line shows, mirrored when the screen is flipped.
inline int playfield_pixel_row(const PlayfieldLine& pf, bool flipped) {
    const int y = ((pf.y_position >> 8) + pf.row_offset) & 0x1FF;
    return flipped ? 0x1FF - y : y;
}

// Pixels of one playfield on one line. A call returns 0 for a transparent pixel, else the colour
// index with the tile's blend select in bit 16. The map entry is decoded once per tile column.
class PlayfieldFetch {
public:
    PlayfieldFetch(const PlayfieldLine& pf, int playfield, bool flipped)
        : x_step_(pf.x_step), x_start_(pf.x_start), x_mirror_(flipped ? 0x3FF : 0) {
        const int y = playfield_pixel_row(pf, flipped);
        map_row_ = playfield_ram + playfield * PLAYFIELD_MAP_BYTES + (y >> 4) * PLAYFIELD_MAP_COLUMNS * 4;
        tile_row_ = y & 15;
    }

    uint32_t operator()(int column) {
        const int x = (((((column - 46) * x_step_ + x_start_) >> 8) + 46) & 0x3FF) ^ x_mirror_;
        if ((x >> 4) != map_column_) load_entry(x >> 4);
        const uint32_t pixel = pixels_[(x & 15) ^ flip_x_] & pixel_mask_;
        return pixel ? colour_ + pixel : 0;
    }

private:
    void load_entry(int map_column) {
        const uint8_t* entry = map_row_ + map_column * 4;
        const uint16_t attr = read_be16(entry);
        const uint32_t tile = read_be16(entry + 2) % tile_gfx_count;
        const int row = tile_row_ ^ ((attr & 0x8000) ? 15 : 0);
        pixels_ = tile_gfx + tile * GFX_TILE_BYTES + row * 16;
        flip_x_ = (attr & 0x4000) ? 15 : 0;
        // Bits 10 and 11 keep pixel bits 4 and 5, each only where colour bit 0 or 1 is clear.
        pixel_mask_ = uint8_t((((attr >> 10) & ~attr & 3) << 4) | 0x0F);
        colour_ = uint32_t(attr & 0x1FF) * 16 | uint32_t((attr >> 9) & 1) << 16;
        map_column_ = map_column;
    }

    int x_step_;
    int x_start_;
    int x_mirror_;
    const uint8_t* map_row_;
    int tile_row_;
    int map_column_ = -1;
    const uint8_t* pixels_ = nullptr;
    int flip_x_ = 0;
    uint8_t pixel_mask_ = 0;
    uint32_t colour_ = 0;
};
