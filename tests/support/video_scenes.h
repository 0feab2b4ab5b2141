// Writers for the video memories in the chip's own layout, and ready-made scenes that exercise every
// layer and effect. Shared by the video tests, the scene renderer tool and the video benchmark.
#pragma once

#include <cstdint>

#include "video/line_state.h"

namespace vscene {

// Layer control word: enable bit, priority and blend mode, plus any clip bits.
uint16_t layer_control(int priority, int blend_mode, uint16_t clip_bits = 0);

// Zeroes every video memory, the registers, both graphics images and the sprite state.
void clear_video();

void put16(uint8_t* memory, uint32_t offset, uint16_t value);  // big-endian
void put32(uint8_t* memory, uint32_t offset, uint32_t value);

void set_palette(int index, uint32_t rgb);
void identity_palette();  // entry i = i, so a pixel shows its own colour index

// Enables an item's table on one line-RAM line (the high table: item + 4) and stores its data.
void set_line_item(int section, int item, int ram_line, uint16_t value, bool high_table = false);
void fill_line_item(int section, int item, uint16_t value);  // every line, low table

// Clip planes of one line-RAM line: the low edge bytes through section 1, the ninth bits through
// section 0, whose row offsets of playfields 2 and 3 this sets to 0.
void set_clip_planes(int ram_line, const ClipPlane planes[4]);

void set_playfield_entry(int playfield, int row, int col, uint16_t attributes, uint16_t tile);
void fill_playfield(int playfield, uint16_t attributes, uint16_t tile);
void set_text_cell(int row, int col, uint16_t word);
void set_char_row(int character, int y, uint32_t nibbles);  // pixel 0 in the low nibble
void set_pivot_row(int col, int row, int y, uint32_t nibbles);
void fill_gfx_tile(uint8_t* gfx, int tile, uint8_t value);

struct SpriteWords {
    uint16_t w[8];
};
void set_sprite(int bank, int index, const SpriteWords& words);

// The scenes. Sprites appear two frames after sprite_ram is written, so render three frames.
struct Scene {
    const char* name;
    void (*build)();
};
extern const Scene SCENES[];
extern const int SCENE_COUNT;

// Everything at once: four scrolled and zoomed playfields, text and pivot, hundreds of sprites in
// all four groups, blending, clip windows, mosaic and per-line offsets.
void build_busy_scene();

}  // namespace vscene
