// The main board block: work RAM, the video memories and registers, the shared RAM, the EEPROM, the
// frame timing, the latches and the EEPROM's serial interface.
#include "bus/io_ports.h"
#include "eeprom/eeprom.h"
#include "runtime/rc_runtime.h"
#include "sound/shared_ram.h"
#include "state/state_io.h"
#include "timing/frame_timing.h"
#include "video/video_memory.h"

namespace {

void eeprom_protocol_io(StateIo& io) {
    state_io_value(io, ee_state);
    state_io_value(io, ee_cs);
    state_io_value(io, ee_clk);
    state_io_value(io, ee_di);
    state_io_value(io, ee_count);
    state_io_value(io, ee_shift);
    state_io_value(io, ee_write_disabled);
    state_io_value(io, ee_mode);
    state_io_value(io, ee_addr);
    state_io_value(io, ee_out);
}

}  // namespace

void board_state_io(StateIo& io) {
    state_io_value(io, main_ram);
    state_io_value(io, palette_ram);
    state_io_value(io, sprite_ram);
    state_io_value(io, playfield_ram);
    state_io_value(io, text_ram);
    state_io_value(io, char_ram);
    state_io_value(io, line_ram);
    state_io_value(io, pivot_ram);
    state_io_value(io, video_regs);
    state_io_value(io, shared_ram);
    state_io_value(io, eeprom_words);

    state_io_value(io, rc_cycles);
    state_io_value(io, rc_slice_end);
    state_io_value(io, board_frame_counter);
    state_io_value(io, irq3_raised);
    state_io_value(io, next_sync);
    uint32_t io_latches = uint32_t(io_latch_hi) << 16 | io_latch_lo;
    state_io_value(io, io_latches);
    io_latch_lo = uint16_t(io_latches);
    io_latch_hi = uint16_t(io_latches >> 16);
    state_io_value(io, control_latch);
    eeprom_protocol_io(io);

    // States are taken between frames, where the cycle count holds the last frame's overshoot. A
    // count outside one frame would make the next frame run without end or not at all. The slice end,
    // the next synchronisation point and the level-3 flag are set afresh when a frame starts; the
    // EEPROM masks its address where it uses it and its bit count wraps.
    if (io.reading && (rc_cycles < 0 || rc_cycles >= MAIN_CYCLES_PER_FRAME)) io.error = true;
}
