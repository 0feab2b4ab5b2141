// How many instructions reached the interpreter (rc_interpret, wrapped at link time): a translated
// run that takes as many as the interpreted one ran no pages at all, and proves nothing.
#pragma once

#include <cstdint>

namespace xlat {

extern int64_t interpreted_instructions;

}  // namespace xlat
