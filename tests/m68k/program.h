// An assembled test program loaded into test memory. The program's first long points at its case
// directory (see asm/cases.i): entries of a long address and a NUL-terminated name, ended by a zero
// long. Tests find the code and data they need by those names.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace m68ktest {

class Program {
public:
    // Loads <name>.bin (built by m68k_assemble) at origin; fails the current test when it is missing.
    Program(const std::string& name, uint32_t origin);

    // Address of an exported label; fails the current test when the program has none of that name.
    uint32_t operator[](const std::string& label) const;

private:
    std::string name_;
    std::map<std::string, uint32_t> labels_;
};

}  // namespace m68ktest
