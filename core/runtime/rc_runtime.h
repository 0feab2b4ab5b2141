// What the translated page functions share with the runtime: the main CPU's register file
// (m68ki_cpu), the frame's cycle count, the slice end, the memory helpers and the hand-off of single
// instructions to the interpreter.
#pragma once

#include <cstdint>

#include "m68k.h"
#include "runtime/page_table.h"
#include "runtime/rc_memory.h"

// Main-CPU cycles of the current video frame; the overshoot past the frame's end carries over.
extern int64_t rc_cycles;
// Where the current slice ends; past it, the next safe point enters the timing handler.
extern int64_t rc_slice_end;
// The frame's cycles are used up; read only by run_native.
extern int32_t rc_frame_done;

// The memory helpers' step before the bus for code that keeps the time in a local: rc_cycles gets it.
struct rc_publish_time {
    int64_t now;
    void operator()() const { rc_cycles = now; }
};

// Runs the one guest instruction at `pc` in the interpreter. `unknown_entry` is nonzero when `pc` is
// no entry point of a translated page. Returns the next PC (unmasked), with RC_SAFE_POINT when the
// instruction may have changed the flow of control.
uint32_t rc_interpret(uint32_t pc, int unknown_entry);

// Runs the main CPU until the frame is done, dispatching to page functions or the interpreter.
void run_native();
