#include "runtime/rc_memory.h"

uint8_t main_ram[MAIN_RAM_SIZE];
