#include "video_scenes.h"

#include <cmath>
#include <cstring>

#include "rom_images.h"
#include "video/video.h"

namespace vscene {

uint16_t layer_control(int priority, int blend_mode, uint16_t clip_bits) {
    return uint16_t(0x2000 | clip_bits | (blend_mode & 3) << 14 | (priority & 15));
}

void clear_video() {
    std::memset(palette_ram, 0, sizeof palette_ram);
    std::memset(sprite_ram, 0, sizeof sprite_ram);
    std::memset(playfield_ram, 0, sizeof playfield_ram);
    std::memset(text_ram, 0, sizeof text_ram);
    std::memset(char_ram, 0, sizeof char_ram);
    std::memset(line_ram, 0, sizeof line_ram);
    std::memset(pivot_ram, 0, sizeof pivot_ram);
    std::memset(video_regs, 0, sizeof video_regs);
    std::memset(tile_gfx, 0, sizeof tile_gfx);
    std::memset(sprite_gfx, 0, sizeof sprite_gfx);
    video_reset();
}

void put16(uint8_t* memory, uint32_t offset, uint16_t value) {
    memory[offset] = uint8_t(value >> 8);
    memory[offset + 1] = uint8_t(value);
}

void put32(uint8_t* memory, uint32_t offset, uint32_t value) {
    put16(memory, offset, uint16_t(value >> 16));
    put16(memory, offset + 2, uint16_t(value));
}

void set_palette(int index, uint32_t rgb) { put32(palette_ram, uint32_t(index) * 4, rgb); }

void identity_palette() {
    for (int i = 0; i < PALETTE_ENTRIES; ++i) set_palette(i, uint32_t(i));
}

void set_line_item(int section, int item, int ram_line, uint16_t value, bool high_table) {
    const int table = high_table ? item + 4 : item;
    const uint32_t enable = uint32_t(section * 0x200 + ram_line * 2);
    put16(line_ram, enable, uint16_t(read_be16(line_ram + enable) | 1 << table));
    put16(line_ram, uint32_t(0x4000 + section * 0x1000 + table * 0x200 + ram_line * 2), value);
}

void fill_line_item(int section, int item, uint16_t value) {
    for (int line = 0; line < 256; ++line) set_line_item(section, item, line, value);
}

void set_playfield_entry(int playfield, int row, int col, uint16_t attributes, uint16_t tile) {
    const uint32_t offset = uint32_t((playfield * 2048 + row * 64 + col) * 4);
    put16(playfield_ram, offset, attributes);
    put16(playfield_ram, offset + 2, tile);
}

void fill_playfield(int playfield, uint16_t attributes, uint16_t tile) {
    for (int row = 0; row < 32; ++row) {
        for (int col = 0; col < 64; ++col) set_playfield_entry(playfield, row, col, attributes, tile);
    }
}

void set_text_cell(int row, int col, uint16_t word) { put16(text_ram, uint32_t((row * 64 + col) * 2), word); }

void set_char_row(int character, int y, uint32_t nibbles) {
    put32(char_ram, uint32_t(character * 32 + y * 4), nibbles);
}

void set_pivot_row(int col, int row, int y, uint32_t nibbles) {
    put32(pivot_ram, uint32_t(((col * 32 + row) * 8 + y) * 4), nibbles);
}

void set_clip_planes(int ram_line, const ClipPlane planes[4]) {
    uint16_t ninth_bits[2] = {0, 0};
    for (int i = 0; i < 4; ++i) {
        set_line_item(1, i, ram_line, uint16_t((planes[i].right & 0xFF) << 8 | (planes[i].left & 0xFF)));
        const int shift = 12 + 2 * (i % 2);
        ninth_bits[i / 2] |=
            uint16_t(((planes[i].left >> 8) & 1) << shift | ((planes[i].right >> 8) & 1) << (shift + 1));
    }
    set_line_item(0, 2, ram_line, ninth_bits[0]);
    set_line_item(0, 3, ram_line, ninth_bits[1]);
}

void fill_gfx_tile(uint8_t* gfx, int tile, uint8_t value) {
    std::memset(gfx + tile * GFX_TILE_BYTES, value, GFX_TILE_BYTES);
}

void set_sprite(int bank, int index, const SpriteWords& words) {
    for (int i = 0; i < 8; ++i) put16(sprite_ram, uint32_t(bank * 0x8000 + index * 16 + i * 2), words.w[i]);
}

namespace {

// ---- Graphics and palette -------------------------------------------------------------------------

// Palette row r shades one hue from dark (pixel 1) to light (pixel 15); pixel values with plane bits
// repeat the ramp.
uint32_t hue_rgb(int hue, int level) {
    const double h = (hue % 360) / 60.0;
    const double x = 1.0 - std::fabs(std::fmod(h, 2.0) - 1.0);
    double r = 0, g = 0, b = 0;
    switch (int(h)) {
        case 0: r = 1, g = x; break;
        case 1: r = x, g = 1; break;
        case 2: g = 1, b = x; break;
        case 3: g = x, b = 1; break;
        case 4: r = x, b = 1; break;
        default: r = 1, b = x; break;
    }
    const double v = 0.2 + 0.8 * level / 15.0;
    const double white = level > 12 ? (level - 12) * 0.15 : 0.0;
    auto channel = [&](double c) { return uint32_t(std::lround(255.0 * std::fmin(1.0, c * v + white))); };
    return channel(r) << 16 | channel(g) << 8 | channel(b);
}

void build_palette() {
    for (int row = 0; row < 512; ++row) {
        for (int p = 0; p < 16; ++p) set_palette(row * 16 + p, hue_rgb(row * 37, p));
    }
    set_palette(0, 0x000000);
}

enum TilePattern { BRICKS = 1, RINGS, STRIPES, CHECKER, DIAMONDS, WAVES, GRID, DOTS, PATTERN_COUNT };

uint8_t tile_pixel(int pattern, int x, int y) {
    switch (pattern) {
        case BRICKS: {
            const int shift = (y / 4) % 2 ? 4 : 0;
            if (y % 4 == 3 || (x + shift) % 8 == 7) return 2;
            return uint8_t(9 + (x + y) % 4);
        }
        case RINGS: {
            const int d2 = (2 * x - 15) * (2 * x - 15) + (2 * y - 15) * (2 * y - 15);
            const int ring = int(std::sqrt(double(d2))) / 4;
            return ring % 2 ? 0 : uint8_t(15 - ring);
        }
        case STRIPES: return (x + y) % 8 < 3 ? uint8_t(6 + (x + y) % 8 * 3) : 0;
        case CHECKER: return ((x / 4) + (y / 4)) % 2 ? uint8_t(12) : 0;
        case DIAMONDS: {
            const int d = std::abs(2 * x - 15) + std::abs(2 * y - 15);
            return d < 14 ? uint8_t(15 - d / 2) : 0;
        }
        case WAVES: return std::abs(y - 8 - int(std::lround(4 * std::sin(x * 0.4)))) < 2 ? uint8_t(14) : 0;
        case GRID: return x == 0 || y == 0 ? uint8_t(15) : uint8_t(4 + (x * y) % 3);
        default:  // DOTS
            return (x % 4 == 1 && y % 4 == 1) ? uint8_t(15) : 0;
    }
}

enum SpriteTile { BALL = 1, ARROW, BIG_TOP_LEFT, BIG_TOP_RIGHT, BIG_BOTTOM_LEFT, BIG_BOTTOM_RIGHT, STAR };

uint8_t sprite_pixel(int tile, int x, int y) {
    switch (tile) {
        case BALL: {
            const int dx = 2 * x - 15, dy = 2 * y - 15;
            const int d2 = dx * dx + dy * dy;
            if (d2 > 225) return 0;
            const int lit = (dx + 6) * (dx + 6) + (dy + 6) * (dy + 6);
            return uint8_t(std::max(1, 15 - lit / 40));
        }
        case ARROW:  // points right, so flips show
            if (y >= 6 && y <= 9 && x < 10) return 10;
            if (x >= 9 && std::abs(y - 8) + (x - 9) <= 7 && std::abs(2 * y - 15) <= 2 * (15 - x) + 1)
                return 14;
            return 0;
        case BIG_TOP_LEFT:
        case BIG_TOP_RIGHT:
        case BIG_BOTTOM_LEFT:
        case BIG_BOTTOM_RIGHT: {
            const int gx = x + (tile == BIG_TOP_RIGHT || tile == BIG_BOTTOM_RIGHT ? 16 : 0);
            const int gy = y + (tile >= BIG_BOTTOM_LEFT ? 16 : 0);
            const int dx = 2 * gx - 31, dy = 2 * gy - 31;
            const int d = int(std::sqrt(double(dx * dx + dy * dy)));
            if (d > 31) return 0;
            if (d > 25) return 3;
            if (std::abs(dx) < 4 || std::abs(dy) < 4) return 15;
            return uint8_t(6 + d / 6);
        }
        default: {  // STAR
            const int dx = std::abs(2 * x - 15), dy = std::abs(2 * y - 15);
            return (dx * dy < 20 || dx + dy < 10) ? uint8_t(13) : 0;
        }
    }
}

void build_graphics() {
    for (int pattern = 1; pattern < PATTERN_COUNT; ++pattern) {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                tile_gfx[pattern * GFX_TILE_BYTES + y * 16 + x] = tile_pixel(pattern, x, y);
        }
    }
    for (int tile = BALL; tile <= STAR; ++tile) {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                sprite_gfx[tile * GFX_TILE_BYTES + y * 16 + x] = sprite_pixel(tile, x, y);
        }
    }
}

