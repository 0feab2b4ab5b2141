// One-time set-up of the interpreter for the board's two CPUs and of the run loop's opcode tables.
#pragma once

// Later calls return at once: the interpreter is not set up again and the sound CPU's saved state
// is kept.
void runtime_init();
