#include "test_binaries.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace testsupport {

std::vector<uint8_t> load_test_binary(const std::string& name) {
    const std::string path = std::string(M68K_BIN_DIR) + "/" + name + ".bin";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "assembled test program missing: " << path;
        return {};
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace testsupport