// A 5 x 7 font for the few letters the scenes write; one string per glyph, rows top to bottom.
struct Glyph {
    char c;
    const char* rows[7];
};
constexpr Glyph FONT[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
};

// Characters use their ASCII codes; the glyph body is pixel 15 with a pixel-3 shadow.
void build_font() {
    for (const Glyph& g : FONT) {
        for (int y = 0; y < 8; ++y) {
            uint32_t row = 0;
            for (int x = 0; x < 8; ++x) {
                auto on = [&](int gx, int gy) {
                    return gx >= 0 && gx < 5 && gy >= 0 && gy < 7 && g.rows[gy][gx] == '#';
                };
                const uint32_t pixel = on(x - 1, y) ? 15 : (on(x - 2, y - 1) ? 3 : 0);
                row |= pixel << (4 * x);
            }
            set_char_row(uint8_t(g.c), y, row);
        }
    }
}

void write_text(int row, int col, const char* text, int colour) {
    for (; *text; ++text, ++col) {
        if (*text != ' ') set_text_cell(row, col, uint16_t(colour << 9 | uint8_t(*text)));
    }
}

// ---- Scene parts ----------------------------------------------------------------------------------

constexpr uint16_t TILE_BLEND_SELECT = 0x200;
// Weights 0, 4, 8, 4: a blend-select-0 tile is opaque at full strength (8 + 0), a blend-select-1
// tile too (4 + 4), and a mode-1 top with blend select 1 mixes half and half with what lies below.
constexpr uint16_t SCENE_WEIGHTS = 0xB0BF;

