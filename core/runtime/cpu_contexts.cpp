#include "runtime/cpu_contexts.h"

m68ki_cpu_core main_context;
m68ki_cpu_core sound_context;
int32_t sound_cpu_active;

namespace {

// The main CPU's cycle counters while the sound CPU is loaded: an operation on the sound CPU may run
// in the middle of an interpreted main-CPU instruction (a shared-RAM access catches the sound CPU up,
// a write to the reset line pulses its reset), and what it uses is not the main CPU's time.
int main_remaining_cycles;
int main_initial_cycles;

void load_sound_cpu() {
    main_remaining_cycles = m68ki_remaining_cycles;
    main_initial_cycles = m68ki_initial_cycles;
    m68k_get_context(&main_context);
    sound_cpu_active = 1;
    m68k_set_context(&sound_context);
}

void unload_sound_cpu() {
    m68k_get_context(&sound_context);
    sound_cpu_active = 0;
    m68k_set_context(&main_context);
    m68ki_remaining_cycles = main_remaining_cycles;
    m68ki_initial_cycles = main_initial_cycles;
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
    load_sound_cpu();
    const int used = m68k_execute(cycles);
    unload_sound_cpu();
    return used;
}

void sound_cpu_set_irq(int level) {
    on_sound_cpu([level] { m68k_set_irq(unsigned(level)); });
}

void sound_cpu_reset() {
    on_sound_cpu([] { m68k_pulse_reset(); });
}
