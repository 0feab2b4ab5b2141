#include "video/line_state.h"

#include "video/video_memory.h"

namespace {

constexpr int ENABLE_TABLE_BYTES = 0x200;
constexpr int DATA_BASE = 0x4000;
constexpr int SECTION_BYTES = 0x1000;
constexpr int DATA_TABLE_BYTES = 0x200;

// The Y step of section 4 item i goes to this playfield (its X step to playfield i).
constexpr int Y_STEP_PLAYFIELD[PLAYFIELD_COUNT] = {0, 3, 2, 1};

// The data table (0-7) an item's enable bits select, or -1 for none: the high table wins.
int item_table(uint16_t enable, int item) {
    if (enable & (0x10 << item)) return item + 4;
    if (enable & (1 << item)) return item;
    return -1;
}

int data_offset(int section, int table, int ram_line) {
    return DATA_BASE + section * SECTION_BYTES + table * DATA_TABLE_BYTES + ram_line * 2;
}

// One line-RAM line with its eight enable words, read once for all the line's items.
struct RamLine {
    int line;
    uint16_t enable[8];
};

bool read_item(const RamLine& n, int section, int item, uint16_t& word) {
    const int table = item_table(n.enable[section], item);
    if (table < 0) return false;
    word = read_be16(line_ram + data_offset(section, table, n.line));
    return true;
}

void set_control(LayerLine& layer, uint16_t control) {
    layer.control = control;
    layer.priority = control & LAYER_PRIORITY_MASK;
    layer.blend_mode = control >> LAYER_BLEND_MODE_SHIFT;
}

void set_edge_bit8(int& edge, bool set) { edge = (edge & 0xFF) | (set ? 0x100 : 0); }

void read_row_offsets_and_clip_bit8(LineState& s, const RamLine& n) {
    uint16_t w;
    for (int item = 2; item < 4; ++item) {
        if (!read_item(n, 0, item, w)) continue;
        s.playfields[item].row_offset = w & 0x1FF;
        ClipPlane* planes = &s.clip[(item - 2) * 2];
        set_edge_bit8(planes[0].left, w & 0x1000);
        set_edge_bit8(planes[0].right, w & 0x2000);
        set_edge_bit8(planes[1].left, w & 0x4000);
        set_edge_bit8(planes[1].right, w & 0x8000);
    }
}

void read_clip_planes(LineState& s, const RamLine& n) {
    uint16_t w;
    for (int i = 0; i < CLIP_PLANE_COUNT; ++i) {
        if (!read_item(n, 1, i, w)) continue;
        s.clip[i].left = (s.clip[i].left & 0x100) | (w & 0xFF);
        s.clip[i].right = (s.clip[i].right & 0x100) | (w >> 8);
    }
}

void read_blend_and_mosaic(LineState& s, const RamLine& n) {
    uint16_t w;
    if (read_item(n, 2, 0, w)) {
        for (int k = 0; k < SPRITE_GROUP_COUNT; ++k) s.sprite_groups[k].blend_mode = (w >> (2 * k)) & 3;
        s.pivot.layer.blend_select = (w >> 9) & 1;
        s.pivot.pivot_mode = (w & 0xA000) != 0;
    }
    if (read_item(n, 2, 1, w)) {
        for (int j = 0; j < BLEND_WEIGHT_COUNT; ++j) {
            const int nibble = (w >> (4 * j)) & 15;
            s.weight[j] = nibble < 8 ? 8 : 15 - nibble;
        }
    }
    if (read_item(n, 2, 2, w)) {
        s.mosaic_size = 16 - ((w >> 4) & 15);
        for (int k = 0; k < PLAYFIELD_COUNT; ++k) s.playfields[k].layer.mosaic = (w >> k) & 1;
        for (LayerLine& group : s.sprite_groups) group.mosaic = (w >> 8) & 1;
        s.pivot.layer.mosaic = (w >> 9) & 1;
    }
    if (read_item(n, 2, 3, w)) s.background = w;
}

void read_pivot_and_sprite_controls(LineState& s, const RamLine& n) {
    uint16_t w;
    if (read_item(n, 3, 1, w)) set_control(s.pivot.layer, w);
    if (read_item(n, 3, 2, w)) {
        for (int k = 0; k < SPRITE_GROUP_COUNT; ++k) {
            LayerLine& group = s.sprite_groups[k];
            group.control = uint16_t((group.control & ~0x3FF0) | (w & 0x3FF) << 4);
            group.blend_select = (w >> (12 + k)) & 1;
        }
    }
    if (read_item(n, 3, 3, w)) {
        for (int k = 0; k < SPRITE_GROUP_COUNT; ++k) {
            LayerLine& group = s.sprite_groups[k];
            group.priority = (w >> (4 * k)) & 15;
            group.control = uint16_t((group.control & ~LAYER_PRIORITY_MASK) | group.priority);
        }
    }
}

void read_playfield_items(LineState& s, const RamLine& n) {
    uint16_t w;
    for (int i = 0; i < PLAYFIELD_COUNT; ++i) {
        if (!read_item(n, 4, i, w)) continue;
        s.playfields[i].x_step = 256 - (w >> 8);
        s.playfields[Y_STEP_PLAYFIELD[i]].y_step = 2 * (w & 0xFF);
    }
    for (int i = 0; i < PLAYFIELD_COUNT; ++i) {
        if (read_item(n, 5, i, w)) s.playfields[i].colour_offset = uint16_t(w << 4);
    }
    for (int i = 0; i < PLAYFIELD_COUNT; ++i) {
        if (read_item(n, 6, i, w)) s.playfields[i].line_x_offset = ((int32_t(w) * 4) ^ 0xFF) - 255;
    }
    for (int i = 0; i < PLAYFIELD_COUNT; ++i) {
        if (read_item(n, 7, i, w)) set_control(s.playfields[i].layer, w);
    }
}

}  // namespace

