// A flat 16 MB guest memory behind the interpreter's callbacks, for CPU tests.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace testsupport {

void memory_clear();
void memory_load(uint32_t address, const std::vector<uint8_t>& bytes);
uint8_t* memory_bytes();  // 16 MB

uint32_t peek16(uint32_t address);
uint32_t peek32(uint32_t address);
void poke16(uint32_t address, uint32_t value);
void poke32(uint32_t address, uint32_t value);

// Called by every read callback before it reads (tests use it to switch CPUs mid-instruction).
// Reset by memory_clear.
extern std::function<void(uint32_t address)> on_read;
// Answer of cpu_int_ack; the levels it was asked for are recorded.
extern int int_ack_answer;
extern std::vector<int> int_ack_levels;

}  // namespace testsupport
