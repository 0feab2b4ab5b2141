// Test access to the interpreter's live register file in architectural terms (status register,
// the three stack pointers), and the single-instruction step the board uses for the main CPU.
#pragma once

#include <cstdint>

namespace m68ktest {

// Selects the model; initialises the interpreter on first use.
void select_model(unsigned cpu_type);

uint16_t status_register();
// Writes the whole status register as MOVE to SR does: A7 goes to the stack-pointer slot of the old
// mode and comes from the slot of the new one.
void set_status_register(uint16_t sr);
uint8_t condition_codes();  // X N Z V C in bits 4..0

enum class Stack { user, interrupt, master };
uint32_t stack_pointer(Stack stack);
void set_stack_pointer(Stack stack, uint32_t value);

// Runs the instruction at pc through the opcode table exactly as the board's single step does
// (preset cycle counter, ppc, pc + 2, ir) and returns the cycles it is charged: the model's table
// byte plus what the handler consumed.
int step();

// ILLEGAL: the tests' programs end every case with it, and the runner stops before executing it.
constexpr uint16_t kDoneOpcode = 0x4AFC;

struct RunResult {
    int instructions = 0;
    int cycles = 0;
    bool reached_done = false;
};

// Steps from pc until the next instruction is kDoneOpcode (the first instruction always runs).
RunResult run_until_done(uint32_t pc, int max_instructions = 10000);

}  // namespace m68ktest
