// The CPU block: the saved register files of both CPUs and the main CPU's pending interrupts. The
// fields the blob leaves out (model, address mask, cycle tables) stay those of the running contexts.
#include <cstddef>
#include <cstdint>

#include "runtime/cpu_contexts.h"
#include "timing/interrupts.h"
#include "state/state_io.h"

namespace {

// The register file is stored as three runs of the interpreter's own field order.
constexpr size_t REGISTERS_BYTES =
    offsetof(m68ki_cpu_core, ir) + sizeof(uint32_t) - offsetof(m68ki_cpu_core, dar);
constexpr size_t FLAGS_BYTES =
    offsetof(m68ki_cpu_core, pref_data) + sizeof(uint32_t) - offsetof(m68ki_cpu_core, t1_flag);
static_assert(REGISTERS_BYTES == 188 && FLAGS_BYTES == 56);

// A loaded context only holds values the CPU itself can produce: the supervisor and master flags
// select the stack pointer in use, the levels are compared and turned into vector numbers.
void mask_context(m68ki_cpu_core& c) {
    c.s_flag &= 4;
    c.m_flag &= 2;
    c.t1_flag &= 0x8000;
    c.t0_flag &= 0x4000;
    c.int_mask &= 0x0700;
    c.int_level &= 0x0700;
    c.stopped &= 3;
    c.nmi_pending = c.nmi_pending != 0;
    c.ir &= 0xFFFF;
}

void cpu_context_io(StateIo& io, m68ki_cpu_core& c) {
    uint8_t* base = reinterpret_cast<uint8_t*>(&c);
    state_io_bytes(io, base + offsetof(m68ki_cpu_core, dar), REGISTERS_BYTES);
    state_io_bytes(io, base + offsetof(m68ki_cpu_core, t1_flag), FLAGS_BYTES);
    state_io_value(io, c.int_level);
    state_io_value(io, c.nmi_pending);
    state_io_value(io, c.stopped);
    if (io.reading) mask_context(c);
}

}  // namespace

void cpu_state_io(StateIo& io) {
    // The main CPU is the live one: its context is brought up to date in both directions, so a
    // reader keeps the running model's fields.
    m68k_get_context(&main_context);
    cpu_context_io(io, main_context);
    cpu_context_io(io, sound_context);
    if (io.reading && !io.error) m68k_set_context(&main_context);
    state_io_value(io, main_irq_pending);
}