int line_ram_source(int section, int item, int ram_line) {
    const int table = item_table(read_be16(line_ram + section * ENABLE_TABLE_BYTES + ram_line * 2), item);
    return table < 0 ? 0 : data_offset(section, table, ram_line) / 2;
}

void line_state_begin_frame(LineState& s, bool flipped) {
    s = LineState{};
    for (int k = 0; k < PLAYFIELD_COUNT; ++k) {
        PlayfieldLine& pf = s.playfields[k];
        // Registers wrap at 16 bits before they are widened.
        const int16_t x_scroll = int16_t(video_regs[VREG_PF_XSCROLL + k] + 0x0A00 - 0x100 * k);
        pf.x_origin = ((int32_t(x_scroll) * 4) ^ 0xFC) - 0x2E00;
        const uint16_t y_scroll = video_regs[VREG_PF_YSCROLL + k];
        pf.y_origin = flipped ? -2 * int32_t(int16_t(-128 - y_scroll)) : 2 * int32_t(int16_t(y_scroll + 128));
        pf.y_position = pf.y_origin;
    }
    const uint16_t x_scroll = video_regs[VREG_PIVOT_XSCROLL];
    const uint16_t y_scroll = video_regs[VREG_PIVOT_YSCROLL];
    s.pivot.x_offset = int16_t(flipped ? x_scroll - 12 : -x_scroll - 5);
    s.pivot.y_offset = int16_t(flipped ? y_scroll : -y_scroll);
    s.pivot.y_scroll = y_scroll;
}

void line_state_read_line(LineState& s, int ram_line) {
    RamLine n{ram_line, {}};
    for (int section = 0; section < 8; ++section) {
        n.enable[section] = read_be16(line_ram + section * ENABLE_TABLE_BYTES + ram_line * 2);
    }
    read_row_offsets_and_clip_bit8(s, n);
    read_clip_planes(s, n);
    read_blend_and_mosaic(s, n);
    read_pivot_and_sprite_controls(s, n);
    read_playfield_items(s, n);
    for (PlayfieldLine& pf : s.playfields)
        pf.x_start = pf.line_x_offset + pf.x_origin + pf.x_step * 10 - 2560;
}

void line_state_advance(LineState& s) {
    for (PlayfieldLine& pf : s.playfields) pf.y_position += pf.y_step;
}
