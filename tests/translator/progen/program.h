// A generated test program: the ROM image from guest 0 and what its manifests need to say about it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "random_code.h"

namespace progen {

struct ManifestEntry {
    uint32_t address;
    const char* reason;  // vector, table, value, continuation
};

struct JumpTable {
    uint32_t address;
    int count;
    const char* form;  // word-offset or long-address
    uint32_t base;     // word-offset: what the offsets count from
};

struct Program {
    std::vector<uint8_t> image;
    uint32_t code_end = 0;               // code lies in the pages below this address
    std::vector<ManifestEntry> entries;  // entries the ROM alone does not show
    std::vector<JumpTable> tables;
    std::vector<uint32_t> noreturn;        // routines whose callers never get control back
    std::vector<uint32_t> branch_targets;  // entries by the rules (targets, successors, return points)
    std::vector<uint32_t> instruction_starts;
};

Program straight_program(uint64_t seed);
Program structured_program(uint64_t seed);

// The vectors and the exception handlers every program shares: the stack at `stack`, the reset
// entry at `start`; illegal words, line A and line F continue after the word, other exceptions and
// interrupts return where they were taken (interrupts also count in RAM at `counter`).
void put_vectors_and_handlers(Assembler& a, Program& p, uint32_t stack, Label start, uint32_t counter);

// The addresses a program's operands aim at; `stack_low`-`stack_high` (RAM offsets) is left out.
std::vector<uint32_t> aim_addresses(uint32_t stack_low, uint32_t stack_high);

// Writes the pointer table of memory-indirect operands at `at`.
Targets put_pointer_table(Assembler& a, uint32_t at, const std::vector<uint32_t>& addresses);

}  // namespace progen
