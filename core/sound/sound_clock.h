// Sound-board time is counted in sound-CPU cycles.
#pragma once

#include <cstdint>

constexpr int64_t SOUND_CPU_CLOCK = 15238090;       // Hz
constexpr int64_t SOUND_CYCLES_PER_FRAME = 258519;  // one video frame
