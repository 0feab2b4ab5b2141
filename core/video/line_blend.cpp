#include "video/line_blend.h"

#include <algorithm>
#include <cstring>

#include "video/lanes.h"
#include "video/video_memory.h"

namespace {

constexpr int WIDTH = VISIBLE_COLUMNS;
constexpr uint16_t NO_TOP = 0xFF;  // top mode while no layer has taken the top

// Per pixel: the top colour A, the top mode T with the top weight wA, the bottom colour B, the second
// priority P2 with the bottom weight wB. The modes, priorities and weights share words so the blend
// loop, written over 16-bit words, has fewer loads and stores.
struct Candidates {
    alignas(64) uint16_t top[WIDTH];
    alignas(64) uint16_t top_info[WIDTH];  // T << 8 | wA
    alignas(64) uint16_t bottom[WIDTH];
    alignas(64) uint16_t bottom_info[WIDTH];  // P2 << 8 | wB
};
Candidates candidates;

}  // namespace

alignas(64) uint16_t layer_pixels[VISIBLE_COLUMNS];
alignas(64) uint16_t layer_clip[VISIBLE_COLUMNS];

namespace {

constexpr uint16_t info(int high, int weight) { return uint16_t(high << 8 | weight); }

// Columns are blended in groups of eight; a group with nothing to draw is passed over.
constexpr int GROUP = 8;

// A layer's constants, each repeated for the columns of a group (so the group loop reads them as
// vectors) and looked up for both blend selects where it depends on the select.
struct LayerConstants {
    uint16_t mode[GROUP];
    uint16_t priority[GROUP];
    uint16_t colour_offset[GROUP];
    uint16_t may_top[GROUP];               // all ones when the layer's priority is above 0
    uint16_t top_ok[2][GROUP];             // all ones when a top with this select has weight to show
    uint16_t top_info[2][GROUP];           // its T << 8 | wA
    uint16_t opaque_bottom[2][GROUP];      // an opaque top's P2 << 8 | wB
    uint16_t second_info[2][GROUP];        // a second layer's P2 << 8 | wB under a mode-1 top
    uint16_t other_second_info[2][GROUP];  // ... under any other top
};

inline void splat(uint16_t (&lanes)[GROUP], int value) { std::fill_n(lanes, GROUP, uint16_t(value)); }

// With one blend select for the whole layer, only slot 0 of the select-dependent constants is used
// and holds that select's value.
LayerConstants layer_constants(int priority, int mode, uint16_t colour_offset, const uint8_t weight[4],
                               int blend_select) {
    LayerConstants k;
    splat(k.mode, mode);
    splat(k.priority, priority);
    splat(k.colour_offset, colour_offset);
    splat(k.may_top, priority > 0 ? 0xFFFF : 0);
    const bool translucent = mode == 1 || mode == 2;
    for (int slot = 0; slot < 2; ++slot) {
        const int b = blend_select == PER_PIXEL_BLEND_SELECT ? slot : blend_select;
        // Mode 1 weighs the top with weight[b + 2], mode 2 with weight[b]; an opaque top is both
        // candidates, weighted weight[b + 2] and weight[b], and shows when they are not both 0.
        const int top_weight = weight[mode == 2 ? b : b + 2];
        const bool shows = translucent ? top_weight != 0 : weight[b] + weight[b + 2] != 0;
        splat(k.top_ok[slot], shows ? 0xFFFF : 0);
        splat(k.top_info[slot], info(mode, top_weight));
        splat(k.opaque_bottom[slot], info(priority, weight[b]));
        splat(k.second_info[slot], info(priority, weight[b]));
        splat(k.other_second_info[slot], info(priority, weight[b + 2]));
    }
    return k;
}

// All ones when `condition` holds, else 0: the blend works on masks so it has no branches and
// the compiler can vectorise it.
inline uint16_t mask_if(bool condition) { return uint16_t(-int(condition)); }

inline uint16_t choose(uint16_t mask, uint16_t if_set, uint16_t if_clear) {
    return uint16_t(if_clear ^ ((if_clear ^ if_set) & mask));
}

// A select-dependent constant for the pixel's blend select (all ones for select 1).
template <bool PerPixelSelect>
inline uint16_t for_select(const uint16_t (&value)[2][GROUP], uint16_t select, int j) {
    return PerPixelSelect ? choose(select, value[1][j], value[0][j]) : value[0][j];
}

// Column g + j of the layer onto the candidates.
//
// The layers come highest priority first, so a top, once there, has a priority at least the
// layer's: "the top's priority is below the layer's" is the same as "no top yet, and the layer's
// priority is above 0", and the top's priority need not be kept.
template <bool Translucent, bool PerPixelSelect>
inline void blend_pixel(const LayerConstants& k, int g, int j) {
    Candidates& c = candidates;
    const int i = g + j;
    const uint16_t colour_index = layer_pixels[i] & layer_clip[i] & PIXEL_COLOUR_MASK;
    const uint16_t select = uint16_t(int16_t(layer_pixels[i]) >> 15);  // all ones for blend select 1
    const uint16_t top_info = c.top_info[i];
    const uint16_t bottom_info = c.bottom_info[i];
    const uint16_t t = top_info >> 8;
    const uint16_t p2 = bottom_info >> 8;
    // A layer never lands on a pixel whose top layer has the same blend mode.
    const uint16_t live = mask_if(colour_index != 0) & mask_if(t != k.mode[j]);
    const uint16_t above = mask_if(t == NO_TOP) & k.may_top[j];
    const uint16_t colour = uint16_t(colour_index + k.colour_offset[j]);
    const uint16_t top = live & above & for_select<PerPixelSelect>(k.top_ok, select, j);
    // Below the top: only at or above the second priority, and equal to it gives colour 0.
    const uint16_t second = live & ~above & mask_if(k.priority[j] >= p2);
    const uint16_t second_colour = colour & ~mask_if(p2 == k.priority[j]);
    const uint16_t second_info = choose(mask_if(t == 1), for_select<PerPixelSelect>(k.second_info, select, j),
                                        for_select<PerPixelSelect>(k.other_second_info, select, j));
    c.top[i] = choose(top, colour, c.top[i]);
    c.top_info[i] = choose(top, for_select<PerPixelSelect>(k.top_info, select, j), top_info);
    const uint16_t bottom = choose(second, second_colour, c.bottom[i]);
    const uint16_t new_bottom_info = choose(second, second_info, bottom_info);
    if constexpr (Translucent) {
        c.bottom[i] = bottom;
        c.bottom_info[i] = new_bottom_info;
    } else {  // an opaque top is also the bottom candidate
        c.bottom[i] = choose(top, colour, bottom);
        c.bottom_info[i] = choose(top, for_select<PerPixelSelect>(k.opaque_bottom, select, j), new_bottom_info);
    }
}

// Whether the layer has anything to draw in columns g to g + 7, tested four columns per word.
inline bool group_has_pixels(int g) {
    uint64_t pixels[2], clip[2];
    std::memcpy(pixels, layer_pixels + g, sizeof pixels);
    std::memcpy(clip, layer_clip + g, sizeof clip);
    constexpr uint64_t COLOUR_LANES = 0x0001000100010001ull * PIXEL_COLOUR_MASK;
    return (((pixels[0] & clip[0]) | (pixels[1] & clip[1])) & COLOUR_LANES) != 0;
}

template <bool Translucent, bool PerPixelSelect>
void blend_columns(const LayerConstants& k) {
    for (int g = 0; g < WIDTH; g += GROUP) {
        if (!group_has_pixels(g)) continue;
        for (int j = 0; j < GROUP; ++j) blend_pixel<Translucent, PerPixelSelect>(k, g, j);
    }
}

// palette_rgb with each channel in its own 16-bit lane (blue lane 0, green 1, red 2, lane 3 zero), so
// the mix weighs all three channels of two pixels with one vector multiply.
uint64_t palette_lanes[PALETTE_ENTRIES];

inline uint64_t to_lanes(uint32_t rgb) {
    return uint64_t(rgb & 0xFF) | uint64_t(rgb & 0xFF00) << 8 | uint64_t(rgb & 0xFF0000) << 16;
}

// A weight 0-8 in each of the three colour lanes, looked up by the low byte of a candidate's info word.
struct WeightLanes {
    uint64_t lanes[256];
    constexpr WeightLanes() : lanes() {
        for (int w = 0; w < 256; ++w) lanes[w] = uint64_t(w) * 0x0000000100010001ull;
    }
};
constexpr WeightLanes WEIGHT_LANES;

// Columns i and i + 1, each channel min(255, (top x top weight + bottom x bottom weight) >> 3), the
// channels of both pixels in one vector's lanes.
inline Lanes16 mix_two(const Candidates& c, int i) {
    const Lanes16 top = lanes_from_pair(palette_lanes[c.top[i] & 0x1FFF], palette_lanes[c.top[i + 1] & 0x1FFF]);
    const Lanes16 bottom =
        lanes_from_pair(palette_lanes[c.bottom[i] & 0x1FFF], palette_lanes[c.bottom[i + 1] & 0x1FFF]);
    const Lanes16 top_weight = lanes_from_pair(WEIGHT_LANES.lanes[c.top_info[i] & 0xFF],
                                               WEIGHT_LANES.lanes[c.top_info[i + 1] & 0xFF]);
    const Lanes16 bottom_weight = lanes_from_pair(WEIGHT_LANES.lanes[c.bottom_info[i] & 0xFF],
                                                  WEIGHT_LANES.lanes[c.bottom_info[i + 1] & 0xFF]);
    const Lanes16 sum = (top * top_weight + bottom * bottom_weight) >> 3;  // at most 510
    return sum | ((sum > 255) & 0xFF);                                     // saturate: the low byte all ones
}

}  // namespace

