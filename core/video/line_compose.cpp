#include "video/line_compose.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "video/clip_spans.h"
#include "video/sprites.h"

namespace {

constexpr int WIDTH = END_VISIBLE_COLUMN - FIRST_VISIBLE_COLUMN;
constexpr uint16_t NO_TOP_MODE = 0xFF;
constexpr int LAYER_COUNT = 9;
constexpr uint8_t SPRITE_GROUP_OFF = 0;  // a sprite group in blend mode 0 is not drawn
constexpr uint8_t TILE_LAYER_OFF = 3;    // a playfield or the pivot/text layer in mode 3 is not drawn

// The two colour candidates of every visible pixel of the line being composed, indexed by screen
// column - 46. All 16-bit, so the blend loop vectorises.
struct LineBuffers {
    alignas(64) uint16_t top[WIDTH];
    alignas(64) uint16_t bottom[WIDTH];
    alignas(64) uint16_t top_weight[WIDTH];
    alignas(64) uint16_t bottom_weight[WIDTH];
    alignas(64) uint16_t top_priority[WIDTH];
    alignas(64) uint16_t second_priority[WIDTH];
    alignas(64) uint16_t top_mode[WIDTH];
};
LineBuffers buffers;

// One layer's pixels on the line: colour 0 where it is transparent or clipped away.
struct LayerPixels {
    alignas(64) uint16_t colour[WIDTH];
    alignas(64) uint16_t select[WIDTH];  // blend select 1 as all ones, 0 as 0
};
LayerPixels layer_pixels;

// Source column of every screen column for each mosaic size 1-16 (size 1: the column itself).
// A mosaic block is counted from column 432 - 68 and wraps with the 432-column line.
using MosaicTables = std::array<std::array<uint16_t, LINE_COLUMNS>, 17>;
constexpr MosaicTables build_mosaic_tables() {
    MosaicTables tables{};
    for (int size = 1; size <= 16; ++size) {
        for (int g = 0; g < LINE_COLUMNS; ++g) {
            int x = g + 68;
            if (x > 431) x -= 432;
            tables[size][g] = uint16_t(g - x % size);
        }
    }
    return tables;
}
constexpr MosaicTables MOSAIC_SOURCE = build_mosaic_tables();

enum class LayerKind : uint8_t { PivotText, SpriteGroup, Playfield };

struct LayerRef {
    LayerKind kind;
    int index;
    const LayerLine* layer;
};

// Sprite group pixels straight from the sprite frame buffer of this screen line.
class SpriteGroupFetch {
public:
    SpriteGroupFetch(int line, int group, uint8_t blend_select)
        : row_(sprite_fb + line * SPRITE_FB_WIDTH), group_(uint16_t(group)), blend_(uint32_t(blend_select) << 16) {}

