// Single guest instructions in the interpreter, on behalf of the run loop and the page functions.
#pragma once

#include <cstdint>

// Runs the instruction `opcode` at `pc` through the interpreter's opcode table and counts its cycles.
void interpret_one(uint32_t pc, uint32_t opcode);
