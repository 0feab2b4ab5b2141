// A page table for the run-loop tests: guest page 0x020000-0x021FFF is "translated" by a scripted
// page function that logs each call and costs SCRIPTED_STEP cycles, then returns to the same PC
// at a safe point. Interrupt handlers placed in that page show when each interrupt was taken.
#pragma once

#include <cstdint>
#include <vector>

constexpr uint32_t SCRIPTED_PAGE = 0x020000;

struct PageCall {
    uint32_t pc;
    int64_t cycles;        // rc_cycles when called
    int64_t slice_end;     // rc_slice_end when called
    int64_t sound_cycles;  // the sound board's clock when called
};

extern std::vector<PageCall> page_calls;
constexpr int64_t SCRIPTED_STEP = 1000;
