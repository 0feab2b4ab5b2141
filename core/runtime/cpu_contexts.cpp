#include "runtime/cpu_contexts.h"

m68ki_cpu_core main_context;
m68ki_cpu_core sound_context;
int32_t sound_cpu_active;

namespace {

// Runs `operation` with the sound CPU loaded and the main CPU set aside. The interpreter's cycle
// countdown is set aside too: the operation may come in the middle of an interpreted main-CPU
// instruction (a bus access to the sound board), whose cost must not include the sound CPU's work
// or its reset.
template <typename Operation> void with_sound_cpu_loaded(Operation operation) {
    const int remaining = m68ki_remaining_cycles;
    const int initial = m68ki_initial_cycles;
    m68k_get_context(&main_context);
    sound_cpu_active = 1;
    m68k_set_context(&sound_context);
    operation();
    m68k_get_context(&sound_context);
    sound_cpu_active = 0;
    m68k_set_context(&main_context);
    m68ki_remaining_cycles = remaining;
    m68ki_initial_cycles = initial;
}

// Runs `operation` on the sound CPU: directly when it is already loaded (called from inside its own
// execution), else with its context switched in.
template <typename Operation> void on_sound_cpu(Operation operation) {
    if (sound_cpu_active) operation();
    else
        with_sound_cpu_loaded(operation);
}

}  // namespace

int run_sound_cpu(int cycles) {
    int used = 0;
    with_sound_cpu_loaded([&] { used = m68k_execute(cycles); });
    return used;
}

void sound_cpu_set_irq(int level) {
    on_sound_cpu([level] { m68k_set_irq(unsigned(level)); });
}

void sound_cpu_reset() {
    on_sound_cpu([] { m68k_pulse_reset(); });
}
