#include "video/line_blend.h"

#include <algorithm>
#include <cstring>

#include "video/lanes.h"
#include "video/video_memory.h"

namespace {

constexpr int WIDTH = VISIBLE_COLUMNS;
// Top mode while no layer has taken the top; below 0x80, so the info words stay positive 16-bit lanes.
constexpr int16_t NO_TOP = 0x7F;

// Per pixel: the top colour A, the top mode T with the top weight wA, the bottom colour B, the second
// priority P2 with the bottom weight wB. The modes, priorities and weights share words so the blend,
// eight columns per vector, has fewer loads and stores.
struct Candidates {
    alignas(64) uint16_t top[WIDTH];
    alignas(64) uint16_t top_info[WIDTH];  // T << 8 | wA
    alignas(64) uint16_t bottom[WIDTH];
    alignas(64) uint16_t bottom_info[WIDTH];  // P2 << 8 | wB
};
Candidates candidates;

}  // namespace

alignas(64) uint16_t layer_pixels[VISIBLE_COLUMNS];

namespace {

constexpr int16_t info(int high, int weight) { return int16_t(high << 8 | weight); }

// Columns are blended in groups of eight, one vector; a group with nothing to draw is passed over.
constexpr int GROUP = 8;

// A layer's constants in every lane, looked up for both blend selects where they depend on the select.
struct LayerConstants {
    Lanes16 mode;
    Lanes16 priority;
    Lanes16 colour_offset;
    Lanes16 may_top;               // all ones when the layer's priority is above 0
    Lanes16 top_ok[2];             // all ones when a top with this select has weight to show
    Lanes16 top_info[2];           // its T << 8 | wA
    Lanes16 opaque_bottom[2];      // an opaque top's P2 << 8 | wB
    Lanes16 second_info[2];        // a second layer's P2 << 8 | wB under a mode-1 top
    Lanes16 other_second_info[2];  // ... under any other top
};

inline Lanes16 splat(int value) { return Lanes16{} + int16_t(value); }

// With one blend select for the whole layer, only slot 0 of the select-dependent constants is used
// and holds that select's value.
LayerConstants layer_constants(int priority, int mode, uint16_t colour_offset, const uint8_t weight[4],
                               int blend_select) {
    LayerConstants k;
    k.mode = splat(mode);
    k.priority = splat(priority);
    k.colour_offset = splat(colour_offset);
    k.may_top = splat(priority > 0 ? -1 : 0);
    const bool translucent = mode == 1 || mode == 2;
    for (int slot = 0; slot < 2; ++slot) {
        const int b = blend_select == PER_PIXEL_BLEND_SELECT ? slot : blend_select;
        // Mode 1 weighs the top with weight[b + 2], mode 2 with weight[b]; an opaque top is both
        // candidates, weighted weight[b + 2] and weight[b], and shows when they are not both 0.
        const int top_weight = weight[mode == 2 ? b : b + 2];
        const bool shows = translucent ? top_weight != 0 : weight[b] + weight[b + 2] != 0;
        k.top_ok[slot] = splat(shows ? -1 : 0);
        k.top_info[slot] = splat(info(mode, top_weight));
        k.opaque_bottom[slot] = splat(info(priority, weight[b]));
        k.second_info[slot] = splat(info(priority, weight[b]));
        k.other_second_info[slot] = splat(info(priority, weight[b + 2]));
    }
    return k;
}

// Lanes of if_set where mask is all ones, of if_clear where it is 0: the blend works on masks so it
// has no branches.
inline Lanes16 choose(Lanes16 mask, Lanes16 if_set, Lanes16 if_clear) {
    return if_clear ^ ((if_clear ^ if_set) & mask);
}

// A select-dependent constant for each pixel's blend select (all ones for select 1).
template <bool PerPixelSelect> inline Lanes16 for_select(const Lanes16 (&value)[2], Lanes16 select) {
    return PerPixelSelect ? choose(select, value[1], value[0]) : value[0];
}

// The candidates of a line before any layer lands: no top, the background at full weight below.
constexpr int16_t START_TOP_INFO = info(NO_TOP, 0);
constexpr int16_t START_BOTTOM_INFO = info(0, 8);

// The line's background colour and whether a layer has landed on it yet: the first layer starts from
// the known state instead of reading it.
uint16_t line_background;
bool line_has_layer;

// Columns i to i + 7 of the layer onto the candidates; the First layer of the line writes them all.
//
// The layers come highest priority first, so a top, once there, has a priority at least the
// layer's: "the top's priority is below the layer's" is the same as "no top yet, and the layer's
// priority is above 0", and the top's priority need not be kept.
template <bool Translucent, bool PerPixelSelect, bool First>
inline void blend_group(const LayerConstants& k, Lanes16 pixels, int i) {
    Candidates& c = candidates;
    const Lanes16 old_top = First ? Lanes16{} : load_lanes(c.top + i);
    const Lanes16 top_info = First ? splat(START_TOP_INFO) : load_lanes(c.top_info + i);
    const Lanes16 old_bottom = First ? splat(line_background) : load_lanes(c.bottom + i);
    const Lanes16 bottom_info = First ? splat(START_BOTTOM_INFO) : load_lanes(c.bottom_info + i);
    const Lanes16 colour_index = pixels & int16_t(PIXEL_COLOUR_MASK);
    const Lanes16 select = pixels >> 15;  // all ones for blend select 1
    const Lanes16 t = top_info >> 8;
    const Lanes16 p2 = bottom_info >> 8;
    // A layer never lands on a pixel whose top layer has the same blend mode.
    const Lanes16 live = (colour_index != 0) & (t != k.mode);
    const Lanes16 above = (t == NO_TOP) & k.may_top;
    const Lanes16 colour = wrapping_add(colour_index, k.colour_offset);  // kept to 16 bits
    const Lanes16 top = live & above & for_select<PerPixelSelect>(k.top_ok, select);
    // Below the top: only at or above the second priority, and equal to it gives colour 0.
    const Lanes16 second = live & ~above & (k.priority >= p2);
    const Lanes16 second_colour = colour & ~(p2 == k.priority);
    const Lanes16 second_info = choose(t == 1, for_select<PerPixelSelect>(k.second_info, select),
                                       for_select<PerPixelSelect>(k.other_second_info, select));
    store_lanes(c.top + i, choose(top, colour, old_top));
    store_lanes(c.top_info + i, choose(top, for_select<PerPixelSelect>(k.top_info, select), top_info));
    const Lanes16 bottom = choose(second, second_colour, old_bottom);
    const Lanes16 new_bottom_info = choose(second, second_info, bottom_info);
    if constexpr (Translucent) {
        store_lanes(c.bottom + i, bottom);
        store_lanes(c.bottom_info + i, new_bottom_info);
    } else {  // an opaque top is also the bottom candidate
        store_lanes(c.bottom + i, choose(top, colour, bottom));
        store_lanes(c.bottom_info + i,
                    choose(top, for_select<PerPixelSelect>(k.opaque_bottom, select), new_bottom_info));
    }
}

template <bool Translucent, bool PerPixelSelect, bool First> void blend_columns(const LayerConstants& k) {
    // A pixel whose second priority is above the layer's is settled: its top is at least as high, so
    // the layer can neither take the top nor come second there. Groups where every column is
    // transparent or settled are passed over (the first layer must write every group).
    const Lanes16 settled_from = (k.priority + 1) << 8;  // P2 << 8 | wB at or above this: settled
    for (int i = 0; i < WIDTH; i += GROUP) {
        const Lanes16 pixels = load_lanes(layer_pixels + i);
        if (First || any_lane(pixels & (load_lanes(candidates.bottom_info + i) < settled_from))) {
            blend_group<Translucent, PerPixelSelect, First>(k, pixels, i);
        }
    }
}

template <bool Translucent, bool PerPixelSelect> void blend_columns(const LayerConstants& k) {
    if (line_has_layer) {
        blend_columns<Translucent, PerPixelSelect, false>(k);
    } else {
        blend_columns<Translucent, PerPixelSelect, true>(k);
        line_has_layer = true;
    }
}

// palette_rgb with each channel in its own 16-bit lane (blue lane 0, green 1, red 2, lane 3 zero), so
// the mix weighs all three channels of two pixels with one vector multiply.
uint64_t palette_lanes[PALETTE_ENTRIES];

inline uint64_t to_lanes(uint32_t rgb) {
    return uint64_t(rgb & 0xFF) | uint64_t(rgb & 0xFF00) << 8 | uint64_t(rgb & 0xFF0000) << 16;
}

// The weights of eight columns, each in the three colour lanes of its pixel: pair[k] weighs columns
// 2k and 2k + 1 of the group.
struct PairWeights {
    Lanes16 pair[4];
};

inline PairWeights pair_weights(Lanes16 info) {
    const Lanes16 w = info & 0xFF;
    // Each weight twice, then each doubled weight twice again: interleaves, which every vector unit has.
    const Lanes32 low = Lanes32(__builtin_shufflevector(w, w, 0, 0, 1, 1, 2, 2, 3, 3));
    const Lanes32 high = Lanes32(__builtin_shufflevector(w, w, 4, 4, 5, 5, 6, 6, 7, 7));
    return {{Lanes16(__builtin_shufflevector(low, low, 0, 0, 1, 1)),
             Lanes16(__builtin_shufflevector(low, low, 2, 2, 3, 3)),
             Lanes16(__builtin_shufflevector(high, high, 0, 0, 1, 1)),
             Lanes16(__builtin_shufflevector(high, high, 2, 2, 3, 3))}};
}

// Columns i and i + 1, each channel min(255, (top x top weight + bottom x bottom weight) >> 3), the
// channels of both pixels in one vector's lanes.
inline Lanes16 mix_two(const Candidates& c, int i, Lanes16 top_weight, Lanes16 bottom_weight) {
    const Lanes16 top =
        lanes_from_pair(palette_lanes[c.top[i] & 0x1FFF], palette_lanes[c.top[i + 1] & 0x1FFF]);
    const Lanes16 bottom =
        lanes_from_pair(palette_lanes[c.bottom[i] & 0x1FFF], palette_lanes[c.bottom[i + 1] & 0x1FFF]);
    const Lanes16 sum = (top * top_weight + bottom * bottom_weight) >> 3;  // at most 510
    return sum | ((sum > 255) & 0xFF);                                     // saturate: the low byte all ones
}

}  // namespace

