// Which interpreted opcodes end a run of straight-line code (the run loop may then stop at the
// slice end) and which end the slice at once (they can lower the interrupt mask or stop the CPU).
#pragma once

#include <cstdint>

extern uint8_t rc_ends_block[0x10000];
extern uint8_t rc_ends_slice[0x10000];

void build_opcode_classes();
