// Runs the sound board in step with the main CPU: the sound CPU in chunks, the ES5505's ticks and
// the DUART's counter expiries, all in sound-CPU cycles.
#pragma once

#include <cstdint>

extern int64_t sound_now;         // sound cycles executed so far
extern int64_t sound_frame_base;  // sound cycles at the start of the current video frame
extern int32_t sound_reset_held;  // the main CPU holds the sound CPU in reset

// The exact cycle a device access happens at: inside a running chunk, the chunk's start plus what
// the sound CPU has used of it.
int64_t sound_current_time();

// Catches the sound board up to `main_cycles`, the main CPU's cycle count in the current frame.
void sound_sync(int64_t main_cycles);
void sound_frame_end();

// The main CPU's reset lines: true holds the sound CPU; false releases it, resetting the DUART and
// restarting the sound program when it was held.
void sound_reset_line(bool hold);

void sound_scheduler_reset();
