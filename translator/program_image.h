// The 2 MB program ROM image the pages are made from, read from a raw image or from a romset with
// the player's own loader (which refuses a set that does not match its table).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rcgen {

constexpr uint32_t ROM_SIZE = 0x200000;

struct ProgramImage {
    std::vector<uint8_t> bytes;  // ROM_SIZE bytes, guest byte order, guest address 0 first
    uint32_t crc32 = 0;          // over all ROM_SIZE bytes, as the player computes it

    uint8_t byte(uint32_t a) const { return a < ROM_SIZE ? bytes[a] : 0xFF; }
    uint16_t word(uint32_t a) const { return uint16_t(byte(a) << 8 | byte(a + 1)); }
    uint32_t dword(uint32_t a) const { return uint32_t(word(a)) << 16 | word(a + 2); }
};

// A raw image in guest byte order loaded at guest address 0 (at most 2 MB; the rest reads 0).
bool load_program_file(const std::string& path, ProgramImage& out, std::string& error);
// A romset (.zip or folder) through the player's loader and its ROM table.
bool load_program_romset(const std::string& path, ProgramImage& out, std::string& error);

}  // namespace rcgen
