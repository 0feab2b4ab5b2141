#include "m68k_test_memory.h"

#include <cstring>

#include "m68k.h"

namespace testsupport {

namespace {
uint8_t ram[(1u << 24) + 4];
}

std::function<void(uint32_t)> on_read;
int int_ack_answer = int(M68K_INT_ACK_AUTOVECTOR);
std::vector<int> int_ack_levels;

void memory_clear() {
    std::memset(ram, 0, sizeof(ram));
    on_read = nullptr;
    int_ack_answer = int(M68K_INT_ACK_AUTOVECTOR);
    int_ack_levels.clear();
}
void memory_load(uint32_t address, const std::vector<uint8_t>& bytes) {
    std::memcpy(ram + address, bytes.data(), bytes.size());
}
uint8_t* memory_bytes() { return ram; }

uint32_t peek16(uint32_t a) { return (ram[a] << 8) | ram[a + 1]; }
uint32_t peek32(uint32_t a) { return (peek16(a) << 16) | peek16(a + 2); }
void poke16(uint32_t a, uint32_t v) {
    ram[a] = uint8_t(v >> 8);
    ram[a + 1] = uint8_t(v);
}
void poke32(uint32_t a, uint32_t v) {
    poke16(a, v >> 16);
    poke16(a + 2, v);
}

}  // namespace testsupport

using namespace testsupport;

unsigned m68k_read_memory_8(unsigned a) {
    if (on_read) on_read(a);
    return ram[a];
}
unsigned m68k_read_memory_16(unsigned a) {
    if (on_read) on_read(a);
    return peek16(a);
}
unsigned m68k_read_memory_32(unsigned a) {
    if (on_read) on_read(a);
    return peek32(a);
}
void m68k_write_memory_8(unsigned a, unsigned v) { ram[a] = uint8_t(v); }
void m68k_write_memory_16(unsigned a, unsigned v) { poke16(a, v); }
void m68k_write_memory_32(unsigned a, unsigned v) { poke32(a, v); }
int cpu_int_ack(int level) {
    int_ack_levels.push_back(level);
    return int_ack_answer;
}
