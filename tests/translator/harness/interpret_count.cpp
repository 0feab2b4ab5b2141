#include "interpret_count.h"

namespace xlat {

int64_t interpreted_instructions;
uint32_t last_interpreted_result;

}  // namespace xlat

extern "C" {
uint32_t __real__Z12rc_interpretji(uint32_t pc, int unknown_entry);

uint32_t __wrap__Z12rc_interpretji(uint32_t pc, int unknown_entry) {
    ++xlat::interpreted_instructions;
    xlat::last_interpreted_result = __real__Z12rc_interpretji(pc, unknown_entry);
    return xlat::last_interpreted_result;
}
}
