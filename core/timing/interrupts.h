// The main CPU's interrupts, taken between page calls as the 68020 itself takes them: autovectors
// through the vector base register, with the throwaway frame when the master stack is in use.
#pragma once

#include <cstdint>

extern uint32_t main_irq_pending;  // bit n = level n pending

// Level 0 does nothing.
void raise_irq(int level);

// Delivers the highest pending level above the interrupt mask, if any.
void take_interrupt();
