// One screen line: the nine layers drawn in priority order into two colour candidates per pixel,
// then mixed by their blend weights.
#pragma once

#include <cstdint>

#include "video/line_state.h"
#include "video/playfield_layer.h"
#include "video/text_layer.h"

struct FrameOccupancy {
    PlayfieldOccupancy playfields;
    TextOccupancy text;
};

// Composes screen line state.line into `row` (320 pixels, 0x00RRGGBB).
void compose_line(const LineState& state, const FrameOccupancy& occupancy, bool flipped, uint32_t* row);
