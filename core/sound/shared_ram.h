// The 2 KB of RAM both CPUs see: the main CPU at 0xC00000-0xC007FF, the sound CPU as the high bytes
// of the words at 0x140000-0x140FFF.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t SHARED_RAM_SIZE = 0x800;

extern uint8_t shared_ram[SHARED_RAM_SIZE];
