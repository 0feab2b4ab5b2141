// The memory the interpreter sees in tests: 16 MB of flat RAM behind the bus callbacks, zero until
// written. Only what has been written since the last clear is wiped, so a clear stays cheap.
#pragma once

#include <cstdint>
#include <vector>

namespace m68ktest {

constexpr uint32_t kAddressMask = 0x00FFFFFF;

uint8_t peek8(uint32_t address);
uint16_t peek16(uint32_t address);
uint32_t peek32(uint32_t address);
void poke8(uint32_t address, uint8_t value);
void poke16(uint32_t address, uint16_t value);
void poke32(uint32_t address, uint32_t value);
void poke_bytes(uint32_t address, const std::vector<uint8_t>& bytes);
void clear_memory();  // also forgets the logged bus writes

// Byte addresses the interpreter has written through the callbacks since the last clear.
const std::vector<uint32_t>& bus_writes();

// Interrupt acknowledge: what cpu_int_ack answers, and the level of its last call (0 if none since
// the last reset_interrupt_acknowledge).
void reset_interrupt_acknowledge(int answer);
int last_acknowledged_level();

}  // namespace m68ktest
