#include <cstring>

#include "video/sprites.h"

SpriteListEntry sprite_list[SPRITE_LIST_CAPACITY];
int32_t sprite_count;
uint16_t sprite_fb[SPRITE_FB_HEIGHT * SPRITE_FB_WIDTH];
uint8_t sprite_flip_screen;
uint8_t sprite_bank;
uint8_t sprite_keep_fb;
uint8_t sprite_pixel_depth;
uint8_t sprite_pixel_mask = 0x0F;

void video_reset() {
    std::memset(sprite_fb, 0, sizeof sprite_fb);
    sprite_count = 0;
    sprite_flip_screen = 0;
    sprite_bank = 0;
    sprite_keep_fb = 0;
    sprite_pixel_depth = 0;
    sprite_pixel_mask = 0x0F;
}
