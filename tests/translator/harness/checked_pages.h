// Page calls held against the interpreter inside whole frames: while on, the run loop dispatches
// through a table whose every set entry leads to check_page_call with the real page, so the run
// is the translated run (same results, same logs) with each call verified on the way.
#pragma once

#include <cstdint>
#include <string>

namespace xlat {

struct CheckedCalls {
    int64_t calls = 0;
    int64_t instructions = 0;  // guest instructions the calls stood for
    std::string failure;       // the first call that disagreed
};

// With the translated pages on: every call checked into `record` from now on; null stops counting
// (use_pages puts the plain tables back).
void check_page_calls(CheckedCalls* record);

}  // namespace xlat
