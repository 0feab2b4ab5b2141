// The four tile playfields: which map rows hold any tile, and the pixels of one playfield on a line.
#pragma once

#include <cstdint>

#include "video/line_state.h"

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

// Pixels of one playfield on one line, in the composer's pixel format (line_columns.h).
class PlayfieldLineFill {
public:
    PlayfieldLineFill(const PlayfieldLine& pf, int playfield, bool flipped);

    // The visible columns into out[column - 46]; `source_column` maps each screen column to the
    // column it shows (mosaic), null for the column itself.
    void fill(const uint16_t* source_column, uint16_t* out) const;

private:
    int position(int column) const;
    void decode_tile(int cell, uint16_t* out) const;

    int x_step_;
    int x_start_;
    int x_mirror_;  // 63 when flipped: the map column of a cell of positions
    const uint8_t* map_row_;
    int tile_row_;
};
