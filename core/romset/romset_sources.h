// The parts of the romset loader shared between its files.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "romset/rom_table.h"

// One image per table row, each exactly its row's size once read.
using RomImages = std::array<std::vector<uint8_t>, ROM_ROW_COUNT>;

// Each reads every row, checking sizes and checksums; on the first problem it stops with a message.
bool read_rows_from_folder(const char* folder, RomImages& images);
bool read_rows_from_zip(const char* path, RomImages& images);
// Reads the romset at path (an archive when the name ends in .zip, else a folder); on failure the
// reason is in romset_error.
bool read_romset_images(const char* path, RomImages& images);

// Builds the program ROM, graphics, sound program and sample ROM from checked images.
void build_board_images(const RomImages& images);

// Formats into romset_error unless a message is already there (the first message of a load wins).
#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
void set_romset_error(const char* format, ...);

uint32_t image_crc32(const std::vector<uint8_t>& image);
