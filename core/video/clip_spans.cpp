#include "video/clip_spans.h"

#include <algorithm>

namespace {

// Keeps the part of every span between the plane's edges.
int clip_inside(int left, int right, Span* spans, int count) {
    int kept = 0;
    for (int j = 0; j < count; ++j) {
        const Span s = spans[j];
        if (left <= s.hi && right >= s.lo) spans[kept++] = {std::max(s.lo, left), std::min(s.hi, right)};
    }
    return kept;
}

// Keeps the parts of every span left of the plane, then the parts right of it.
int clip_outside(int left, int right, Span* spans, int count) {
    Span split[MAX_CLIP_SPANS];
    int n = 0;
    for (int j = 0; j < count; ++j) {
        const Span s{spans[j].lo, std::min(spans[j].hi, left)};
        if (s.lo < s.hi) split[n++] = s;
    }
    for (int j = 0; j < count; ++j) {
        const Span s{std::max(spans[j].lo, right), spans[j].hi};
        if (s.lo < s.hi) split[n++] = s;
    }
    std::copy(split, split + n, spans);
    return n;
}

}  // namespace

int clip_spans(uint16_t control, const ClipPlane planes[CLIP_PLANE_COUNT], Span spans[MAX_CLIP_SPANS]) {
    spans[0] = {FIRST_VISIBLE_COLUMN, END_VISIBLE_COLUMN};
    int count = 1;
    const int enable = (control >> LAYER_CLIP_ENABLE_SHIFT) & 15;
    const int sense = (control >> LAYER_CLIP_SENSE_SHIFT) & 15;
    const int inside = (control & LAYER_CLIP_REVERSE) ? enable & ~sense : enable & sense;
    for (int i = 0; i < CLIP_PLANE_COUNT; ++i) {
        if (!((enable >> i) & 1)) continue;
        const int left = planes[i].left - 1;
        const int right = planes[i].right - 2;
        if ((inside >> i) & 1) {
            if (left > right) return 0;
            count = clip_inside(left, right, spans, count);
        } else if (left <= right) {
            count = clip_outside(left, right, spans, count);
        }
    }
    return count;
}
