// A tap on the slice-end handler check_timing, wrapped at link time like the bus accessors: it logs
// every call the run loop makes (where the guest stood, the clock, the registers and flags) and can
// shorten or lengthen the slices, so that the translated pages are left and re-entered at other edges,
// or run their loops as long as they like.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace xlat {

struct TimingCall {
    uint32_t pc = 0;  // the run loop's PC when it called the handler
    int64_t cycles = 0;
    int64_t slice_end = 0;   // before the call
    uint64_t registers = 0;  // a hash of D0-A7 and the five flag words (the logs get long)
    uint32_t pc_after = 0;   // differs from pc when an interrupt was taken
    int64_t slice_end_after = 0;
    uint32_t sr_after = 0;
    bool operator==(const TimingCall&) const = default;
};

std::string describe(const TimingCall& call);

// How long the slices are that the run loop gets.
enum class Slices {
    Board,      // as the board's timing sets them (sound steps, the level-3 interrupt, the frame's end)
    One,        // one cycle: every tested edge leaves the page and comes back through the run loop
    Random,     // 1 to 3000 cycles, drawn from a seeded generator
    Unbounded,  // to the frame's end: a page stops only where an instruction ends the slice itself
};

const char* slices_name(Slices slices);

// Calls pass straight through.
void timing_pass();
// Calls are appended to `log`; after each, the slice end is moved as `slices` says (brought forward,
// or for Unbounded put off to the frame's end).
void timing_record(std::vector<TimingCall>* log, Slices slices, uint64_t seed);

}  // namespace xlat
