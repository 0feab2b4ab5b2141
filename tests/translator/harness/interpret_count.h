// How many instructions reached the interpreter (rc_interpret, wrapped at link time): a translated
// run that takes as many as the interpreted one ran no pages at all, and proves nothing. And what the
// last of them returned: a page passes such a result on unchanged, bits 24-30 included, but clears
// those bits in every result it forms itself.
#pragma once

#include <cstdint>

namespace xlat {

extern int64_t interpreted_instructions;
extern uint32_t last_interpreted_result;

}  // namespace xlat
