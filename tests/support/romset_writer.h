// Synthetic 'brakmor' romsets for tests: the 14 images, of the right sizes and with the CRC-32s of
// the loader's table, carrying chosen programs, samples and graphics, written as a folder or a zip.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// What the set carries; every other byte of the images is 0. The last four bytes of each image are
// rewritten to reach the table's CRC-32, so nonzero content must keep out of them: main program bytes
// from 0x0FFFF0, sound program bytes from 0x07FFF8, sample bytes 0x1FFFFC-0x1FFFFF and from 0x3FFFFC,
// and the last four bytes of each graphics row.
struct RomsetContent {
    std::vector<uint8_t> main_program;   // 68EC020 bytes from guest 0x000000, spread over rows 0-3
    std::vector<uint8_t> sound_program;  // 68000 bytes from sound address 0x000000, rows 10 and 11
    std::vector<uint8_t> samples;        // one byte per sample word (its high byte), rows 12 then 13
    std::array<std::vector<uint8_t>, 6> graphics;  // rows 4-9, each from its first byte
};

// The 14 images in table order. Fails the calling test and returns nothing when content does not fit.
// (The loader puts rows 0-3 back together as program_rom, rows 10-11 as sound_rom, and rows 12-13
// as the high bytes of sample_rom's words.)
std::vector<std::vector<uint8_t>> make_rom_images(const RomsetContent& content);

// The images of a set with no content (made once, then shared).
const std::vector<std::vector<uint8_t>>& blank_rom_images();

// An image of a program ROM's size carrying the CRC-32 by which the older release is recognised.
std::vector<uint8_t> older_release_program_rom();

// One file of a set; a name may hold '/' to put the file in a sub-folder.
struct RomMember {
    std::string name;
    std::vector<uint8_t> data;
};

// The images under their table names, ready to be renamed, dropped, cut or corrupted.
std::vector<RomMember> romset_members(const std::vector<std::vector<uint8_t>>& images);

enum class ZipStorage { Deflate, Store };

// Both fail the calling test and return false when a file cannot be written.
bool write_romset_folder(const std::filesystem::path& folder, const std::vector<RomMember>& members);
bool write_romset_zip(const std::filesystem::path& zip_path, const std::vector<RomMember>& members,
                      ZipStorage storage = ZipStorage::Deflate);

// CRC-32 over program_rom, sprite_gfx, tile_gfx, sound_rom and sample_rom, to show that a load
// changed none of them.
uint32_t board_images_crc32();

}  // namespace testsupport
