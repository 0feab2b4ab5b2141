#include "video/playfield_layer.h"

void build_playfield_occupancy(PlayfieldOccupancy& occupancy) {
    for (int k = 0; k < PLAYFIELD_COUNT; ++k) {
        const uint8_t* map = playfield_ram + k * PLAYFIELD_MAP_BYTES;
        for (int row = 0; row < PLAYFIELD_MAP_ROWS; ++row) {
            const uint8_t* entry = map + row * PLAYFIELD_MAP_COLUMNS * 4;
            bool any = false;
            for (int col = 0; col < PLAYFIELD_MAP_COLUMNS && !any; ++col) any = (entry[col * 4 + 2] | entry[col * 4 + 3]) != 0;
            occupancy.row[k][row] = any;
        }
    }
}
