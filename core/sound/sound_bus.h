// The sound CPU's memory map: RAM, the window onto shared RAM, the ES5505, the ES5510's host
// registers, the DUART, the sample bank registers, the electronic volume and the program ROM.
// Values are big-endian; 16-bit accesses use the word at address & 0xFFFFFE.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t SOUND_RAM_SIZE = 0x10000;

extern uint8_t sound_ram[SOUND_RAM_SIZE];  // guest byte order
extern const uint8_t* sound_program;       // the sound ROM image
extern size_t sound_program_size;

unsigned sound_read8(uint32_t address);
unsigned sound_read16(uint32_t address);
void sound_write8(uint32_t address, unsigned value);
void sound_write16(uint32_t address, unsigned value);

// Lane masks of a sound-bus write.
enum : unsigned { SOUND_LANE_HIGH = 0xFF00, SOUND_LANE_LOW = 0x00FF, SOUND_LANES_BOTH = 0xFFFF };
void sound_write(uint32_t address, unsigned data, unsigned lanes);
