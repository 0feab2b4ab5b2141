// Power-on state of the board. The EEPROM keeps its contents.
#pragma once

// Both CPUs from their reset vectors; no main-CPU interrupt pending. The main CPU stays loaded.
void reset_cpus();

// Every memory, latch and device back to power-on, then reset_cpus; the sound CPU is held in
// reset until the main program releases it.
void machine_reset();
