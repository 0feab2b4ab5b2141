#include <cstring>

#include "rom_images.h"
#include "video/lanes.h"
#include "video/sprites.h"

namespace {

// Only these rows and columns of sprite_fb are ever shown.
constexpr int FIRST_ROW = 31;
constexpr int LAST_ROW = 254;
constexpr int FIRST_COLUMN = 46;
constexpr int LAST_COLUMN = 365;

// A pixel already written keeps its value; otherwise it takes the sprite's non-transparent pixel.
inline uint16_t keep_first(uint16_t existing, uint8_t value, uint16_t colour) {
    return existing ? existing : (value ? uint16_t(colour | value) : 0);
}

// One source row of a full-size sprite onto `count` neighbouring screen columns, the source read
// forwards or backwards (flip X).
template <bool Backwards> inline void draw_run(const uint8_t* __restrict source, int count, uint8_t mask,
                                               uint16_t colour, uint16_t* __restrict target) {
    for (int j = 0; j < count; ++j)
        target[j] = keep_first(target[j], source[Backwards ? -j : j] & mask, colour);
}

// A whole tile row of 16 onto 16 neighbouring pixels, read backwards when flipped: eight columns per
// vector.
inline void draw_row16(const uint8_t* row, bool backwards, uint8_t mask, uint16_t colour, uint16_t* target) {
    uint64_t halves[2];
    std::memcpy(halves, row, sizeof halves);
    if (backwards) {  // byte swaps reverse the row
        const uint64_t left = halves[0];
        halves[0] = __builtin_bswap64(halves[1]);
        halves[1] = __builtin_bswap64(left);
    }
    const Bytes16 values = Bytes16(lanes_from_pair(halves[0], halves[1])) & mask;
    const Lanes16 value_lanes[2] = {widen_low(values), widen_high(values)};
    for (int half = 0; half < 2; ++half) {
        const Lanes16 pixels = (value_lanes[half] | int16_t(colour)) & (value_lanes[half] != 0);
        const Lanes16 existing = load_lanes(target + 8 * half);
        store_lanes(target + 8 * half, existing | (pixels & (existing == 0)));
    }
}

void draw_sprite(const SpriteListEntry& s, bool flipped, uint8_t pixel_mask) {
    const uint8_t* tile = sprite_gfx + (s.tile % sprite_gfx_count) * GFX_TILE_BYTES;
    const int flip_x = s.flip_x ? 15 : 0;
    const int flip_y = s.flip_y ? 15 : 0;

    // The same source columns land on the same screen columns on every row. A step below 256 drops
    // the source columns that do not reach a new screen column.
    uint8_t source_column[16];
    uint16_t screen_column[16];
    int columns = 0;
    // 64-bit, so no list entry (a save state brings its own) can overflow the arithmetic.
    int64_t x = int64_t(s.x) + 128;
    for (int c = 0; c < 16; ++c) {
        const int64_t px = x >> 8;
        x += s.x_step;
        if (px >= FIRST_COLUMN && px <= LAST_COLUMN && px != (x >> 8)) {
            source_column[columns] = uint8_t(c ^ flip_x);
            screen_column[columns] = uint16_t(px);
            ++columns;
        }
    }
    if (columns == 0) return;
    // At step 256 the columns are neighbours on screen and in the tile.
    const bool run = s.x_step == 256;

    const uint16_t colour = uint16_t(SPRITE_PIXEL_FLAG | s.colour << 4);
    int64_t y = flipped ? s.y : int64_t(s.y) + 255;
    for (int r = 0; r < 16; ++r) {
        const int64_t py = y >> 8;
        y += s.y_step;
        if (py < FIRST_ROW || py > LAST_ROW) continue;
        const uint8_t* source = tile + (r ^ flip_y) * 16;
        uint16_t* row = sprite_fb + py * SPRITE_FB_WIDTH;
        if (run && columns == 16) {
            draw_row16(source, flip_x != 0, pixel_mask, colour, row + screen_column[0]);
        } else if (run && flip_x) {
            draw_run<true>(source + source_column[0], columns, pixel_mask, colour, row + screen_column[0]);
        } else if (run) {
            draw_run<false>(source + source_column[0], columns, pixel_mask, colour, row + screen_column[0]);
        } else {
            for (int j = 0; j < columns; ++j) {
                uint16_t& pixel = row[screen_column[j]];
                pixel = keep_first(pixel, source[source_column[j]] & pixel_mask, colour);
            }
        }
    }
}

}  // namespace

void draw_sprite_list(bool flipped) {
    if (!sprite_keep_fb) std::memset(sprite_fb, 0, sizeof sprite_fb);
    // Last entry first, and a written pixel is never overwritten: the latest entry owns a pixel.
    for (int i = sprite_count - 1; i >= 0; --i) draw_sprite(sprite_list[i], flipped, sprite_pixel_mask);
}
