// One video frame of the board: 271445 main-CPU cycles in slices that end at every multiple of 4096
// (the sound CPU is caught up there), at 10000 (level-3 interrupt) and at the frame's end.
#pragma once

#include <cstdint>

constexpr int64_t MAIN_CYCLES_PER_FRAME = 271445;
constexpr int64_t SOUND_SYNC_STEP = 4096;
constexpr int64_t IRQ3_CYCLE = 10000;
constexpr int FRAME_START_IRQ_LEVEL = 2;
constexpr int MID_FRAME_IRQ_LEVEL = 3;

extern int64_t next_sync;             // next sound synchronisation, a multiple of 4096
extern int32_t irq3_raised;           // level 3 has been raised in this frame
extern uint64_t board_frame_counter;  // frames since the last machine reset

// Runs one frame: interrupts, main CPU, sound catch-up, picture.
void run_video_frame();

// The slice-end handler: sound catch-up, the level-3 interrupt, the frame's end, the next slice end,
// then at most one interrupt.
void check_timing();

// The picture of the last frame: 320 x 224 pixels 0x00RRGGBB, rows of 1280 bytes.
const uint32_t* board_framebuffer();
