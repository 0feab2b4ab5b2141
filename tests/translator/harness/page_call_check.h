// One page call held against the interpreter: the page runs from the machine as it stands; then the
// same start is restored and the interpreter steps through instructions until it stands where the
// page returned (same PC, same cycle count). Everything must agree: the returned word (its PC and its
// safe-point bit; bits 24-30 zero, or passed on unchanged from the page's last hand-off), the
// registers and the five flag words, work RAM, the cycle count, the slice end, and every bus access
// in order (the stepping is served from the page's recorded accesses, so no device sees an access
// twice). The interpreter must also not have reached a safe point past the slice end before the
// page's return: the run loop would have stopped there.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/page_table.h"

namespace xlat {

struct PageCall {
    uint32_t result = 0;       // the page's word
    std::string failure;       // what disagreed, or empty
    int64_t instructions = 0;  // how many instructions the interpreter took for the same path
};

// Calls `page` with `pc` and checks the call. The machine is left as the page left it.
PageCall check_page_call(rc_page_fn page, uint32_t pc);

}  // namespace xlat
