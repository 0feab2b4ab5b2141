// The video chip's per-scanline state: set up from the scroll registers at the start of a frame,
// then updated line by line from the eight sections of line RAM. An item a line does not enable
// keeps the value it had on the line before.
#pragma once

#include <cstdint>

constexpr int LINE_RAM_LINES = 256;
constexpr int PLAYFIELD_COUNT = 4;
constexpr int SPRITE_GROUP_COUNT = 4;
constexpr int CLIP_PLANE_COUNT = 4;
constexpr int BLEND_WEIGHT_COUNT = 4;

// Layer control word, the same for playfields, the pivot/text layer and the sprite groups.
constexpr uint16_t LAYER_PRIORITY_MASK = 0x000F;
constexpr int LAYER_CLIP_SENSE_SHIFT = 4;
constexpr int LAYER_CLIP_ENABLE_SHIFT = 8;
constexpr uint16_t LAYER_CLIP_REVERSE = 0x1000;
constexpr uint16_t LAYER_ENABLE = 0x2000;
constexpr int LAYER_BLEND_MODE_SHIFT = 14;

struct ClipPlane {
    int left = 0;  // 9-bit edges
    int right = 0;
};

struct LayerLine {
    uint16_t control = 0;
    uint8_t priority = 0;
    uint8_t blend_mode = 0;
    bool mosaic = false;
    uint8_t blend_select = 0;  // sprite groups and the pivot/text layer; playfield tiles carry their own
};

struct PlayfieldLine {
    LayerLine layer;
    int32_t row_offset = 0;  // playfields 2 and 3 only
    int32_t x_step = 128;    // 8-bit fraction
    int32_t y_step = 0;      // 8-bit fraction
    uint16_t colour_offset = 0;
    int32_t line_x_offset = 0;
    int32_t x_origin = 0;    // from the X scroll, 8-bit fraction
    int32_t y_origin = 0;    // from the Y scroll, 8-bit fraction
    int32_t y_position = 0;  // 8-bit fraction
    int32_t x_start = 0;     // 8-bit fraction
};

struct PivotLine {
    LayerLine layer;
    bool pivot_mode = false;
    int32_t x_offset = 0;  // from the pivot/text scroll registers
    int32_t y_offset = 0;
    uint16_t y_scroll = 0;  // register 13 as written, picks the pivot attribute bank
};

struct LineState {
    int line = 0;  // screen line 0-255
    ClipPlane clip[CLIP_PLANE_COUNT];
    uint8_t weight[BLEND_WEIGHT_COUNT] = {};  // 0-8
    int mosaic_size = 16;                     // 1-16
    uint16_t background = 0;                  // palette index
    PivotLine pivot;
    LayerLine sprite_groups[SPRITE_GROUP_COUNT];
    PlayfieldLine playfields[PLAYFIELD_COUNT];
};

// The word index in line_ram of an item's data on a line-RAM line, or 0 when the line's enable word
// selects neither of the item's two tables.
int line_ram_source(int section, int item, int ram_line);

// Starts a frame: the line state's defaults, the playfield origins and the pivot/text offsets.
void line_state_begin_frame(LineState& state, bool flipped);

// Applies every item that line-RAM line `ram_line` enables, then places each playfield's X start.
void line_state_read_line(LineState& state, int ram_line);

// Moves every playfield down by its Y step.
void line_state_advance(LineState& state);
