// The sound board as the rest of the board sees it: a 68000 with its own RAM and program, the ES5505
// sample player, the ES5510's host registers, a DUART timer, sample bank registers and an electronic
// volume, producing 44100 Hz stereo frames.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sound/audio_ring.h"
#include "sound/sound_scheduler.h"

// Takes the sound program and sample images built by the romset loader. Call before sound_reset.
void sound_init(const uint8_t* program, size_t program_size, const uint8_t* samples, size_t samples_size);

// Power-on state, held in reset until the main CPU releases the sound CPU.
void sound_reset();

// Call after the sound state has been restored from a save state: checks that its clocks and phase
// are consistent (a damaged state could otherwise stall the scheduler), then empties the audio ring
// and recomputes the volume gains. Returns false, changing nothing, when the state is unusable.
bool sound_state_restored();
