#include "video/text_layer.h"

void build_text_occupancy(TextOccupancy& occupancy) {
    for (int row = 0; row < TEXT_ROWS; ++row) {
        const uint8_t* cell = text_ram + row * TEXT_COLUMNS * 2;
        bool any = false;
        for (int col = 0; col < TEXT_COLUMNS && !any; ++col) any = cell[col * 2 + 1] != 0;
        occupancy.row[row] = any;
    }
}
