#include "scratch_dir.h"

#include <unistd.h>

#include <string>

namespace testsupport {

ScratchDir::ScratchDir() {
    // ctest runs each test in its own process, so the process id keeps parallel tests apart.
    static int made = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("brakmor-test-" + std::to_string(getpid()) + "-" + std::to_string(made++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace testsupport
