// The interpreter has one live register file, m68ki_cpu; it holds the main CPU's state except while
// an operation on the sound CPU runs. Each CPU keeps its registers in a saved context in between.
#pragma once

#include <cstdint>

#include "m68k.h"

extern m68ki_cpu_core main_context;   // 68EC020
extern m68ki_cpu_core sound_context;  // 68000
// 1 while the sound CPU is loaded into m68ki_cpu: the memory and acknowledge callbacks route on it.
extern int32_t sound_cpu_active;

// Operations on the sound CPU. Each may run in the middle of an interpreted main-CPU instruction (a
// bus access to the sound board), so the main CPU's cycle counters are preserved across it.
// Runs the sound CPU for `cycles` and returns the cycles it used.
int run_sound_cpu(int cycles);
void sound_cpu_set_irq(int level);
void sound_cpu_reset();
