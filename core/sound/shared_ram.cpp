#include "sound/shared_ram.h"

uint8_t shared_ram[SHARED_RAM_SIZE];
