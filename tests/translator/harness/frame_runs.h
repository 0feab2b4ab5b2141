// Whole frames of the board (interrupts, the run loop, sound and picture) with the translated pages
// or without, everything observable logged: each call of the slice-end handler, each bus access,
// and the state blob after each frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bus_tap.h"
#include "checked_pages.h"
#include "timing_tap.h"

namespace xlat {

struct RunRecord {
    std::vector<TimingCall> timing;
    std::vector<BusAccess> bus;
    std::vector<std::vector<uint8_t>> blobs;  // the board after each frame
    int64_t interpreted = 0;                  // instructions that reached the interpreter
    bool stale_fields = false;                // the main CPU's ppc or ir differed from the other run
};

enum class Mode {
    Interpreted,  // no pages
    Translated,   // the linked pages
    Checked,      // the linked pages, every call held against the interpreter (checked_pages.h)
};

const char* mode_name(Mode mode);

// Runs `frames` frames from the machine as it stands. A checked run's calls are counted into `calls`.
RunRecord run_frames(Mode mode, int frames, Slices slices, uint64_t slice_seed,
                     CheckedCalls* calls = nullptr);

// The first difference in each log between two runs of the same program, described; empty when the
// runs agree. Marks `translated.stale_fields` when the blobs differed in ppc or ir.
std::string run_differences(const RunRecord& interpreted, RunRecord& translated);

}  // namespace xlat
