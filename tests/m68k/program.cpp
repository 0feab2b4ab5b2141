#include "program.h"

#include "test_binaries.h"
#include "test_memory.h"

#include <gtest/gtest.h>

namespace m68ktest {

Program::Program(const std::string& name, uint32_t origin) : name_(name) {
    const std::vector<uint8_t> bytes = testsupport::load_test_binary(name);
    if (bytes.size() < 4) return;  // already reported by the loader
    poke_bytes(origin, bytes);
    const uint32_t end = origin + static_cast<uint32_t>(bytes.size());
    uint32_t entry = peek32(origin);
    while (entry >= origin && entry + 4 <= end) {
        const uint32_t address = peek32(entry);
        if (address == 0) return;
        std::string label;
        uint32_t at = entry + 4;
        for (; at < end && peek8(at) != 0; ++at) label += static_cast<char>(peek8(at));
        labels_[label] = address;
        entry = (at + 2) & ~1u;  // past the NUL, to the next even address
    }
    ADD_FAILURE() << name << ": case directory runs past the end of the program";
}

uint32_t Program::operator[](const std::string& label) const {
    const auto found = labels_.find(label);
    if (found == labels_.end()) {
        ADD_FAILURE() << name_ << " exports no label " << label;
        return 0;
    }
    return found->second;
}

}  // namespace m68ktest
