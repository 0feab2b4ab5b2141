#include "machine/machine_reset.h"

#include <cstring>

#include "bus/io_ports.h"
#include "eeprom/eeprom.h"
#include "runtime/cpu_contexts.h"
#include "runtime/rc_runtime.h"
#include "sound/shared_ram.h"
#include "sound/sound_board.h"
#include "timing/frame_timing.h"
#include "timing/interrupts.h"
#include "video/video.h"

namespace {

template <typename Memory> void clear(Memory& memory) { std::memset(memory, 0, sizeof memory); }

}  // namespace

void reset_cpus() {
    main_irq_pending = 0;
    sound_cpu_active = 1;
    m68k_set_context(&sound_context);
    m68k_pulse_reset();
    m68k_get_context(&sound_context);
    sound_cpu_active = 0;
    m68k_set_cpu_type(M68K_CPU_TYPE_68EC020);
    m68k_pulse_reset();
    m68k_get_context(&main_context);
}

void machine_reset() {
    clear(main_ram);
    clear(palette_ram);
    clear(sprite_ram);
    clear(playfield_ram);
    clear(text_ram);
    clear(char_ram);
    clear(line_ram);
    clear(pivot_ram);
    clear(video_regs);
    clear(shared_ram);
    io_ports_reset();
    rc_cycles = 0;
    board_frame_counter = 0;
    eeprom_reset();
    video_reset();
    reset_cpus();
    sound_reset();
}