void base_frame() {
    clear_video();
    build_palette();
    build_graphics();
    build_font();
    fill_line_item(2, 1, SCENE_WEIGHTS);
    for (int item = 0; item < 4; ++item) fill_line_item(4, item, 0x0080);  // X step 256, Y step 256
    // Scroll so that playfield row 0 and column 0 meet the picture's top left corner.
    for (int k = 0; k < 4; ++k) {
        video_regs[VREG_PF_XSCROLL + k] = uint16_t(63 - 0x0A00 + 0x100 * k);
        video_regs[VREG_PF_YSCROLL + k] = uint16_t(-3968);
    }
    video_regs[VREG_PIVOT_XSCROLL] = 41;  // text column 0 at picture column 0
    video_regs[VREG_PIVOT_YSCROLL] = 31;  // text row 0 at picture row 0
}

void background_gradient() {
    for (int line = 0; line < 256; ++line)
        set_line_item(2, 3, line, uint16_t(300 * 16 + 1 + line * 12 / 256));
}

// Map of one playfield: pattern tiles in two alternating colour rows from `colour`, blend select set,
// some flipped; a sparse map keeps one tile in six.
void patterned_playfield(int k, int pattern, int colour, bool sparse) {
    for (int row = 0; row < 32; ++row) {
        for (int col = 0; col < 64; ++col) {
            if (sparse && (row * 7 + col * 3 + k) % 6 != 0) continue;
            const uint16_t attr =
                uint16_t(TILE_BLEND_SELECT | (colour + (row + col) % 2) |
                         ((row + col) % 3 == 0 ? 0x4000 : 0) | ((row % 4 == 1) ? 0x8000 : 0));
            set_playfield_entry(k, row, col, attr, uint16_t(pattern));
        }
    }
}

