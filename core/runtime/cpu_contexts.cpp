#include "runtime/cpu_contexts.h"

m68ki_cpu_core main_context;
m68ki_cpu_core sound_context;
int32_t sound_cpu_active;

namespace {

void load_sound_cpu() {
    m68k_get_context(&main_context);
    sound_cpu_active = 1;
    m68k_set_context(&sound_context);
}

void unload_sound_cpu() {
    m68k_get_context(&sound_context);
    sound_cpu_active = 0;
    m68k_set_context(&main_context);
}

// Runs `operation` on the sound CPU: directly when it is already loaded (called from inside its own
// execution), else between a switch to its context and back.
template <typename Operation>
void on_sound_cpu(Operation operation) {
    if (sound_cpu_active) {
        operation();
        return;
    }
    load_sound_cpu();
    operation();
    unload_sound_cpu();
}

}  // namespace

int run_sound_cpu(int cycles) {
    const int remaining = m68ki_remaining_cycles;
    const int initial = m68ki_initial_cycles;
    load_sound_cpu();
    const int used = m68k_execute(cycles);
    unload_sound_cpu();
    m68ki_remaining_cycles = remaining;
    m68ki_initial_cycles = initial;
    return used;
}

void sound_cpu_set_irq(int level) {
    on_sound_cpu([level] { m68k_set_irq(unsigned(level)); });
}

void sound_cpu_reset() {
    on_sound_cpu([] { m68k_pulse_reset(); });
}
