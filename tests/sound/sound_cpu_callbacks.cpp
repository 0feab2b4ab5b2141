// The interpreter's memory and acknowledge callbacks for tests in which only the sound CPU runs: every
// access goes to the sound bus.
#include "sound/duart.h"
#include "m68k.h"
#include "sound/sound_bus.h"

unsigned m68k_read_memory_8(unsigned address) { return sound_read8(address); }
unsigned m68k_read_memory_16(unsigned address) { return sound_read16(address); }
unsigned m68k_read_memory_32(unsigned address) {
    const unsigned high = sound_read16(address);  // device reads have side effects: high word first
    return high << 16 | sound_read16(address + 2);
}
void m68k_write_memory_8(unsigned address, unsigned value) { sound_write8(address, value); }
void m68k_write_memory_16(unsigned address, unsigned value) { sound_write16(address, value); }
void m68k_write_memory_32(unsigned address, unsigned value) {
    sound_write16(address, value >> 16);
    sound_write16(address + 2, value & 0xFFFF);
}
int cpu_int_ack(int level) { return sound_int_ack(level); }