    uint32_t operator()(int column) const {
        const uint16_t value = row_[column];
        return ((value >> 10) & 3) == group_ ? value | blend_ : 0;  // an empty pixel has colour 0
    }

private:
    const uint16_t* row_;
    uint16_t group_;
    uint32_t blend_;
};

// Fills layer_pixels from a layer's pixel source over the columns of its clip spans.
template <class Fetch>
void fetch_layer(const Span* spans, int span_count, const uint16_t* source_column, Fetch& fetch) {
    LayerPixels& out = layer_pixels;
    if (span_count != 1 || spans[0].lo != FIRST_VISIBLE_COLUMN || spans[0].hi != END_VISIBLE_COLUMN) {
        std::memset(out.colour, 0, sizeof out.colour);
    }
    for (int s = 0; s < span_count; ++s) {
        for (int g = spans[s].lo; g < spans[s].hi; ++g) {
            const uint32_t fetched = fetch(source_column[g]);
            out.colour[g - FIRST_VISIBLE_COLUMN] = uint16_t(fetched);
            out.select[g - FIRST_VISIBLE_COLUMN] = uint16_t(-int(fetched >> 16));  // a mask
        }
    }
}

// What the blend needs to know of the layer being drawn, with its weights looked up per blend select.
struct LayerConstants {
    uint16_t priority;
    uint16_t mode;
    uint16_t colour_offset;
    uint16_t top_weight[2];         // a translucent top's weight; an opaque top's top weight
    uint16_t opaque_bottom[2];      // an opaque top's bottom weight
    uint16_t second_weight[2];      // the weight of a second layer under a mode-1 top
    uint16_t other_second_weight[2];  // ... under any other top
};

LayerConstants layer_constants(const LayerLine& layer, uint16_t colour_offset, const uint8_t* weight) {
    LayerConstants k{};
    k.priority = layer.priority;
    k.mode = layer.blend_mode;
    k.colour_offset = colour_offset;
    for (int b = 0; b < 2; ++b) {
        k.top_weight[b] = weight[k.mode == 2 ? b : b + 2];
        k.opaque_bottom[b] = weight[b];
        k.second_weight[b] = weight[b];
        k.other_second_weight[b] = weight[b + 2];
    }
    return k;
}

// All-ones when `condition` holds, else 0; the blend works on such masks so it has no branches.
inline uint16_t mask_if(bool condition) { return uint16_t(-int(condition)); }

inline uint16_t choose(uint16_t mask, uint16_t if_set, uint16_t if_clear) {
    return uint16_t((if_set & mask) | (if_clear & ~mask));
}

// Lands layer_pixels on the candidates. Written with masks over the whole line so it vectorises.
template <bool Translucent>
void blend_layer(const LayerConstants& k) {
    LineBuffers& b = buffers;
    const LayerPixels& in = layer_pixels;
    const uint16_t p = k.priority;
    const uint16_t m = k.mode;
    for (int i = 0; i < WIDTH; ++i) {
        const uint16_t raw = in.colour[i];
        const uint16_t select = in.select[i];
        const uint16_t t = b.top_mode[i];
        const uint16_t p2 = b.second_priority[i];
        // A layer never lands on a pixel whose top layer has the same blend mode.
        const uint16_t live = mask_if(raw != 0) & mask_if(t != m);
        const uint16_t above = mask_if(b.top_priority[i] < p);
        const uint16_t colour = uint16_t(raw + k.colour_offset);
        const uint16_t top_weight = choose(select, k.top_weight[1], k.top_weight[0]);
        const uint16_t bottom_weight = choose(select, k.opaque_bottom[1], k.opaque_bottom[0]);
        const uint16_t top =
            live & above & mask_if(Translucent ? top_weight != 0 : (top_weight | bottom_weight) != 0);
        // Below the top: only at or above the second priority, and equal to it gives colour 0.
        const uint16_t second = live & ~above & mask_if(p >= p2);
        const uint16_t second_colour = colour & ~mask_if(p2 == p);
        const uint16_t second_weight = choose(mask_if(t == 1), choose(select, k.second_weight[1], k.second_weight[0]),
                                              choose(select, k.other_second_weight[1], k.other_second_weight[0]));
        b.top[i] = choose(top, colour, b.top[i]);
        b.top_weight[i] = choose(top, top_weight, b.top_weight[i]);
        b.top_mode[i] = choose(top, m, t);
        b.top_priority[i] = choose(top, p, b.top_priority[i]);
        const uint16_t bottom = choose(second, second_colour, b.bottom[i]);
        const uint16_t weight = choose(second, second_weight, b.bottom_weight[i]);
        if constexpr (Translucent) {
            b.bottom[i] = bottom;
            b.bottom_weight[i] = weight;
            b.second_priority[i] = choose(second, p, p2);
        } else {  // an opaque top is also the bottom candidate
            b.bottom[i] = choose(top, colour, bottom);
            b.bottom_weight[i] = choose(top, bottom_weight, weight);
            b.second_priority[i] = choose(top | second, p, p2);
        }
    }
}

void reset_buffers(uint16_t background) {
    LineBuffers& b = buffers;
    std::fill_n(b.top, WIDTH, uint16_t(0));
    std::fill_n(b.bottom, WIDTH, background);
    std::fill_n(b.top_weight, WIDTH, uint16_t(0));
    std::fill_n(b.bottom_weight, WIDTH, uint16_t(8));
    std::fill_n(b.top_priority, WIDTH, uint16_t(0));
    std::fill_n(b.second_priority, WIDTH, uint16_t(0));
    std::fill_n(b.top_mode, WIDTH, NO_TOP_MODE);
}

// The nine layers in their start order, stably sorted by priority, highest first.
void layer_order(const LineState& s, LayerRef order[LAYER_COUNT]) {
    const LayerRef start[LAYER_COUNT] = {
        {LayerKind::PivotText, 0, &s.pivot.layer},
        {LayerKind::SpriteGroup, 0, &s.sprite_groups[0]},
        {LayerKind::Playfield, 0, &s.playfields[0].layer},
        {LayerKind::SpriteGroup, 3, &s.sprite_groups[3]},
        {LayerKind::Playfield, 3, &s.playfields[3].layer},
        {LayerKind::SpriteGroup, 2, &s.sprite_groups[2]},
        {LayerKind::Playfield, 2, &s.playfields[2].layer},
        {LayerKind::SpriteGroup, 1, &s.sprite_groups[1]},
        {LayerKind::Playfield, 1, &s.playfields[1].layer},
    };
    for (int n = 0; n < LAYER_COUNT; ++n) {
        int at = n;
        for (; at > 0 && order[at - 1].layer->priority < start[n].layer->priority; --at) order[at] = order[at - 1];
        order[at] = start[n];
    }
}

bool layer_drawn(const LayerRef& ref, const LineState& s, const FrameOccupancy& occupancy, bool flipped) {
    const LayerLine& layer = *ref.layer;
    if (!(layer.control & LAYER_ENABLE)) return false;
    switch (ref.kind) {
    case LayerKind::SpriteGroup:
        return layer.blend_mode != SPRITE_GROUP_OFF;
    case LayerKind::Playfield:
        return layer.blend_mode != TILE_LAYER_OFF &&
               occupancy.playfields.row[ref.index][playfield_pixel_row(s.playfields[ref.index], flipped) >> 4];
    case LayerKind::PivotText:
        return layer.blend_mode != TILE_LAYER_OFF &&
               (s.pivot.pivot_mode || occupancy.text.row[text_pixel_row(s.pivot, s.line, flipped) >> 3]);
    }
    return false;
}

void fetch_pixels(const LayerRef& ref, const LineState& s, bool flipped, const Span* spans, int span_count) {
    const uint16_t* source_column = MOSAIC_SOURCE[ref.layer->mosaic ? s.mosaic_size : 1].data();
    switch (ref.kind) {
    case LayerKind::Playfield: {
        PlayfieldFetch fetch(s.playfields[ref.index], ref.index, flipped);
        fetch_layer(spans, span_count, source_column, fetch);
        break;
    }
    case LayerKind::PivotText: {
        TextFetch fetch(s.pivot, s.line, flipped);
        fetch_layer(spans, span_count, source_column, fetch);
        break;
    }
    case LayerKind::SpriteGroup: {
        SpriteGroupFetch fetch(s.line, ref.index, ref.layer->blend_select);
        fetch_layer(spans, span_count, source_column, fetch);
        break;
    }
    }
}

inline uint32_t mix_channel(uint32_t a, uint32_t c, int shift, uint32_t wa, uint32_t wc) {
    const uint32_t v = (((a >> shift) & 0xFF) * wa + ((c >> shift) & 0xFF) * wc) >> 3;
    return std::min(v, 255u) << shift;
}

void mix(uint32_t* row) {
    const LineBuffers& b = buffers;
    for (int i = 0; i < WIDTH; ++i) {
        const uint32_t a = palette_rgb[b.top[i] & 0x1FFF];
        const uint32_t c = palette_rgb[b.bottom[i] & 0x1FFF];
        const uint32_t wa = b.top_weight[i];
        const uint32_t wc = b.bottom_weight[i];
        row[i] = mix_channel(a, c, 16, wa, wc) | mix_channel(a, c, 8, wa, wc) | mix_channel(a, c, 0, wa, wc);
    }
}

}  // namespace

void compose_line(const LineState& s, const FrameOccupancy& occupancy, bool flipped, uint32_t* row) {
    reset_buffers(s.background);
    LayerRef order[LAYER_COUNT];
    layer_order(s, order);
    for (const LayerRef& ref : order) {
        if (!layer_drawn(ref, s, occupancy, flipped)) continue;
        Span spans[MAX_CLIP_SPANS];
        const int span_count = clip_spans(ref.layer->control, s.clip, spans);
        if (span_count == 0) continue;
        fetch_pixels(ref, s, flipped, spans, span_count);
        const uint16_t colour_offset = ref.kind == LayerKind::Playfield ? s.playfields[ref.index].colour_offset : 0;
        const LayerConstants k = layer_constants(*ref.layer, colour_offset, s.weight);
        if (k.mode == 1 || k.mode == 2) {
            blend_layer<true>(k);
        } else {
            blend_layer<false>(k);
        }
    }
    mix(row);
}
