// How many instructions reached the interpreter (rc_interpret, wrapped at link time): a translated
// run that takes as many as the interpreted one ran no pages at all, and proves nothing. And what the
// last of them returned: a page passes such a result on unchanged, bits 24-30 included, but clears
// those bits in every result it forms itself.
#pragma once

#include <cstdint>

namespace xlat {

extern int64_t interpreted_instructions;
extern uint32_t last_interpreted_result;

// Told of every instruction that reaches the interpreter, before it runs and with its result.
class InterpretWatch {
public:
    virtual void before(uint32_t pc) = 0;
    virtual void after(uint32_t pc, uint32_t result) = 0;

protected:
    ~InterpretWatch() = default;
};

// The watch told, or null.
extern InterpretWatch* interpret_watch;

}  // namespace xlat
