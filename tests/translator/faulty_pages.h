// Pages that are the interpreter with one deliberate fault, to show that the harness notices each
// kind of difference a wrong translation can make. Every page function of the table runs the
// instruction at its PC in the interpreter and then spoils the result as `page_fault` says.
#pragma once

#include <cstdint>

enum class PageFault {
    None,
    FlagWordBits,      // a flag word changed in a bit no condition tests
    CycleCharge,       // two cycles too many on every taken branch edge
    SafePointDropped,  // a branch's result without RC_SAFE_POINT
    SafePointAdded,    // RC_SAFE_POINT on a straight-line instruction's result
    HighBits,          // bits 24-30 set in a result the interpreter returned without them
    RamWrite,          // a RAM byte written that the instruction does not write
    BusWriteTwice,     // a device write made twice
    SliceEndIgnored,   // goes on past a safe point where the slice has ended
};

extern PageFault page_fault;

// The guest pages the faulty table covers.
constexpr uint32_t FAULTY_PAGES_END = 0xA000;
