// Every address of a translated page called from random machine states, each call held against the
// interpreter (check_page_call). An entry must behave like the interpreter from any state; any other
// address must come back as the interpreter's one step. The states draw the address registers from
// the edges of RAM and ROM, unmapped space, device windows, odd addresses and addresses with bits
// 24-31 set, the flag words from arbitrary 32-bit values, and the slice from "already over", one
// cycle, a few thousand and a long one.
#pragma once

#include <cstdint>
#include <string>

namespace xlat {

struct Sweep {
    int64_t calls = 0;
    int64_t instructions = 0;
    std::string failure;  // the first call that disagreed
};

// Calls the page at `page_base` at every `stride`-th even address, and at a few odd ones, starting
// each call from a fresh random state of the main CPU over the machine as it stands.
Sweep sweep_page(uint32_t page_base, uint32_t stride, uint64_t seed);

// A register value of the kinds named above.
uint32_t interesting_value(uint64_t bits);

}  // namespace xlat
