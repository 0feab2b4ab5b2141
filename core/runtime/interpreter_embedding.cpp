// How the board embeds the interpreter: the one-time set-up for its two CPUs and the callbacks through
// which the interpreter reaches memory and acknowledges interrupts. They share this file so that every
// program that sets up the runtime also links the callbacks the interpreter library needs (the
// interpreter comes after the board on the link line).
#include "m68k.h"
#include "runtime/cpu_contexts.h"
#include "runtime/opcode_classes.h"
#include "runtime/rc_memory.h"
#include "runtime/runtime_init.h"
#include "sound/duart.h"
#include "sound/sound_bus.h"
#include "timing/interrupts.h"

namespace {

bool initialised;

}  // namespace

void runtime_init() {
    if (initialised) return;
    initialised = true;
    m68k_init();
    m68k_set_cpu_type(M68K_CPU_TYPE_68000);
    m68k_get_context(&sound_context);  // the sound CPU starts as a fresh 68000
    m68k_set_cpu_type(M68K_CPU_TYPE_68EC020);
    build_opcode_classes();
}

// One interpreter serves both CPUs: each callback routes on the CPU that is loaded.

unsigned m68k_read_memory_8(unsigned address) {
    if (sound_cpu_active) return sound_read8(address);
    return rc_read8(address);
}

unsigned m68k_read_memory_16(unsigned address) {
    if (sound_cpu_active) return sound_read16(address);
    return rc_read16(address);
}

unsigned m68k_read_memory_32(unsigned address) {
    if (!sound_cpu_active) return rc_read32(address);
    const uint32_t high = sound_read16(address);  // device reads have side effects: high word first
    return high << 16 | sound_read16(address + 2);
}

void m68k_write_memory_8(unsigned address, unsigned value) {
    if (sound_cpu_active) sound_write8(address, value);
    else
        rc_write8(address, value);
}

void m68k_write_memory_16(unsigned address, unsigned value) {
    if (sound_cpu_active) sound_write16(address, value);
    else
        rc_write16(address, value);
}

void m68k_write_memory_32(unsigned address, unsigned value) {
    if (sound_cpu_active) {
        sound_write16(address, value >> 16);
        sound_write16(address + 2, value & 0xFFFF);
    } else {
        rc_write32(address, value);
    }
}

int cpu_int_ack(int level) {
    if (sound_cpu_active) return sound_int_ack(level);
    main_irq_pending &= ~(1u << level);
    return int(M68K_INT_ACK_AUTOVECTOR);
}
