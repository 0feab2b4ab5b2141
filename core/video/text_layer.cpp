#include "video/text_layer.h"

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
    : pivot_mode_(pivot.pivot_mode),
      x_offset_(pivot.x_offset),
      x_mirror_(flipped ? 0x1FF : 0) {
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

TextLineFill::CellRow TextLineFill::cell_row(int cell_column) const {
    const uint16_t cell = read_be16(text_ram + (attribute_row_ * TEXT_COLUMNS + cell_column) * 2);
    const int y = (v_ & 7) ^ ((cell & 0x8000) ? 7 : 0);
    const uint32_t bits = pivot_mode_ ? read_be32(pivot_ram + ((cell_column * 32 + (v_ >> 3)) * 8 + y) * 4)
                                      : read_be32(char_ram + (cell & 0xFF) * 32 + y * 4);
    return {bits, uint16_t(((cell >> 9) & 0x3F) * 16), (cell & 0x100) ? 7 : 0};
}

// Pixel `index` (0-7) of a cell row, in the composer's format.
inline uint16_t TextLineFill::cell_pixel(const CellRow& cell, int index) {
    const uint16_t value = (cell.bits >> (index * 4)) & 15;
    return value ? uint16_t(cell.colour + value) : 0;
}

// `count` neighbouring layer columns from column `first` on (leftwards when mirrored): runs of one
// cell row.
void TextLineFill::decode_columns(int first, int count, uint16_t* out) const {
    for_each_cell_run<8, 512>(first, count, x_mirror_,
                              [&](int cell_column, int in_cell, int direction, int done, int run) {
                                  const CellRow cell = cell_row(cell_column);
                                  if (run == 8) {  // a whole cell: fixed shifts, in nibble order or reversed
                                      if ((cell.flip_x != 0) == (direction < 0)) {
                                          for (int k = 0; k < 8; ++k) out[done + k] = cell_pixel(cell, k);
                                      } else {
                                          for (int k = 0; k < 8; ++k) out[done + k] = cell_pixel(cell, 7 - k);
                                      }
                                  } else {
                                      for (int j = 0; j < run; ++j)
                                          out[done + j] = cell_pixel(cell, (in_cell + j * direction) ^ cell.flip_x);
                                  }
                              });
}

void TextLineFill::fill(const uint16_t* source_column, uint16_t* out) const {
    if (!source_column) {
        decode_columns(FIRST_VISIBLE_COLUMN + x_offset_, VISIBLE_COLUMNS, out);
        return;
    }
    // Mosaic only repeats columns and never goes backwards along the line: decode the stretch the
    // line covers, then pick from it.
    const int first = source_column[FIRST_VISIBLE_COLUMN];
    uint16_t decoded[LINE_COLUMNS];
    decode_columns(first + x_offset_, source_column[END_VISIBLE_COLUMN - 1] - first + 1, decoded);
    for (int g = FIRST_VISIBLE_COLUMN; g < END_VISIBLE_COLUMN; ++g) {
        out[g - FIRST_VISIBLE_COLUMN] = decoded[source_column[g] - first];
    }
}