void four_playfields(bool sparse_upper) {
    patterned_playfield(0, BRICKS, 10, false);
    patterned_playfield(1, RINGS, 26, sparse_upper);
    patterned_playfield(2, DIAMONDS, 18, sparse_upper);
    patterned_playfield(3, STRIPES, 15, sparse_upper);
    fill_line_item(7, 0, layer_control(1, 0));
    fill_line_item(7, 1, layer_control(2, 0));
    fill_line_item(7, 2, layer_control(3, 0));
    fill_line_item(7, 3, layer_control(4, 0));
    video_regs[VREG_PF_XSCROLL + 1] = uint16_t(video_regs[VREG_PF_XSCROLL + 1] + 37 * 64);
    video_regs[VREG_PF_XSCROLL + 2] = uint16_t(video_regs[VREG_PF_XSCROLL + 2] + 71 * 64 + 32);
    video_regs[VREG_PF_YSCROLL + 2] = uint16_t(video_regs[VREG_PF_YSCROLL + 2] + 23 * 128);
    video_regs[VREG_PF_YSCROLL + 3] = uint16_t(video_regs[VREG_PF_YSCROLL + 3] + 5 * 128);
}

// Sprite groups: enabled without clipping, blend selects 1, priorities and modes per group. Section 2
// item 0 also holds the pivot/text bits, given in `pivot_bits`.
void sprite_groups(const int priority[4], const int mode[4], uint16_t pivot_bits = 0) {
    fill_line_item(3, 2, uint16_t(0x0200 | 0xF000));
    fill_line_item(3, 3, uint16_t(priority[0] | priority[1] << 4 | priority[2] << 8 | priority[3] << 12));
    fill_line_item(2, 0, uint16_t(pivot_bits | mode[0] | mode[1] << 2 | mode[2] << 4 | mode[3] << 6));
}

// The section 6 word that moves a playfield `pixels` to the right.
uint16_t line_x_offset_word(int pixels) { return uint16_t(pixels * 64); }

// Sprite entries written one after another; the list ends with a jump to itself.
class SpriteWriter {
public:
    // A single 16 x 16 sprite at picture position (x, y); zoom byte 0 is full size.
    void single(int x, int y, int tile, int colour, bool flip_x = false, bool flip_y = false, int zoom = 0) {
        add({uint16_t(tile), uint16_t(zoom << 8 | zoom), uint16_t((x + 46) & 0xFFF),
             uint16_t((y + 31) & 0xFFF), uint16_t(colour | (flip_x ? 0x100 : 0) | (flip_y ? 0x200 : 0)), 0, 0,
             0});
    }

    // A 2 x 2 block of tiles, placed by the block types: start, next tile, restart row, next tile.
    void block(int x, int y, int first_tile, int colour, int zoom) {
        add({uint16_t(first_tile), uint16_t(zoom << 8 | zoom), uint16_t((x + 46) & 0xFFF),
             uint16_t((y + 31) & 0xFFF), uint16_t(colour | 0x0800), 0, 0, 0});
        add({uint16_t(first_tile + 1), 0, 0, 0, uint16_t(colour | 0xC000 | 0x1000 | 0x0800), 0, 0, 0});
        add({uint16_t(first_tile + 2), 0, 0, 0, uint16_t(colour | 0x8000 | 0x3000 | 0x0800), 0, 0, 0});
        add({uint16_t(first_tile + 3), 0, 0, 0, uint16_t(colour | 0xC000 | 0x1000), 0, 0, 0});
    }

    void control(uint16_t w5) { add({0, 0, 0, 0x8000, 0, w5, 0, 0}); }

