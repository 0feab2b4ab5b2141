/*
 * Counts each instruction that reaches the interpreter and keeps its result by wrapping
 * rc_interpret at link time; a watch, when set, is told before and after each one.
 */
#include "interpret_count.h"

namespace xlat {

int64_t interpreted_instructions;
uint32_t last_interpreted_result;
InterpretWatch* interpret_watch;

}  // namespace xlat

extern "C" {
uint32_t __real__Z12rc_interpretji(uint32_t pc, int unknown_entry);

uint32_t __wrap__Z12rc_interpretji(uint32_t pc, int unknown_entry) {
    using namespace xlat;
    ++interpreted_instructions;
    if (interpret_watch) interpret_watch->before(pc);
    last_interpreted_result = __real__Z12rc_interpretji(pc, unknown_entry);
    if (interpret_watch) interpret_watch->after(pc, last_interpreted_result);
    return last_interpreted_result;
}
}
