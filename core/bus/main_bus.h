// The main CPU's 24-bit memory map. main_bus_read/main_bus_write decode one aligned long (byte lanes
// big-endian: bits 24-31 are the byte at the aligned address); the six accessors above them take any
// size and alignment and split what crosses a long into pieces, each with its own side effects.
// Unmapped reads give 0xFF per byte; unmapped writes and writes to ROM are dropped.
#pragma once

#include <cstdint>

uint32_t main_bus_read(uint32_t address);
// Writes each lane whose byte in `mask` is nonzero.
void main_bus_write(uint32_t address, uint32_t value, uint32_t mask);

uint32_t main_bus_read8(uint32_t address);
uint32_t main_bus_read16(uint32_t address);
uint32_t main_bus_read32(uint32_t address);
void main_bus_write8(uint32_t address, uint32_t value);
void main_bus_write16(uint32_t address, uint32_t value);
void main_bus_write32(uint32_t address, uint32_t value);