    void finish() { add({0, 0, 0, 0, 0, 0, uint16_t(0x8000 | index_), 0}); }

private:
    void add(const SpriteWords& words) {
        if (index_ < 1023) set_sprite(0, index_++, words);
    }
    int index_ = 0;
};

void sprite_swarm(SpriteWriter& sprites, int count, int seed) {
    uint32_t state = uint32_t(seed) * 2654435761u + 1;
    auto next = [&](int range) {
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % uint32_t(range));
    };
    for (int i = 0; i < count; ++i) {
        const int group = i % 4;
        const int colour = group << 6 | (i * 5) % 64;
        const int tile = (i % 3 == 0) ? ARROW : (i % 3 == 1 ? BALL : STAR);
        sprites.single(next(352) - 16, next(256) - 16, tile, colour, i % 2, i % 5 == 0,
                       i % 7 == 0 ? 0x60 : 0);
    }
}

// ---- Scenes ---------------------------------------------------------------------------------------

void scene_playfields() {
    base_frame();
    background_gradient();
    four_playfields(true);
}

void scene_line_effects() {
    base_frame();
    background_gradient();
    four_playfields(true);
    for (int line = 0; line < 256; ++line) {
        // Playfield 0 waves sideways, playfield 1 is magnified more towards the bottom.
        set_line_item(6, 0, line, line_x_offset_word(int(std::lround(24 + 24 * std::sin(line * 0.08)))));
        set_line_item(4, 1, line, uint16_t((line / 2) << 8 | 0x80));
        // Playfield 2 (section 4 item 2's Y step) stretches vertically; 3 gets colour bands.
        set_line_item(4, 2, line, uint16_t(0x0040 + line / 4));
        set_line_item(5, 3, line, uint16_t((line / 32) * 7));
        // Playfield 3 (row offset) shears in steps.
        set_line_item(0, 3, line, uint16_t((line / 16) * 3));
    }
}

void scene_blend_clip() {
    base_frame();
    background_gradient();
    four_playfields(true);
    patterned_playfield(3, STRIPES, 15, false);
    // Playfield 3 translucent over the others, cut to a diamond by clip plane 0 used inside.
    fill_line_item(7, 3, layer_control(6, 1, 0x0110));
    // Playfield 2 loses a vertical band: clip plane 1 used outside.
    fill_line_item(7, 2, layer_control(3, 0, 0x0200));
    for (int line = 0; line < 256; ++line) {
        const int half = std::max(0, 100 - std::abs(line - 140));
        const int centre = 46 + 160;
        const ClipPlane planes[4] = {{centre - half, centre + half}, {46 + 200, 46 + 250}, {}, {}};
        set_clip_planes(line, planes);
    }
    const int priority[4] = {5, 7, 7, 7};
    const int mode[4] = {1, 3, 3, 3};
    sprite_groups(priority, mode);
    SpriteWriter sprites;
    for (int i = 0; i < 12; ++i) sprites.single(20 + i * 24, 40 + (i % 3) * 20, BALL, (i * 3) % 64);
    sprites.block(140, 150, BIG_TOP_LEFT, 64 + 20, 0);
    sprites.finish();
}

void scene_mosaic_text_pivot() {
    base_frame();
    background_gradient();
    patterned_playfield(0, BRICKS, 10, false);
    patterned_playfield(1, RINGS, 26, true);
    fill_line_item(7, 0, layer_control(1, 0));
    fill_line_item(7, 1, layer_control(2, 0));
    // Mosaic on both playfields between lines 60 and 150, growing with the line.
    for (int line = 60; line < 150; ++line)
        set_line_item(2, 2, line, uint16_t((15 - (line - 60) / 6) << 4 | 0x3));
    set_line_item(2, 2, 150, 0);
    // Text on the upper part, pivot mode from line 150 down.
    fill_line_item(3, 1, layer_control(8, 0));
    for (int line = 150; line < 256; ++line) set_line_item(2, 0, line, 0x2000);
    write_text(2, 4, "LUMARIS TEXT LAYER", 5);
    write_text(4, 6, "MOSAIC BELOW", 7);
    write_text(13, 2, "PIVOT BELOW", 3);
    for (int col = 0; col < 64; ++col) {
        for (int row = 0; row < 32; ++row) {
            for (int y = 0; y < 8; ++y) {
                uint32_t nibbles = 0;
                for (int x = 0; x < 8; ++x) {
                    const int px = col * 8 + x - 160, py = row * 8 + y - 200;
                    const int d = int(std::sqrt(double(px * px + 4 * py * py)));
                    const uint32_t pixel = (d / 6) % 3 == 0 && d < 140 ? uint32_t(15 - d / 12) : 0;
                    nibbles |= pixel << (4 * x);
                }
                set_pivot_row(col, row, y, nibbles);
            }
        }
        for (int row = 15; row < 32; ++row) set_text_cell(row, col, uint16_t((row % 8 + 20) << 9));
    }
}