void blend_begin_frame() {
    for (int i = 0; i < PALETTE_ENTRIES; ++i) palette_lanes[i] = to_lanes(palette_rgb[i]);
}

void blend_begin_line(uint16_t background) {
    Candidates& c = candidates;
    std::fill_n(c.top, WIDTH, uint16_t(0));
    std::fill_n(c.top_info, WIDTH, info(NO_TOP, 0));
    std::fill_n(c.bottom, WIDTH, background);
    std::fill_n(c.bottom_info, WIDTH, info(0, 8));
}

void blend_layer(int priority, int blend_mode, uint16_t colour_offset, const uint8_t weight[4], int blend_select) {
    const LayerConstants k = layer_constants(priority, blend_mode, colour_offset, weight, blend_select);
    const bool translucent = blend_mode == 1 || blend_mode == 2;
    if (blend_select == PER_PIXEL_BLEND_SELECT) {
        translucent ? blend_columns<true, true>(k) : blend_columns<false, true>(k);
    } else {
        translucent ? blend_columns<true, false>(k) : blend_columns<false, false>(k);
    }
}

void blend_mix_line(uint32_t* row) {
    const Candidates& c = candidates;
    for (int i = 0; i < WIDTH; i += 4) {
        // Lane bytes blue, green, red, 0: four pixels of 0x00RRGGBB in host (little-endian) order.
        const Bytes16 pixels = low_bytes(mix_two(c, i), mix_two(c, i + 2));
        std::memcpy(row + i, &pixels, sizeof pixels);
    }
}
