// How a screen line is laid out for the layers and the composer.
#pragma once

#include <bit>
#include <cstdint>

// Screen columns as the chip counts them: 432 a line, picture column 0 is column 46.
constexpr int LINE_COLUMNS = 432;
constexpr int FIRST_VISIBLE_COLUMN = 46;
constexpr int VISIBLE_COLUMNS = 320;
constexpr int END_VISIBLE_COLUMN = FIRST_VISIBLE_COLUMN + VISIBLE_COLUMNS;

// A layer's pixel as its line filler hands it to the composer: the colour index in bits 0-14 (every
// layer's indices stay below 0x4000; 0 is transparent, and a transparent pixel is 0 as a whole) and,
// from playfields, whose tiles each carry their own, the blend select in bit 15. The other layers have
// one blend select for the whole line.
constexpr uint16_t PIXEL_COLOUR_MASK = 0x7FFF;
constexpr uint16_t PIXEL_BLEND_SELECT = 0x8000;

// A tile layer line is read along positions: position p shows layer column p AND (width - 1), or,
// when the screen is flipped, (width - 1) minus that. Positions grow with the screen column; zoom and
// mosaic only repeat them, so a line covers one stretch of positions, at most a line's width.
//
// Enough room for the whole cells around that stretch.
constexpr int DECODED_COLUMNS = LINE_COLUMNS + 32;

// Decodes the whole cells of CellWidth positions that cover positions first to last into `decoded`
// and returns the position of decoded[0]. decode_cell(cell, out) writes the CellWidth pixels of
// positions cell x CellWidth onwards, in position order.
template <int CellWidth, class DecodeCell>
inline int decode_cells(int first, int last, uint16_t* decoded, DecodeCell decode_cell) {
    constexpr int CELL_SHIFT = std::countr_zero(unsigned(CellWidth));
    const int first_cell = first >> CELL_SHIFT;  // rounds down, also for negative positions
    for (int cell = first_cell; cell <= last >> CELL_SHIFT; ++cell) {
        decode_cell(cell, decoded + (cell - first_cell) * CellWidth);
    }
    return first_cell * CellWidth;
}
