// Guest instructions per second of the 680x0 interpreter: the 68000 under m68k_execute and the
// 68EC020 single-stepped through the jump table the way the board's hand-off runs it.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "m68k.h"
#include "single_step.h"

namespace {

// Flat 16 MB guest memory (plus slack for accesses that run past the top).
uint8_t memory[(1u << 24) + 4];

uint32_t load16(uint32_t a) {
    uint16_t v;
    std::memcpy(&v, memory + a, 2);
    return __builtin_bswap16(v);
}
uint32_t load32(uint32_t a) {
    uint32_t v;
    std::memcpy(&v, memory + a, 4);
    return __builtin_bswap32(v);
}
void store16(uint32_t a, uint32_t v) {
    uint16_t w = __builtin_bswap16(uint16_t(v));
    std::memcpy(memory + a, &w, 2);
}
void store32(uint32_t a, uint32_t v) {
    uint32_t w = __builtin_bswap32(v);
    std::memcpy(memory + a, &w, 4);
}

constexpr uint32_t CODE = 0x1000, DATA = 0x10000, STACK = 0x8000, COUNTER = 0x7000;

// The guest program: an endless outer pass that counts itself, and an inner loop of arithmetic,
// logic, shifts, loads and stores, compares, branches and a subroutine call.
const uint16_t program[] = {
    0x52B8, 0x7000,          // 1000 addq.l #1,($7000).w
    0x41F9, 0x0001, 0x0000,  // 1004 lea $10000,a0
    0x43F9, 0x0002, 0x0000,  // 100A lea $20000,a1
    0x7E3F,                  // 1010 moveq #63,d7
    0x7000,                  // 1012 moveq #0,d0
    0x7201,                  // 1014 moveq #1,d1
    0x2418,                  // 1016 loop: move.l (a0)+,d2
    0xD082,                  // 1018 add.l d2,d0
    0xC4BC, 0x0000, 0xFFFF,  // 101A and.l #$ffff,d2
    0xE38A,                  // 1020 lsl.l #1,d2
    0x3282,                  // 1022 move.w d2,(a1)
    0x5489,                  // 1024 addq.l #2,a1
    0xB282,                  // 1026 cmp.l d2,d1
    0x6702,                  // 1028 beq.s 102c
    0xD281,                  // 102A add.l d1,d1
    0x6100, 0x000A,          // 102C bsr.w 1038
    0x51CF, 0xFFE4,          // 1030 dbf d7,1016
    0x6000, 0xFFCA,          // 1034 bra.w 1000
    0x2600,                  // 1038 move.l d0,d3
    0x4843,                  // 103A swap d3
    0x9680,                  // 103C sub.l d0,d3
    0x4E75,                  // 103E rts
};

void load_program() {
    std::memset(memory, 0, sizeof(memory));
    store32(0, STACK);
    store32(4, CODE);
    for (size_t i = 0; i < sizeof(program) / 2; i++) store16(CODE + 2 * uint32_t(i), program[i]);
    for (uint32_t i = 0; i < 64; i++) store32(DATA + 4 * i, i * 0x9E3779B9u);
}

// Instructions of one outer pass, counted by single-stepping from the start to the start again.
uint64_t instructions_per_pass(unsigned model) {
    load_program();
    m68k_set_cpu_type(model);
    m68k_pulse_reset();
    uint64_t n = 0;
    do {
        m68ki_remaining_cycles = 1000;
        m68ki_cpu.ppc = m68ki_cpu.pc;
        m68ki_cpu.ir = load16(m68ki_cpu.pc);
        m68ki_cpu.pc += 2;
        m68ki_instruction_jump_table[m68ki_cpu.ir]();
        n++;
    } while (m68ki_cpu.pc != CODE);
    return n;
}

double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void bench_execute() {
    uint64_t per_pass = instructions_per_pass(M68K_CPU_TYPE_68000);
    load_program();
    m68k_set_cpu_type(M68K_CPU_TYPE_68000);
    m68k_pulse_reset();
    auto t0 = std::chrono::steady_clock::now();
    int64_t cycles = 0;
    while (seconds_since(t0) < 2.0)
        for (int i = 0; i < 100; i++) cycles += m68k_execute(100000);
    double s = seconds_since(t0);
    double instructions = double(load32(COUNTER)) * double(per_pass);
    std::printf("68000   m68k_execute:  %.1f million instructions/s (%.1f million cycles/s)\n",
                instructions / s / 1e6, double(cycles) / s / 1e6);
}

void bench_single_step() {
    load_program();
    m68k_set_cpu_type(M68K_CPU_TYPE_68EC020);
    m68k_pulse_reset();
    auto& cpu = m68ki_cpu;
    int64_t cycles = 0;
    uint64_t instructions = 0;
    auto t0 = std::chrono::steady_clock::now();
    while (seconds_since(t0) < 2.0) {
        for (int i = 0; i < 1000000; i++) {
            uint32_t pc = cpu.pc & 0xFFFFFF;
            cycles += m68k_single_step(pc, load16(pc));
        }
        instructions += 1000000;
    }
    double s = seconds_since(t0);
    std::printf("68EC020 single step:   %.1f million instructions/s (%.1f million cycles/s)\n",
                double(instructions) / s / 1e6, double(cycles) / s / 1e6);
}

}  // namespace

unsigned m68k_read_memory_8(unsigned a) { return memory[a]; }
unsigned m68k_read_memory_16(unsigned a) { return load16(a); }
unsigned m68k_read_memory_32(unsigned a) { return load32(a); }
void m68k_write_memory_8(unsigned a, unsigned v) { memory[a] = uint8_t(v); }
void m68k_write_memory_16(unsigned a, unsigned v) { store16(a, v); }
void m68k_write_memory_32(unsigned a, unsigned v) { store32(a, v); }
int cpu_int_ack(int) { return int(M68K_INT_ACK_AUTOVECTOR); }

int main() {
    m68k_init();
    bench_execute();
    bench_single_step();
    return 0;
}
