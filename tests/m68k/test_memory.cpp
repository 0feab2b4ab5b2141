/*
 * Backs the CPU core's memory and interrupt-acknowledge callbacks with one flat big-endian RAM
 * array, which tests also read and write directly through peek and poke. Addresses are masked with
 * kAddressMask, so accesses past the end wrap to the start. Each byte write goes through poke8,
 * which marks its 4 KiB page so clear_memory zeroes only dirty pages, and CPU writes are also
 * logged per byte for bus_writes. The answer set by reset_interrupt_acknowledge is returned to the
 * core, and the level it asked about is kept.
 */
#include "test_memory.h"

#include "m68k.h"

#include <bitset>

namespace m68ktest {
namespace {

constexpr uint32_t kPageShift = 12;
constexpr uint32_t kPageCount = (kAddressMask + 1) >> kPageShift;

// The array is a function-local static, so it is allocated on first use and not at load time.
std::vector<uint8_t>& ram() {
    static std::vector<uint8_t> bytes(kAddressMask + 1);
    return bytes;
}

std::bitset<kPageCount> written_pages;
std::vector<uint32_t> cpu_writes;
int ack_answer = static_cast<int>(M68K_INT_ACK_AUTOVECTOR);
int ack_level = 0;

}  // namespace

uint8_t peek8(uint32_t address) { return ram()[address & kAddressMask]; }

uint16_t peek16(uint32_t address) { return static_cast<uint16_t>(peek8(address) << 8 | peek8(address + 1)); }

uint32_t peek32(uint32_t address) {
    return static_cast<uint32_t>(peek16(address)) << 16 | peek16(address + 2);
}

void poke8(uint32_t address, uint8_t value) {
    address &= kAddressMask;
    written_pages.set(address >> kPageShift);
    ram()[address] = value;
}

void poke16(uint32_t address, uint16_t value) {
    poke8(address, static_cast<uint8_t>(value >> 8));
    poke8(address + 1, static_cast<uint8_t>(value));
}

void poke32(uint32_t address, uint32_t value) {
    poke16(address, static_cast<uint16_t>(value >> 16));
    poke16(address + 2, static_cast<uint16_t>(value));
}

void poke_bytes(uint32_t address, const std::vector<uint8_t>& bytes) {
    for (uint8_t byte : bytes) poke8(address++, byte);
}

void clear_memory() {
    for (uint32_t page = 0; page < kPageCount; ++page) {
        if (!written_pages.test(page)) continue;
        std::fill_n(ram().begin() + (page << kPageShift), 1u << kPageShift, 0);
    }
    written_pages.reset();
    cpu_writes.clear();
}

const std::vector<uint32_t>& bus_writes() { return cpu_writes; }

namespace {

// Splits the value most significant byte first, so a long write of 0x12345678 stores 0x12 at
// address. Each byte address is logged, giving four entries for a long write.
void bus_write(uint32_t address, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        const uint32_t byte_address = (address + i) & kAddressMask;
        cpu_writes.push_back(byte_address);
        poke8(byte_address, static_cast<uint8_t>(value >> (8 * (bytes - 1 - i))));
    }
}

}  // namespace

void reset_interrupt_acknowledge(int answer) {
    ack_answer = answer;
    ack_level = 0;
}

int last_acknowledged_level() { return ack_level; }

}  // namespace m68ktest

unsigned m68k_read_memory_8(unsigned address) { return m68ktest::peek8(address); }
unsigned m68k_read_memory_16(unsigned address) { return m68ktest::peek16(address); }
unsigned m68k_read_memory_32(unsigned address) { return m68ktest::peek32(address); }
void m68k_write_memory_8(unsigned address, unsigned value) { m68ktest::bus_write(address, value, 1); }
void m68k_write_memory_16(unsigned address, unsigned value) { m68ktest::bus_write(address, value, 2); }
void m68k_write_memory_32(unsigned address, unsigned value) { m68ktest::bus_write(address, value, 4); }

int cpu_int_ack(int level) {
    m68ktest::ack_level = level;
    return m68ktest::ack_answer;
}
