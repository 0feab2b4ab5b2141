// The sprite engine: sprite_ram is walked into a list in one frame, the list is drawn into the sprite
// frame buffer in the next, and the buffer is shown in the one after that. Everything here survives
// between frames and belongs in save states.
#pragma once

#include <cstdint>

constexpr int SPRITE_LIST_CAPACITY = 1024;
constexpr int SPRITE_BANK_BYTES = 0x8000;
constexpr int SPRITE_ENTRY_BYTES = 16;
constexpr int SPRITE_FB_WIDTH = 432;
constexpr int SPRITE_FB_HEIGHT = 262;
constexpr uint16_t SPRITE_PIXEL_FLAG = 0x1000;  // set in every drawn pixel: palette entries 0x1000-0x1FFF

// One parsed sprite; also the record layout of save states (24 bytes, little-endian host).
struct SpriteListEntry {
    uint32_t tile;   // 17 bits used
    uint8_t colour;  // palette row within 0x1000-0x1FFF, group in bits 6-7
    uint8_t flip_x;  // 0 or 1, screen flip applied
    uint8_t flip_y;
    uint8_t group;
    int32_t x;  // 8-bit fraction
    int32_t y;
    int32_t x_step;
    int32_t y_step;
};
static_assert(sizeof(SpriteListEntry) == 24);

extern SpriteListEntry sprite_list[SPRITE_LIST_CAPACITY];
extern int32_t sprite_count;
extern uint16_t sprite_fb[SPRITE_FB_HEIGHT * SPRITE_FB_WIDTH];  // 0 empty, else 0x1000 | colour << 4 | pixel

// Sprite controls, set by control entries in sprite_ram.
extern uint8_t sprite_flip_screen;
extern uint8_t sprite_bank;
extern uint8_t sprite_keep_fb;  // do not clear sprite_fb before drawing
extern uint8_t sprite_pixel_depth;
extern uint8_t sprite_pixel_mask;

// Position of one axis during a walk of sprite_ram.
struct SpriteAxis {
    int32_t step = 256;  // 8-bit fraction
    int32_t pos = 0;     // 8-bit fraction
    int32_t start = 0;
    int16_t outer_offset = 0;
    int16_t inner_offset = 0;
};

// Applies one entry's position flags (4 bits), 12-bit position, block type (2 bits) and zoom byte;
// `continued` says the previous entry continued its block.
void sprite_axis_update(SpriteAxis& axis, int flags, int position, bool continued, int block_type, int zoom);

// Walks sprite_ram into sprite_list and returns the new sprite_count.
int parse_sprite_list();

// Draws sprite_list into sprite_fb, the last entry first; `flipped` is the screen flip at the start
// of the frame.
void draw_sprite_list(bool flipped);

// Empties the list and the buffer and restores the power-on controls.
void video_reset();
