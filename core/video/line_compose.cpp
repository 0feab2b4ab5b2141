#include "video/line_compose.h"

#include <algorithm>
#include <array>

#include "video/clip_spans.h"
#include "video/line_blend.h"
#include "video/line_columns.h"
#include "video/sprite_group_layer.h"

namespace {

constexpr int LAYER_COUNT = 9;
constexpr uint8_t SPRITE_GROUP_OFF = 0;  // a sprite group in blend mode 0 is not drawn
constexpr uint8_t TILE_LAYER_OFF = 3;    // a playfield or the pivot/text layer in mode 3 is not drawn

// Source column of every screen column for each mosaic size 2-16.
// A mosaic block is counted from column 432 - 68 and wraps with the 432-column line.
using MosaicTables = std::array<std::array<uint16_t, LINE_COLUMNS>, 17>;
constexpr MosaicTables build_mosaic_tables() {
    MosaicTables tables{};
    for (int size = 2; size <= 16; ++size) {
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

// The nine layers in their start order, stably sorted by priority, highest first.
void layer_order(const LineState& s, LayerRef order[LAYER_COUNT]) {
    const LayerRef start[LAYER_COUNT] = {
        {LayerKind::PivotText, 0, &s.pivot.layer},         {LayerKind::SpriteGroup, 0, &s.sprite_groups[0]},
        {LayerKind::Playfield, 0, &s.playfields[0].layer}, {LayerKind::SpriteGroup, 3, &s.sprite_groups[3]},
        {LayerKind::Playfield, 3, &s.playfields[3].layer}, {LayerKind::SpriteGroup, 2, &s.sprite_groups[2]},
        {LayerKind::Playfield, 2, &s.playfields[2].layer}, {LayerKind::SpriteGroup, 1, &s.sprite_groups[1]},
        {LayerKind::Playfield, 1, &s.playfields[1].layer},
    };
    for (int n = 0; n < LAYER_COUNT; ++n) {
        int at = n;
        for (; at > 0 && order[at - 1].layer->priority < start[n].layer->priority; --at)
            order[at] = order[at - 1];
        order[at] = start[n];
    }
}

bool layer_drawn(const LayerRef& ref, const LineState& s, const FrameOccupancy& occupancy, bool flipped) {
    const LayerLine& layer = *ref.layer;
    if (!(layer.control & LAYER_ENABLE)) return false;
    switch (ref.kind) {
        case LayerKind::SpriteGroup: return layer.blend_mode != SPRITE_GROUP_OFF;
        case LayerKind::Playfield:
            return layer.blend_mode != TILE_LAYER_OFF &&
                   occupancy.playfields
                       .row[ref.index][playfield_pixel_row(s.playfields[ref.index], flipped) >> 4];
        case LayerKind::PivotText:
            return layer.blend_mode != TILE_LAYER_OFF &&
                   (s.pivot.pivot_mode || occupancy.text.row[text_pixel_row(s.pivot, s.line, flipped) >> 3]);
    }
    return false;
}

void fill_layer_pixels(const LayerRef& ref, const LineState& s, bool flipped) {
    const uint16_t* source_column =
        ref.layer->mosaic && s.mosaic_size > 1 ? MOSAIC_SOURCE[s.mosaic_size].data() : nullptr;
    switch (ref.kind) {
        case LayerKind::Playfield:
            PlayfieldLineFill(s.playfields[ref.index], ref.index, flipped).fill(source_column, layer_pixels);
            break;
        case LayerKind::PivotText:
            TextLineFill(s.pivot, s.line, flipped).fill(source_column, layer_pixels);
            break;
        case LayerKind::SpriteGroup:
            fill_sprite_group_line(s.line, ref.index, source_column, layer_pixels);
            break;
    }
}

// Makes the layer transparent outside its clip spans (which come left to right and do not overlap).
void clear_outside_spans(const Span* spans, int span_count) {
    auto clear = [](int from, int to) {  // screen columns
        std::fill(layer_pixels + (from - FIRST_VISIBLE_COLUMN), layer_pixels + (to - FIRST_VISIBLE_COLUMN),
                  0);
    };
    int from = FIRST_VISIBLE_COLUMN;
    for (int i = 0; i < span_count; ++i) {
        if (spans[i].lo > from) clear(from, spans[i].lo);
        from = std::max(from, spans[i].hi);
    }
    clear(from, END_VISIBLE_COLUMN);
}

}  // namespace

void compose_line(const LineState& s, const FrameOccupancy& occupancy, bool flipped, uint32_t* row) {
    blend_begin_line(s.background);
    LayerRef order[LAYER_COUNT];
    layer_order(s, order);
    for (const LayerRef& ref : order) {
        if (!layer_drawn(ref, s, occupancy, flipped)) continue;
        Span spans[MAX_CLIP_SPANS];
        const int span_count = clip_spans(ref.layer->control, s.clip, spans);
        if (span_count == 0) continue;
        fill_layer_pixels(ref, s, flipped);
        clear_outside_spans(spans, span_count);
        const bool playfield = ref.kind == LayerKind::Playfield;
        blend_layer(ref.layer->priority, ref.layer->blend_mode,
                    playfield ? s.playfields[ref.index].colour_offset : 0, s.weight,
                    playfield ? PER_PIXEL_BLEND_SELECT : ref.layer->blend_select);
    }
    blend_mix_line(row);
}
