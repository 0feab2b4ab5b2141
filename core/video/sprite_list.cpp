#include "video/sprites.h"
#include "video/video_memory.h"

namespace {

// Position flags of word 2, used for both axes.
constexpr int SET_INNER_OFFSET = 1;
constexpr int SET_OUTER_OFFSET = 2;
constexpr int SKIP_INNER_OFFSET = 4;
constexpr int SKIP_ALL_OFFSETS = 8;

// Block types of word 4.
constexpr int BLOCK_START = 0;
constexpr int BLOCK_RESTART = 2;
constexpr int BLOCK_NEXT_TILE = 3;

constexpr int LAST_ENTRY = SPRITE_LIST_CAPACITY - 1;

// Screen edges in sprite positions (8-bit fraction).
constexpr int32_t LEFT_EDGE = 46 << 8;
constexpr int32_t RIGHT_EDGE = 365 << 8;
constexpr int32_t TOP_EDGE = 31 << 8;
constexpr int32_t BOTTOM_EDGE = 254 << 8;

struct SpriteEntryWords {
    uint16_t w[7];  // word 7 is never read
};

SpriteEntryWords read_entry(int index) {
    const uint8_t* p = sprite_ram + sprite_bank * SPRITE_BANK_BYTES + index * SPRITE_ENTRY_BYTES;
    SpriteEntryWords e;
    for (int i = 0; i < 7; ++i) e.w[i] = read_be16(p + 2 * i);
    return e;
}

void apply_controls(uint16_t w5) {
    sprite_flip_screen = (w5 >> 13) & 1;
    sprite_pixel_depth = (w5 >> 8) & 3;
    sprite_pixel_mask = uint8_t(sprite_pixel_depth * 16 + 0x0F);
    sprite_bank = w5 & 1;
    sprite_keep_fb = (w5 >> 1) & 1;
}

}  // namespace

void sprite_axis_update(SpriteAxis& axis, int flags, int position, bool continued, int block_type, int zoom) {
    int16_t v = int16_t(position << 4) >> 4;
    if (flags & SET_INNER_OFFSET) axis.inner_offset = v;
    if (flags & SET_OUTER_OFFSET) axis.outer_offset = v;
    if (!(flags & SKIP_ALL_OFFSETS)) {
        v = int16_t(v + axis.outer_offset);
        if (!(flags & SKIP_INNER_OFFSET)) v = int16_t(v + axis.inner_offset);
    }
    switch (block_type) {
        case BLOCK_START:
            if (!continued) {
                axis.start = v * 256;
                axis.step = 256 - zoom;
            }
            axis.pos = axis.start;
            break;
        case BLOCK_RESTART: axis.pos = axis.start; break;
        case BLOCK_NEXT_TILE: axis.pos += axis.step * 16; break;
        default:  // the entry keeps the position of the one before
            break;
    }
}

int parse_sprite_list() {
    SpriteAxis x_axis;
    SpriteAxis y_axis;
    int index = 0;
    int reads = 0;
    uint8_t colour = 0;
    bool continued = false;
    int count = 0;
    for (;;) {
        ++reads;
        const SpriteEntryWords e = read_entry(index);
        const uint16_t* w = e.w;
        if (w[3] & 0x8000) apply_controls(w[5]);
        int next = index + 1;
        if (w[6] & 0x8000) {
            next = w[6] & 0x3FF;
            if (next == index) break;  // a jump to itself ends the list
        }
        if (!(w[4] & 0x400)) colour = w[4] & 0xFF;
        sprite_axis_update(x_axis, w[2] >> 12, w[2] & 0xFFF, continued, w[4] >> 14, w[1] & 0xFF);
        sprite_axis_update(y_axis, w[2] >> 12, w[3] & 0xFFF, continued, (w[4] >> 12) & 3, w[1] >> 8);
        continued = (w[4] & 0x800) != 0;

        const uint32_t tile = uint32_t(w[5] & 1) << 16 | w[0];
        if (tile != 0) {
            int32_t x = x_axis.pos;
            int32_t y = y_axis.pos;
            if (sprite_flip_screen) {
                x = 0x20000 - 16 * x_axis.step - x;
                y = 0x10000 - 16 * y_axis.step - y;
            }
            if (x + 16 * x_axis.step > LEFT_EDGE && x <= RIGHT_EDGE && y + 16 * y_axis.step > TOP_EDGE &&
                y <= BOTTOM_EDGE) {
                sprite_list[count++] = {tile,
                                        colour,
                                        uint8_t(((w[4] >> 8) & 1) ^ sprite_flip_screen),
                                        uint8_t(((w[4] >> 9) & 1) ^ sprite_flip_screen),
                                        uint8_t(colour >> 6),
                                        x,
                                        y,
                                        x_axis.step,
                                        y_axis.step};
            }
        }
        // At most 1024 entries are read, so a list that jumps in a circle still ends.
        if (next > LAST_ENTRY || reads > LAST_ENTRY) break;
        index = next;
    }
    sprite_count = count;
    return count;
}
