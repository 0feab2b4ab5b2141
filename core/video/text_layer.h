// The pivot/text layer: 64 x 64 text cells drawn from char_ram, or, in pivot mode, 64 x 32 cells
// drawn from pivot_ram with their attributes from one of two banks of text_ram.
#pragma once

#include <cstdint>

#include "video/line_state.h"
#include "video/video_memory.h"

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

// Pixels of the pivot/text layer on one line. A call returns 0 for a transparent pixel, else the
// colour index with the layer's blend select in bit 16. A cell is decoded once per cell column.
class TextFetch {
public:
    TextFetch(const PivotLine& pivot, int line, bool flipped)
        : pivot_mode_(pivot.pivot_mode), x_offset_(pivot.x_offset), x_mirror_(flipped ? 0x1FF : 0),
          blend_(uint32_t(pivot.layer.blend_select) << 16) {
        if (!pivot_mode_) {
            v_ = text_pixel_row(pivot, line, flipped);
            attribute_row_ = v_ >> 3;
            return;
        }
        v_ = (line + pivot.y_offset) & 0xFF;
        int bank;
        if (flipped) {
            v_ = 0xFF - v_;
            bank = (((v_ & 0xF8) + pivot.y_scroll + 0x100) >> 8) & 1;
        } else {
            bank = ((pivot.y_scroll + (v_ & 0xF8)) >> 8) & 1;
        }
        attribute_row_ = (v_ >> 3) + 32 * bank;
    }

    uint32_t operator()(int column) {
        const int x = ((column + x_offset_) & 0x1FF) ^ x_mirror_;
        if ((x >> 3) != cell_column_) load_cell(x >> 3);
        // Pixel 0 is the least significant nibble of the row.
        const uint32_t pixel = (row_bits_ >> (((x & 7) ^ flip_x_) * 4)) & 15;
        return pixel ? colour_ + pixel : 0;
    }

private:
    void load_cell(int cell_column) {
        const uint16_t cell = read_be16(text_ram + (attribute_row_ * TEXT_COLUMNS + cell_column) * 2);
        const int y = (v_ & 7) ^ ((cell & 0x8000) ? 7 : 0);
        if (pivot_mode_) {
            row_bits_ = read_be32(pivot_ram + ((cell_column * 32 + (v_ >> 3)) * 8 + y) * 4);
        } else {
            row_bits_ = read_be32(char_ram + (cell & 0xFF) * 32 + y * 4);
        }
        flip_x_ = (cell & 0x100) ? 7 : 0;
        colour_ = uint32_t((cell >> 9) & 0x3F) * 16 | blend_;
        cell_column_ = cell_column;
    }

    bool pivot_mode_;
    int x_offset_;
    int x_mirror_;
    uint32_t blend_;
    int v_;              // pixel row: 0-511 in text mode, 0-255 in pivot mode
    int attribute_row_;  // text_ram row of the cells
    int cell_column_ = -1;
    uint32_t row_bits_ = 0;
    int flip_x_ = 0;
    uint32_t colour_ = 0;
};
