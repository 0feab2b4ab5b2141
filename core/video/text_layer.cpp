#include "video/text_layer.h"

#include <cstring>

#include "video/lanes.h"
#include "video/line_columns.h"
#include "video/video_memory.h"

void build_text_occupancy(TextOccupancy& occupancy) {
    for (int row = 0; row < TEXT_ROWS; ++row) {
        const uint8_t* cell = text_ram + row * TEXT_COLUMNS * 2;
        bool any = false;
        for (int col = 0; col < TEXT_COLUMNS && !any; ++col) any = cell[col * 2 + 1] != 0;
        occupancy.row[row] = any;
    }
}

TextLineFill::TextLineFill(const PivotLine& pivot, int line, bool flipped)
    : pivot_mode_(pivot.pivot_mode), x_offset_(pivot.x_offset), x_mirror_(flipped ? TEXT_COLUMNS - 1 : 0) {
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

namespace {

// The eight nibbles of a cell row, pixel k (bits 4k..4k+3) in byte k.
inline uint64_t nibbles_to_bytes(uint32_t row) {
    uint64_t x = row;
    x = (x | x << 16) & 0x0000FFFF0000FFFFull;
    x = (x | x << 8) & 0x00FF00FF00FF00FFull;
    return (x | x << 4) & 0x0F0F0F0F0F0F0F0Full;
}

}  // namespace

// The 8 pixels of one cell's row on the line, in position order: pixel 0 first, or pixel 7 first when
// exactly one of the screen and the cell is flipped.
void TextLineFill::decode_cell(int cell, uint16_t* out) const {
    const int cell_column = (cell & (TEXT_COLUMNS - 1)) ^ x_mirror_;
    const uint16_t attributes = read_be16(text_ram + (attribute_row_ * TEXT_COLUMNS + cell_column) * 2);
    const int y = (v_ & 7) ^ ((attributes & 0x8000) ? 7 : 0);
    const uint32_t row = pivot_mode_ ? read_be32(pivot_ram + ((cell_column * 32 + (v_ >> 3)) * 8 + y) * 4)
                                     : read_be32(char_ram + (attributes & 0xFF) * 32 + y * 4);
    uint64_t values = nibbles_to_bytes(row);
    if (((attributes & 0x100) != 0) != (x_mirror_ != 0)) values = __builtin_bswap64(values);
    store_lanes(out, coloured_pixels(widen_low(Bytes16(lanes_from_pair(values, 0))),
                                     uint16_t(((attributes >> 9) & 0x3F) * 16)));
}

void TextLineFill::fill(const uint16_t* source_column, uint16_t* out) const {
    // Decode the cells the line covers, then pick each column's position from them.
    const int first =
        (source_column ? source_column[FIRST_VISIBLE_COLUMN] : FIRST_VISIBLE_COLUMN) + x_offset_;
    const int last =
        (source_column ? source_column[END_VISIBLE_COLUMN - 1] : END_VISIBLE_COLUMN - 1) + x_offset_;
    uint16_t decoded[DECODED_COLUMNS];
    const int base = decode_cells<8>(first, last, decoded,
                                     [this](int cell, uint16_t* pixels) { decode_cell(cell, pixels); });
    if (!source_column) {
        std::memcpy(out, decoded + (first - base), VISIBLE_COLUMNS * sizeof *out);
        return;
    }
    for (int g = FIRST_VISIBLE_COLUMN; g < END_VISIBLE_COLUMN; ++g) {
        out[g - FIRST_VISIBLE_COLUMN] = decoded[source_column[g] + x_offset_ - base];
    }
}
