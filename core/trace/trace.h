// Developer trace of the guest addresses that reach the interpreter without a translated entry.
// Enabled by the environment: RC_TRACE (any value), TRACE_FRAMES ("first-last", frames since the
// last machine reset; a single number traces that frame, anything else every frame) and TRACE_OUT
// (the output file, truncated). Each line is the address in hex and the frame's cycle count.
#pragma once

#include <cstdint>

// -1 until RC_TRACE has been looked up, then 1 when it is set, else 0.
extern int32_t trace_enabled;
extern int32_t trace_first;
extern int32_t trace_last;

// Reads RC_TRACE into trace_enabled.
void trace_lookup();
// Writes the line for pc when the current frame is in the range.
void trace_pc(uint32_t pc);

// The hook for an unknown entry: one cached test when tracing is off.
inline void trace_unknown_entry(uint32_t pc) {
    if (trace_enabled < 0) trace_lookup();
    if (trace_enabled == 1) trace_pc(pc);
}

// Closes the output and forgets the settings, so that the environment is read again.
void trace_finish();
