/*
 * Loads a test program into a freshly reset board and lists the pages the linked table translates.
 */
#include "program_board.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include "machine/machine_reset.h"
#include "rom_images.h"
#include "runtime/rc_runtime.h"
#include "runtime/runtime_init.h"
#include "sound/sound_board.h"

namespace xlat {

std::vector<uint8_t> read_build_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "missing build product " << path;
        return {};
    }
    // Reads the whole file as bytes; an open failure records a non-fatal test failure and yields
    // an empty image.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void start_program(const std::vector<uint8_t>& image, uint64_t ram_seed) {
    runtime_init();
    std::memset(program_rom, 0, sizeof program_rom);
    // An image longer than the ROM is cut at its size; the rest of the ROM stays zero.
    std::memcpy(program_rom, image.data(), std::min(image.size(), sizeof program_rom));
    std::memset(sound_rom, 0, sizeof sound_rom);
    sound_init(sound_rom, SOUND_ROM_SIZE, sample_rom, SAMPLE_ROM_SIZE);
    machine_reset();
    std::mt19937_64 random(ram_seed);
    // Eight bytes per 64-bit draw, so the same seed always gives the same RAM.
    for (size_t i = 0; i < MAIN_RAM_SIZE; i += 8) {
        const uint64_t bits = random();
        std::memcpy(&main_ram[i], &bits, 8);
    }
}

void use_pages(bool translated) { rc_use_translated_pages(translated); }

std::vector<uint32_t> translated_pages() {
    std::vector<uint32_t> pages;
    for (uint32_t index = 0; index < RC_PAGE_COUNT; ++index)
        if (rc_page_table[index]) pages.push_back(index << RC_PAGE_SHIFT);
    return pages;
}

}  // namespace xlat
