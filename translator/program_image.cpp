/*
 * Reads the program ROM into a ProgramImage, either from a raw file or by letting the romset
 * loader assemble program_rom. Each successful path ends in finish, so crc32 is set only after
 * bytes is complete. A failure returns false and leaves a message in error.
 */
#include "program_image.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>

#include "rom_images.h"
#include "romset/romset.h"
#include "romset/romset_sources.h"

namespace rcgen {

static_assert(ROM_SIZE == PROGRAM_ROM_SIZE);

namespace {

void finish(ProgramImage& out) {
    // Starts from zlib's initial value and covers the whole vector, so the zero padding past a
    // short file is included.
    out.crc32 = uint32_t(crc32_z(crc32_z(0, nullptr, 0), out.bytes.data(), out.bytes.size()));
}

}  // namespace

bool load_program_file(const std::string& path, ProgramImage& out, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = path + ": cannot be read";
        return false;
    }
    // One byte more than ROM_SIZE is read so that an oversized file gives got == ROM_SIZE + 1 and
    // is refused rather than cut short.
    std::vector<uint8_t> bytes(ROM_SIZE + 1);
    f.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    const size_t got = size_t(f.gcount());
    if (got == 0 || got > ROM_SIZE) {
        error = path + (got == 0 ? ": empty program image" : ": a program image holds at most 2 MB");
        return false;
    }
    std::fill(bytes.begin() + std::ptrdiff_t(got), bytes.end(), 0);
    bytes.resize(ROM_SIZE);
    out.bytes = std::move(bytes);
    finish(out);
    return true;
}

bool load_program_romset(const std::string& path, ProgramImage& out, std::string& error) {
    RomImages images;
    if (!read_romset_images(path.c_str(), images)) {
        error = path + ": " + romset_error;
        return false;
    }
    // The board's own assembly of the program ROM, so that the image is the one the player runs.
    build_board_images(images);
    out.bytes.assign(program_rom, program_rom + PROGRAM_ROM_SIZE);
    finish(out);
    return true;
}

}  // namespace rcgen
