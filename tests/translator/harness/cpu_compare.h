// Comparing the main CPU's register file between a translated and an interpreted run. Page functions
// never write pc, ppc or ir (they are current only where the interpreter or the run loop left them),
// so those three are left out; so are the interpreter's fixed fields (model, masks, cycle tables)
// and the fields it never uses (dar_save, the prefetch pair).
#pragma once

#include <string>

#include "m68k.h"

namespace xlat {

// Names and values of every compared field that differs, or an empty text.
std::string cpu_differences(const m68ki_cpu_core& expected, const m68ki_cpu_core& actual);

// The first offset at which two memories differ, with both bytes, or an empty text.
std::string memory_difference(const char* name, const uint8_t* expected, const uint8_t* actual, size_t size);

}  // namespace xlat
