// The columns of a line a layer may draw, cut by its four clip planes.
#pragma once

#include <cstdint>

#include "video/line_columns.h"
#include "video/line_state.h"

struct Span {
    int lo;  // first column
    int hi;  // one past the last column
};

// Each outside plane at most doubles the spans, so four planes give at most 16.
constexpr int MAX_CLIP_SPANS = 16;

// Fills `spans` with the disjoint column ranges inside [46, 366) that `control` lets the layer draw
// and returns their count (0: the layer draws nothing on this line).
int clip_spans(uint16_t control, const ClipPlane planes[CLIP_PLANE_COUNT], Span spans[MAX_CLIP_SPANS]);
