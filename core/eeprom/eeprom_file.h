// Keeping the EEPROM between runs: 128 bytes, the 64 words high byte first.
#pragma once

constexpr const char* EEPROM_FILE_NAME = "brakmor.nv";
constexpr int EEPROM_FILE_SIZE = 128;

// Replaces the memory with the file's first 128 bytes; a missing or shorter file, or anything but a
// regular file, changes nothing.
void eeprom_load(const char* path);
// Writes the file in place; a failure is silent and leaves the old file when it cannot be opened.
// Anything but a regular file at the path is left alone.
void eeprom_save(const char* path);
