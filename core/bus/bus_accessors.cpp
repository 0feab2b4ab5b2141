// Any size, any alignment, on top of the long-wide bus: an access that crosses a long is split.
#include "bus/main_bus.h"

namespace {

constexpr uint32_t ADDRESS_MASK = 0xFFFFFF;

int lane_shift(uint32_t address) { return int(24 - 8 * (address & 3)); }

}  // namespace

uint32_t main_bus_read8(uint32_t address) {
    address &= ADDRESS_MASK;
    return (main_bus_read(address) >> lane_shift(address)) & 0xFF;
}

uint32_t main_bus_read16(uint32_t address) {
    address &= ADDRESS_MASK;
    if (address & 1) {
        const uint32_t high = main_bus_read8(address);  // each piece has its side effects, in order
        return high << 8 | main_bus_read8(address + 1);
    }
    const uint32_t value = main_bus_read(address);
    return (address & 2) ? value & 0xFFFF : value >> 16;
}

uint32_t main_bus_read32(uint32_t address) {
    address &= ADDRESS_MASK;
    if ((address & 3) == 0) return main_bus_read(address);
    const uint32_t high = main_bus_read16(address);
    return high << 16 | main_bus_read16(address + 2);
}

void main_bus_write8(uint32_t address, uint32_t value) {
    address &= ADDRESS_MASK;
    const int shift = lane_shift(address);
    main_bus_write(address, (value & 0xFF) << shift, 0xFFu << shift);
}

void main_bus_write16(uint32_t address, uint32_t value) {
    address &= ADDRESS_MASK;
    if (address & 1) {
        main_bus_write8(address, value >> 8);
        main_bus_write8(address + 1, value);
        return;
    }
    const int shift = (address & 2) ? 0 : 16;
    main_bus_write(address, (value & 0xFFFF) << shift, 0xFFFFu << shift);
}

void main_bus_write32(uint32_t address, uint32_t value) {
    address &= ADDRESS_MASK;
    if ((address & 3) == 0) {
        main_bus_write(address, value, 0xFFFFFFFF);
        return;
    }
    main_bus_write16(address, value >> 16);
    main_bus_write16(address + 2, value);
}
