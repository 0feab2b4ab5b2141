// The video block: the pending sprite list, the sprite frame buffer and the sprite controls. The
// video memories and registers travel with the main board block.
#include <cstdint>

#include "state/state_io.h"
#include "video/sprites.h"

namespace {

// The bounds within which the sprite parser lists an entry (8-bit fractions), with the steps a zoom
// byte can give. Entries outside them could overflow the drawing arithmetic.
constexpr int32_t MIN_STEP = 1;
constexpr int32_t MAX_STEP = 256;
constexpr int32_t MIN_X = 0x2E00 - 16 * MAX_STEP;
constexpr int32_t MAX_X = 0x16D00;
constexpr int32_t MIN_Y = 0x1F00 - 16 * MAX_STEP;
constexpr int32_t MAX_Y = 0xFE00;

bool listable(const SpriteListEntry& s) {
    return s.x_step >= MIN_STEP && s.x_step <= MAX_STEP && s.y_step >= MIN_STEP && s.y_step <= MAX_STEP &&
           s.x >= MIN_X && s.x <= MAX_X && s.y >= MIN_Y && s.y <= MAX_Y;
}

void sprite_entry_io(StateIo& io, SpriteListEntry& s) {
    state_io_value(io, s.tile);
    state_io_value(io, s.colour);
    state_io_value(io, s.flip_x);
    state_io_value(io, s.flip_y);
    state_io_value(io, s.group);
    state_io_value(io, s.x);
    state_io_value(io, s.y);
    state_io_value(io, s.x_step);
    state_io_value(io, s.y_step);
    if (io.reading && !listable(s)) io.error = true;
}

}  // namespace

void video_state_io(StateIo& io) {
    int32_t count = sprite_count;
    state_io_value(io, count);
    if (uint32_t(count) > uint32_t(SPRITE_LIST_CAPACITY)) io.error = true;
    if (io.error) return;
    sprite_count = count;
    for (int32_t i = 0; i < count; ++i) sprite_entry_io(io, sprite_list[i]);
    state_io_value(io, sprite_fb);
    state_io_value(io, sprite_flip_screen);
    state_io_value(io, sprite_bank);
    state_io_value(io, sprite_keep_fb);
    state_io_value(io, sprite_pixel_mask);
    state_io_value(io, sprite_pixel_depth);
    if (io.reading) {  // each control is a bit or two; the bank selects one half of sprite_ram
        sprite_flip_screen &= 1;
        sprite_bank &= 1;
        sprite_keep_fb &= 1;
        sprite_pixel_depth &= 3;
    }
}
