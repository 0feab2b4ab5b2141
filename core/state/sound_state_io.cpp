// The sound board block: RAM, clocks, the ES5505, the electronic volume, the DUART, the ES5510's host
// registers and the resampler. The audio ring is not stored: a restored board starts with it empty.
#include "sound/audio_mixer.h"
#include "sound/duart.h"
#include "sound/electronic_volume.h"
#include "sound/es5505.h"
#include "sound/es5510_host.h"
#include "sound/sound_board.h"
#include "sound/sound_bus.h"
#include "sound/sound_scheduler.h"
#include "state/state_io.h"

namespace {

void voice_io(StateIo& io, Es5505Voice& v) {
    state_io_value(io, v.control);
    state_io_value(io, v.frequency);
    state_io_value(io, v.start);
    state_io_value(io, v.end);
    state_io_value(io, v.position);
    state_io_value(io, v.left_volume);
    state_io_value(io, v.right_volume);
    state_io_value(io, v.k1);
    state_io_value(io, v.k2);
    state_io_value(io, v.o4);
    state_io_value(io, v.o3);
    state_io_value(io, v.o3_prev);
    state_io_value(io, v.o2);
    state_io_value(io, v.o2_prev);
    state_io_value(io, v.o1);
}

void es5505_io(StateIo& io) {
    for (Es5505Voice& v : es5505_voices) voice_io(io, v);
    state_io_value(io, es5505_page);
    state_io_value(io, es5505_active_minus_one);
    state_io_value(io, es5505_irq_vector);
    state_io_value(io, es5505_page64_register);
    state_io_value(io, es5505_bank);
    state_io_value(io, es5505_next_tick);
}

void duart_io(StateIo& io) {
    state_io_value(io, duart_aux_control);
    state_io_value(io, duart_irq_mask);
    state_io_value(io, duart_irq_status);
    state_io_value(io, duart_irq_vector);
    state_io_value(io, duart_preset_high);
    state_io_value(io, duart_preset_low);
    state_io_value(io, duart_stored_byte);
    state_io_value(io, duart_toggle);
    state_io_value(io, duart_running);
    state_io_value(io, duart_expiry);
}

void es5510_io(StateIo& io) {
    state_io_value(io, es5510_gpr_store);
    state_io_value(io, es5510_gpr_data);
    state_io_value(io, es5510_reg_c);
    state_io_value(io, es5510_reg_b);
    state_io_value(io, es5510_reg_a);
    state_io_value(io, es5510_instruction_store);
    state_io_value(io, es5510_instruction);
    state_io_value(io, es5510_flag_byte);
    state_io_value(io, es5510_clear_c_flag);
    state_io_value(io, es5510_byte);
}

void resampler_io(StateIo& io) {
    state_io_value(io, audio_phase);
    state_io_value(io, audio_previous_left);
    state_io_value(io, audio_previous_right);
    state_io_value(io, audio_newest_left);
    state_io_value(io, audio_newest_right);
}

}  // namespace

void sound_state_io(StateIo& io) {
    state_io_value(io, sound_ram);
    state_io_value(io, sound_now);
    state_io_value(io, sound_frame_base);
    state_io_value(io, sound_reset_held);
    es5505_io(io);
    state_io_value(io, evol_level);
    state_io_value(io, evol_control);
    state_io_value(io, evol_select);
    duart_io(io);
    es5510_io(io);
    resampler_io(io);
    // Register indexes and volumes are masked where they are used; the clocks, the timer and the
    // resampler are checked here, since a wild value would stall or flood the scheduler.
    if (io.reading && !io.error && !sound_state_restored()) io.error = true;
}
