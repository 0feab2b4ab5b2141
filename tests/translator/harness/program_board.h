// The board with a generated test program: its image at guest 0 of the program ROM (vectors first),
// an empty sound ROM, every memory and device at power-on, work RAM filled from a seed so that reads
// of memory the program never wrote see varied values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace xlat {

// The bytes of a file built next to the tests; fails the calling test when it is missing.
std::vector<uint8_t> read_build_file(const std::string& path);

void start_program(const std::vector<uint8_t>& image, uint64_t ram_seed);

// Runs the guest with the linked pages, or with none.
void use_pages(bool translated);

// The base addresses of the pages the linked table translates.
std::vector<uint32_t> translated_pages();

}  // namespace xlat
