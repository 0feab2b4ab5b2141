// CPU state, model selection, reset, context switching and the execute loop.
#include <cstring>

#include "cpu.h"
#include "tables.h"

m68ki_cpu_core m68ki_cpu;
int m68ki_remaining_cycles;
int m68ki_initial_cycles;
m68ki_handler m68ki_instruction_jump_table[0x10000];
uint8_t m68ki_cycles[M68K_CPU_TYPE_COUNT][0x10000];
uint8_t m68ki_exception_cycle_table[M68K_CPU_TYPE_COUNT][256];

namespace m68ki {

namespace {
// Stack-pointer slot of a mode: 0 user, 4 interrupt, 6 master. Masked so that flag words restored
// from a damaged save state cannot index outside the bank.
inline uint32_t stack_slot(uint32_t s, uint32_t m) { return (s & 4) | ((s >> 1) & m & 2); }
}  // namespace

void set_sm(uint32_t s, uint32_t m) {
    auto& c = m68ki_cpu;
    c.sp[stack_slot(c.s_flag, c.m_flag)] = c.dar[15];
    c.s_flag = s;
    c.m_flag = m;
    c.dar[15] = c.sp[stack_slot(s, m)];
}

void set_sr(uint32_t v) {
    auto& c = m68ki_cpu;
    v &= c.sr_mask;
    c.t1_flag = v & 0x8000;
    c.t0_flag = v & 0x4000;
    c.int_mask = v & 0x0700;
    set_ccr(v);
    set_sm((v >> 11) & 4, (v >> 11) & 2);
}

namespace {

bool initialised = false;

void service_interrupt() {
    auto& c = m68ki_cpu;
    if (c.nmi_pending) {
        c.nmi_pending = 0;
        take_interrupt(7);
    } else {
        take_interrupt((c.int_level >> 8) & 7);
    }
}

}  // namespace
}  // namespace m68ki

using namespace m68ki;

void m68k_init() {
    if (initialised) return;
    initialised = true;
    build_jump_tables();
    for (unsigned op = 0; op < 0x10000; op++) {
        m68ki_cycles[M68K_CPU_TYPE_68000][op] =
            cycles_68000(m68kdec::decode_opcode(M68K_CPU_TYPE_68000, uint16_t(op)), uint16_t(op));
        m68ki_cycles[M68K_CPU_TYPE_68EC020][op] =
            cycles_68020(m68kdec::decode_opcode(M68K_CPU_TYPE_68EC020, uint16_t(op)), uint16_t(op));
    }
    build_exception_cycles_68000(m68ki_exception_cycle_table[M68K_CPU_TYPE_68000]);
    build_exception_cycles_68020(m68ki_exception_cycle_table[M68K_CPU_TYPE_68EC020]);
}

void m68k_set_cpu_type(unsigned cpu_type) {
    if (cpu_type != M68K_CPU_TYPE_68000 && cpu_type != M68K_CPU_TYPE_68EC020) return;
    m68k_init();
    auto& c = m68ki_cpu;
    c.cpu_type = cpu_type;
    c.address_mask = 0x00FFFFFF;
    c.sr_mask = cpu_type == M68K_CPU_TYPE_68000 ? 0xA71F : 0xF71F;
    c.cyc_instruction = m68ki_cycles[cpu_type];
    c.cyc_exception = m68ki_exception_cycle_table[cpu_type];
    std::memcpy(m68ki_instruction_jump_table, model_handlers[cpu_type], sizeof(m68ki_instruction_jump_table));
}

void m68k_pulse_reset() {
    auto& c = m68ki_cpu;
    if (c.cpu_type == M68K_CPU_TYPE_INVALID) m68k_set_cpu_type(M68K_CPU_TYPE_68000);
    c.stopped = 0;
    c.t1_flag = c.t0_flag = 0;
    c.int_mask = 0x0700;
    c.vbr = 0;
    c.cacr = 0;
    c.s_flag = 4;
    c.m_flag = 0;
    c.dar[15] = read32(0);
    c.sp[4] = c.dar[15];
    c.pc = read32(4);
    c.ppc = c.pc;
    m68ki_remaining_cycles -= c.cyc_exception[VEC_RESET_SP];
}

unsigned m68k_get_context(void* dst) {
    if (dst) std::memcpy(dst, &m68ki_cpu, sizeof(m68ki_cpu));
    return sizeof(m68ki_cpu);
}

unsigned m68k_get_sr() { return m68ki::get_sr(); }

void m68k_set_context(const void* src) {
    if (src) std::memcpy(&m68ki_cpu, src, sizeof(m68ki_cpu));
}

void m68k_set_irq(unsigned level) {
    auto& c = m68ki_cpu;
    uint32_t old = c.int_level;
    c.int_level = (level & 7) << 8;
    if (old != 0x0700 && c.int_level == 0x0700) c.nmi_pending = 1;
}

int m68k_cycles_run() { return m68ki_initial_cycles - m68ki_remaining_cycles; }

int m68k_execute(int num_cycles) {
    auto& c = m68ki_cpu;
    m68ki_initial_cycles = num_cycles;
    m68ki_remaining_cycles = num_cycles;
    if (c.cpu_type != M68K_CPU_TYPE_68000 && c.cpu_type != M68K_CPU_TYPE_68EC020)
        return 0;  // no model chosen
    if (interrupt_due()) service_interrupt();
    if (c.stopped) {
        m68ki_remaining_cycles = 0;
        return num_cycles;
    }
    const m68ki_handler* handlers = model_handlers[c.cpu_type];
    const uint8_t* cycles = c.cyc_instruction;
    while (m68ki_remaining_cycles > 0) {
        c.ppc = c.pc;
        uint32_t ir = fetch16();
        c.ir = ir;
        handlers[ir]();
        m68ki_remaining_cycles -= cycles[ir];
        if (interrupt_due()) [[unlikely]]
            service_interrupt();
    }
    return m68ki_initial_cycles - m68ki_remaining_cycles;
}
