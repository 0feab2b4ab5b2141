// Writing the generated sources: one unit per 64 KB of guest space that holds pages, each with its
// page functions in address order, and the table unit with rc_page_table, the two instruction
// counts and the CRC-32 of the program ROM the pages were made from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rcgen {

struct PageSource {
    uint32_t base = 0;
    std::string function;  // the definition of rc_page_<base>
    int translated = 0;    // guest instructions with a translation
    int interpreted = 0;   // instructions the page hands to the interpreter
};

std::string page_function_name(uint32_t base);
// "pages_unit_0a0000.cpp": the name the build expects for the unit holding guest 0x0a0000-0x0affff.
std::string unit_file_name(uint32_t unit_base);
constexpr const char* TABLE_FILE_NAME = "pages_table.cpp";

// Pages in any order; writes only files whose text changed, so that the build recompiles only those.
// With `units` (the units the build compiles), exactly those are written, a unit without pages
// empty, and a page outside them is an error. The report goes beside them as report.txt.
bool write_units(const std::vector<PageSource>& pages, const std::optional<std::vector<uint32_t>>& units,
                 const std::string& report, uint32_t program_crc32, const std::string& dir,
                 std::string& error);

}  // namespace rcgen
