// The video chip as the rest of the board sees it: its memories, the picture and the two calls.
#pragma once

#include <cstdint>

#include "video/sprites.h"
#include "video/video_memory.h"

// Renders one frame into `picture` (FRAME_WIDTH x FRAME_HEIGHT, 0x00RRGGBB) from the video memories,
// then draws the pending sprite list and parses sprite_ram into the next one. Returns the new
// sprite count.
int render_frame(uint32_t* picture);
