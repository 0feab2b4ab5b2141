// What the interpreter charges for a translated instruction, on each path it can take: found by
// running the instruction once per path in the interpreter itself, on a scratch register file and
// memory, so that the page charges exactly what interpret_one would (base cycles of the 68EC020 row
// plus the handler's run-time extras), whatever the interpreter's tables say.
#pragma once

#include <optional>

#include "instruction.h"

namespace rcgen {

struct Charges {
    int straight = 0;   // every instruction but the conditional ones; Bcc taken; DBcc looping
    int not_taken = 0;  // Bcc not taken; DBcc whose condition holds
    int expired = 0;    // DBcc whose count runs out
};

// Empty when the charge depends on the data (the page cannot charge it as a constant).
std::optional<Charges> charges_of(const ProgramImage& image, const Insn& insn);

}  // namespace rcgen
