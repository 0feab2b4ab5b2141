#include "video/video_memory.h"

uint8_t palette_ram[PALETTE_RAM_SIZE];
uint8_t sprite_ram[SPRITE_RAM_SIZE];
uint8_t playfield_ram[PLAYFIELD_RAM_SIZE];
uint8_t text_ram[TEXT_RAM_SIZE];
uint8_t char_ram[CHAR_RAM_SIZE];
uint8_t line_ram[LINE_RAM_SIZE];
uint8_t pivot_ram[PIVOT_RAM_SIZE];
uint16_t video_regs[VIDEO_REG_COUNT];
uint32_t palette_rgb[PALETTE_ENTRIES];
uint32_t framebuffer[FRAME_WIDTH * FRAME_HEIGHT];

void update_palette_rgb() {
    for (int i = 0; i < PALETTE_ENTRIES; ++i) palette_rgb[i] = read_be32(palette_ram + i * 4) & 0x00FFFFFF;
}