void blend_begin_frame() {
    for (int i = 0; i < PALETTE_ENTRIES; ++i) palette_lanes[i] = to_lanes(palette_rgb[i]);
}

void blend_begin_line(uint16_t background) {
    line_background = background;
    line_has_layer = false;
}

void blend_layer(int priority, int blend_mode, uint16_t colour_offset, const uint8_t weight[4],
                 int blend_select) {
    const LayerConstants k = layer_constants(priority, blend_mode, colour_offset, weight, blend_select);
    const bool translucent = blend_mode == 1 || blend_mode == 2;
    if (blend_select == PER_PIXEL_BLEND_SELECT) {
        translucent ? blend_columns<true, true>(k) : blend_columns<false, true>(k);
    } else {
        translucent ? blend_columns<true, false>(k) : blend_columns<false, false>(k);
    }
}

void blend_mix_line(uint32_t* row) {
    Candidates& c = candidates;
    if (!line_has_layer) {  // the starting candidates, which no layer has written
        std::fill_n(c.top, WIDTH, uint16_t(0));
        std::fill_n(c.top_info, WIDTH, uint16_t(START_TOP_INFO));
        std::fill_n(c.bottom, WIDTH, line_background);
        std::fill_n(c.bottom_info, WIDTH, uint16_t(START_BOTTOM_INFO));
    }
    for (int i = 0; i < WIDTH; i += GROUP) {
        const PairWeights top = pair_weights(load_lanes(c.top_info + i));
        const PairWeights bottom = pair_weights(load_lanes(c.bottom_info + i));
        // Lane bytes blue, green, red, 0: four pixels of 0x00RRGGBB in host (little-endian) order.
        const Bytes16 left = low_bytes(mix_two(c, i, top.pair[0], bottom.pair[0]),
                                       mix_two(c, i + 2, top.pair[1], bottom.pair[1]));
        const Bytes16 right = low_bytes(mix_two(c, i + 4, top.pair[2], bottom.pair[2]),
                                        mix_two(c, i + 6, top.pair[3], bottom.pair[3]));
        std::memcpy(row + i, &left, sizeof left);
        std::memcpy(row + i + 4, &right, sizeof right);
    }
}
