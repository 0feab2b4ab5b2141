// The pivot/text layer: 64 x 64 text cells drawn from char_ram, or, in pivot mode, 64 x 32 cells
// drawn from pivot_ram with their attributes from one of two banks of text_ram.
#pragma once

#include <cstdint>

#include "video/line_state.h"

constexpr int TEXT_COLUMNS = 64;
constexpr int TEXT_ROWS = 64;

// For every text_ram row: does any of its cells name a character other than 0.
struct TextOccupancy {
    bool row[TEXT_ROWS];
};

void build_text_occupancy(TextOccupancy& occupancy);

// The text-mode pixel row (0-511) of screen line `line`, mirrored when the screen is flipped.
inline int text_pixel_row(const PivotLine& pivot, int line, bool flipped) {
    const int v = (line + pivot.y_offset) & 0x1FF;
    return flipped ? 0x1FF - v : v;
}

// Pixels of the pivot/text layer on one line, in the composer's pixel format (line_columns.h).
class TextLineFill {
public:
    TextLineFill(const PivotLine& pivot, int line, bool flipped);

    // The visible columns into out[column - 46]; `source_column` maps each screen column to the
    // column it shows (mosaic), null for the column itself.
    void fill(const uint16_t* source_column, uint16_t* out) const;

private:
    void decode_cell(int cell, uint16_t* out) const;

    bool pivot_mode_;
    int x_offset_;
    int x_mirror_;       // 63 when flipped: the cell column of a cell of positions
    int v_;              // pixel row: 0-511 in text mode, 0-255 in pivot mode
    int attribute_row_;  // text_ram row of the cells
};
