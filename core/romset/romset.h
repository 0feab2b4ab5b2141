// Loading the user's romset (a .zip archive or a folder) into the board's ROM images.
#pragma once

#include <cstddef>
#include <cstdint>

#include "romset/rom_table.h"

constexpr size_t ROMSET_ERROR_SIZE = 512;

// The first message of the last failed load (UTF-8, empty after a successful one).
extern char romset_error[ROMSET_ERROR_SIZE];

// Identity of the loaded set; ties save states to their content.
extern uint32_t romset_fingerprint;

// Reads and checks all 14 images, then rebuilds the board's ROM images and erases the EEPROM.
// Returns 1 on success; 0 with the reason in romset_error, leaving every board memory untouched.
int load_romset(const char* path);

// FNV-1a style hash over the rows' CRC-32 column.
uint32_t romset_fingerprint_of(const RomRow* rows, size_t count);