void scene_sprites() {
    base_frame();
    background_gradient();
    patterned_playfield(0, GRID, 200, false);
    patterned_playfield(1, RINGS, 26, true);
    fill_line_item(7, 0, layer_control(1, 0));
    fill_line_item(7, 1, layer_control(4, 0));
    const int priority[4] = {6, 6, 2, 6};
    const int mode[4] = {3, 3, 3, 1};
    sprite_groups(priority, mode);
    SpriteWriter sprites;
    // Arrows in every flip, then a row of balls with growing zoom, a block sprite and a swarm.
    for (int f = 0; f < 4; ++f) sprites.single(10 + f * 24, 10, ARROW, 0x05, f & 1, f & 2);
    for (int z = 0; z < 8; ++z) sprites.single(10 + z * 22, 40, BALL, 0x10 + z, false, false, z * 0x20);
    sprites.block(220, 20, BIG_TOP_LEFT, 0x30, 0);
    sprites.block(270, 20, BIG_TOP_LEFT, 0x31, 0x40);
    sprite_swarm(sprites, 120, 7);
    sprites.finish();
}

}  // namespace

void build_busy_scene() {
    base_frame();
    background_gradient();
    four_playfields(false);
    // Per-line offsets and zoom, a translucent playfield, clip windows and a mosaic band.
    for (int line = 0; line < 256; ++line) {
        set_line_item(6, 1, line, line_x_offset_word(int(std::lround(12 + 12 * std::sin(line * 0.1)))));
        set_line_item(4, 2, line, uint16_t((line / 3) << 8 | 0x80));
        const ClipPlane planes[4] = {{46 + 20, 46 + 300}, {}, {}, {}};
        set_clip_planes(line, planes);
        set_line_item(2, 2, line, uint16_t(line >= 100 && line < 140 ? (12 << 4 | 0x1) : 0));
    }
    fill_line_item(7, 3, layer_control(6, 1, 0x0110));
    fill_line_item(3, 1, layer_control(9, 2));
    for (int row = 0; row < 64; ++row) {
        for (int col = 0; col < 64; col += 1) {
            set_text_cell(row, col, uint16_t(((row + col) % 16 + 8) << 9 | "LUMARIS"[(row * 3 + col) % 7]));
        }
    }
    const int priority[4] = {5, 7, 3, 8};
    const int mode[4] = {3, 1, 3, 3};
    sprite_groups(priority, mode, 0x0200);  // text blend select 1
    SpriteWriter sprites;
    sprite_swarm(sprites, 600, 3);
    sprites.block(100, 100, BIG_TOP_LEFT, 0x70, 0);
    sprites.finish();
}

namespace {

void scene_busy_flipped() {
    build_busy_scene();
    // A control entry first in the list turns the screen over from the next frame on.
    SpriteWords words{};
    for (int i = 0; i < 8; ++i) words.w[i] = read_be16(sprite_ram + i * 2);
    words.w[3] |= 0x8000;
    words.w[5] = 0x2000;
    set_sprite(0, 0, words);
}

}  // namespace

const Scene SCENES[] = {
    {"playfields", scene_playfields},     {"line_effects", scene_line_effects},
    {"blend_clip", scene_blend_clip},     {"mosaic_text_pivot", scene_mosaic_text_pivot},
    {"sprites", scene_sprites},           {"busy", build_busy_scene},
    {"busy_flipped", scene_busy_flipped},
};
const int SCENE_COUNT = int(sizeof SCENES / sizeof SCENES[0]);

}  // namespace vscene
