// The video chip's memories as the main bus sees them (guest byte order, written only by the bus and
// read by the renderer), its registers, and the picture the renderer produces.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t PALETTE_RAM_SIZE = 0x8000;    // 8192 longs, colour in bits 0-23
constexpr size_t SPRITE_RAM_SIZE = 0x10000;    // two banks of 1024 sixteen-byte entries
constexpr size_t PLAYFIELD_RAM_SIZE = 0xC000;  // four 8 KB maps, then storage nothing draws
constexpr size_t TEXT_RAM_SIZE = 0x2000;       // 64 x 64 cell words
constexpr size_t CHAR_RAM_SIZE = 0x2000;       // 256 characters of 8 x 8 x 4 bits
constexpr size_t LINE_RAM_SIZE = 0x10000;      // per-scanline control tables
constexpr size_t PIVOT_RAM_SIZE = 0x10000;     // 2048 cells of 8 x 8 x 4 bits
constexpr int VIDEO_REG_COUNT = 16;
constexpr int PALETTE_ENTRIES = 8192;
constexpr int FRAME_WIDTH = 320;
constexpr int FRAME_HEIGHT = 224;

extern uint8_t palette_ram[PALETTE_RAM_SIZE];
extern uint8_t sprite_ram[SPRITE_RAM_SIZE];
extern uint8_t playfield_ram[PLAYFIELD_RAM_SIZE];
extern uint8_t text_ram[TEXT_RAM_SIZE];
extern uint8_t char_ram[CHAR_RAM_SIZE];
extern uint8_t line_ram[LINE_RAM_SIZE];
extern uint8_t pivot_ram[PIVOT_RAM_SIZE];

// Host-order words: word k is guest 0x660000 + 2k. Words 0-3 X scroll and 4-7 Y scroll of the
// playfields, 12 and 13 X and Y scroll of the pivot/text layer; the others are only stored.
extern uint16_t video_regs[VIDEO_REG_COUNT];
enum : int { VREG_PF_XSCROLL = 0, VREG_PF_YSCROLL = 4, VREG_PIVOT_XSCROLL = 12, VREG_PIVOT_YSCROLL = 13 };

extern uint32_t palette_rgb[PALETTE_ENTRIES];             // 0x00RRGGBB, rebuilt every frame
extern uint32_t framebuffer[FRAME_WIDTH * FRAME_HEIGHT];  // 0x00RRGGBB, top row first

inline uint16_t read_be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

inline uint32_t read_be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Converts every palette entry into palette_rgb.
void update_palette_rgb();
