// How a screen line is laid out for the layers and the composer.
#pragma once

#include <algorithm>
#include <cstdint>

// Screen columns as the chip counts them: 432 a line, picture column 0 is column 46.
constexpr int LINE_COLUMNS = 432;
constexpr int FIRST_VISIBLE_COLUMN = 46;
constexpr int VISIBLE_COLUMNS = 320;
constexpr int END_VISIBLE_COLUMN = FIRST_VISIBLE_COLUMN + VISIBLE_COLUMNS;

// A layer's pixel as its line filler hands it to the composer: the colour index in bits 0-14 (every
// layer's indices stay below 0x4000; 0 is transparent) and, from playfields, whose tiles each carry
// their own, the blend select in bit 15. The other layers have one blend select for the whole line.
constexpr uint16_t PIXEL_COLOUR_MASK = 0x7FFF;
constexpr uint16_t PIXEL_BLEND_SELECT = 0x8000;

// A layer line read along its own columns: `count` neighbouring columns from `first` on, rightwards,
// or leftwards when `mirror` (the layer width - 1) is set, wrapping at the layer width. Calls
// run(cell, in_cell, direction, done, length) for each run of columns within one cell of CellWidth
// columns: `cell` is the cell's number, `in_cell` the first column's place in it, `done` the
// columns handled before the run.
template <int CellWidth, int LayerWidth, class Run>
inline void for_each_cell_run(int first, int count, int mirror, Run run) {
    const int direction = mirror ? -1 : 1;
    int x = (first & (LayerWidth - 1)) ^ mirror;
    for (int done = 0; done < count;) {
        const int in_cell = x % CellWidth;
        const int length = std::min(count - done, direction > 0 ? CellWidth - in_cell : in_cell + 1);
        run(x / CellWidth, in_cell, direction, done, length);
        done += length;
        x = (x + direction * length) & (LayerWidth - 1);
    }
}
