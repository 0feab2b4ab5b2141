// The two colour candidates (top and bottom) of every visible pixel of the line being composed: how
// each layer lands on them, and the final mix into the picture.
#pragma once

#include <cstdint>

#include "video/line_columns.h"

// The layer to land next, indexed by screen column - 46: its pixels in the composer's format
// (line_columns.h), 0 (transparent) wherever it does not draw, its clip planes included.
extern uint16_t layer_pixels[VISIBLE_COLUMNS];

// Starts a frame: takes in palette_rgb, which must be up to date.
void blend_begin_frame();

// Starts a line: the background colour at full weight as the bottom, no top.
void blend_begin_line(uint16_t background);

// The blend select of a layer whose pixels carry their own (bit 15 of each pixel).
constexpr int PER_PIXEL_BLEND_SELECT = -1;

// Lands the layer in layer_pixels. Layers must come highest priority first. `weight`
// holds the line's four blend weights; `blend_select` is 0 or 1 for the whole layer, or
// PER_PIXEL_BLEND_SELECT.
void blend_layer(int priority, int blend_mode, uint16_t colour_offset, const uint8_t weight[4],
                 int blend_select);

// Mixes the candidates into 320 pixels of 0x00RRGGBB.
void blend_mix_line(uint32_t* row);
