// Access to the 680x0 programs assembled at build time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// The bytes of <name>.bin produced by m68k_assemble; fails the calling test when it is missing.
std::vector<uint8_t> load_test_binary(const std::string& name);

}  // namespace testsupport
