#include "video/playfield_layer.h"

#include "rom_images.h"
#include "video/line_columns.h"
#include "video/video_memory.h"

void build_playfield_occupancy(PlayfieldOccupancy& occupancy) {
    for (int k = 0; k < PLAYFIELD_COUNT; ++k) {
        const uint8_t* map = playfield_ram + k * PLAYFIELD_MAP_BYTES;
        for (int row = 0; row < PLAYFIELD_MAP_ROWS; ++row) {
            const uint8_t* entry = map + row * PLAYFIELD_MAP_COLUMNS * 4;
            bool any = false;
            for (int col = 0; col < PLAYFIELD_MAP_COLUMNS && !any; ++col)
                any = (entry[col * 4 + 2] | entry[col * 4 + 3]) != 0;
            occupancy.row[k][row] = any;
        }
    }
}

PlayfieldLineFill::PlayfieldLineFill(const PlayfieldLine& pf, int playfield, bool flipped)
    : x_step_(pf.x_step), x_start_(pf.x_start), x_mirror_(flipped ? 0x3FF : 0) {
    const int y = playfield_pixel_row(pf, flipped);
    map_row_ = playfield_ram + playfield * PLAYFIELD_MAP_BYTES + (y >> 4) * PLAYFIELD_MAP_COLUMNS * 4;
    tile_row_ = y & 15;
}

// The playfield column shown by screen column `column`, before it wraps and mirrors.
int PlayfieldLineFill::position(int column) const {
    return (((column - FIRST_VISIBLE_COLUMN) * x_step_ + x_start_) >> 8) + FIRST_VISIBLE_COLUMN;
}

inline PlayfieldLineFill::TileRow PlayfieldLineFill::tile_row(int map_column) const {
    const uint8_t* entry = map_row_ + map_column * 4;
    const uint16_t attr = read_be16(entry);
    const uint32_t tile = read_be16(entry + 2) % tile_gfx_count;
    const int row = tile_row_ ^ ((attr & 0x8000) ? 15 : 0);
    return {tile_gfx + tile * GFX_TILE_BYTES + row * 16, (attr & 0x4000) ? 15 : 0,
            // Bits 10 and 11 keep pixel bits 4 and 5, each only where colour bit 0 or 1 is clear.
            uint8_t((((attr >> 10) & ~attr & 3) << 4) | 0x0F),
            uint16_t((attr & 0x1FF) * 16 | ((attr & 0x200) ? PIXEL_BLEND_SELECT : 0))};
}

namespace {

inline uint16_t tile_pixel(const uint8_t* pixels, int index, uint8_t mask, uint16_t colour) {
    const uint16_t pixel = pixels[index] & mask;
    return pixel ? uint16_t(colour + pixel) : 0;
}

// `count` pixels of a tile row from `source` on, in order.
template <int Count = 0>
inline void tile_run(const uint8_t* __restrict source, int count, uint8_t mask, uint16_t colour,
                     uint16_t* __restrict target) {
    const int n = Count ? Count : count;  // a fixed count lets the compiler vectorise
    for (int j = 0; j < n; ++j) target[j] = tile_pixel(source, j, mask, colour);
}

// The same, written in reverse order.
inline void tile_run_reversed(const uint8_t* __restrict source, int count, uint8_t mask, uint16_t colour,
                              uint16_t* __restrict target) {
    if (count == 16) {  // forwards into a buffer, then reversed: both steps vectorise
        uint16_t forwards[16];
        tile_run<16>(source, count, mask, colour, forwards);
        for (int j = 0; j < 16; ++j) target[j] = forwards[15 - j];
    } else {
        for (int j = 0; j < count; ++j) target[count - 1 - j] = tile_pixel(source, j, mask, colour);
    }
}

}  // namespace

void PlayfieldLineFill::fill(const uint16_t* source_column, uint16_t* out) const {
    if (!source_column && x_step_ == 256) {
        decode_columns(position(FIRST_VISIBLE_COLUMN), VISIBLE_COLUMNS, out);
        return;
    }
    // Zoom and mosaic only repeat playfield columns, and the columns shown never go backwards along
    // the line: decode the stretch of the playfield the line covers, then pick from it.
    const int first_source = source_column ? source_column[FIRST_VISIBLE_COLUMN] : FIRST_VISIBLE_COLUMN;
    const int last_source = source_column ? source_column[END_VISIBLE_COLUMN - 1] : END_VISIBLE_COLUMN - 1;
    const int first = position(first_source);
    uint16_t decoded[LINE_COLUMNS];
    decode_columns(first, position(last_source) - first + 1, decoded);
    if (source_column) {
        for (int g = FIRST_VISIBLE_COLUMN; g < END_VISIBLE_COLUMN; ++g) {
            out[g - FIRST_VISIBLE_COLUMN] = decoded[position(source_column[g]) - first];
        }
    } else {
        int sum = x_start_;  // position(g) - 46, with its fraction
        for (int i = 0; i < VISIBLE_COLUMNS; ++i, sum += x_step_)
            out[i] = decoded[(sum >> 8) + FIRST_VISIBLE_COLUMN - first];
    }
}

// `count` neighbouring playfield columns from position `first` on (leftwards in the map when
// mirrored): runs of neighbouring pixels of one tile row.
void PlayfieldLineFill::decode_columns(int first, int count, uint16_t* out) const {
    for_each_cell_run<16, 1024>(
        first, count, x_mirror_, [&](int map_column, int in_tile, int direction, int done, int run) {
            const TileRow t = tile_row(map_column);
            uint16_t* target = out + done;
            // Along the tile row forwards, or backwards when exactly one of screen and tile is mirrored.
            const int start = in_tile ^ t.flip_x;
            if ((t.flip_x != 0) == (direction > 0)) {
                tile_run_reversed(t.pixels + start - (run - 1), run, t.pixel_mask, t.colour, target);
            } else if (run == 16) {
                tile_run<16>(t.pixels + start, run, t.pixel_mask, t.colour, target);
            } else {
                tile_run(t.pixels + start, run, t.pixel_mask, t.colour, target);
            }
        });
}
