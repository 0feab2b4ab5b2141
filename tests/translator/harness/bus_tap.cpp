#include "bus_tap.h"

#include <cstdio>

#include "runtime/rc_runtime.h"

namespace xlat {

namespace {

enum class Mode { Pass, Record, Replay };

// What the bus acts on: the 24-bit address and the low bytes of a written value (an accessor ignores
// the rest, so callers may differ there without any effect).
constexpr uint32_t ADDRESS_MASK = 0xFFFFFF;
uint32_t value_mask(uint8_t size) { return size == 4 ? 0xFFFFFFFF : (1u << (8 * size)) - 1; }

Mode mode = Mode::Pass;
std::vector<BusAccess>* recording = nullptr;
const std::vector<BusAccess>* replaying = nullptr;
size_t replay_position = 0;
std::string replay_failure;

// A replayed write still reaches work RAM: the bus serves RAM bytes too (an access that runs past
// the end of RAM's 128 KB), and work RAM is what the replaying side restored and compares. Devices
// keep what the recorded run left in them.
void write_ram_bytes(const BusAccess& access) {
    for (uint32_t i = 0; i < access.size; ++i) {
        const uint32_t a = (access.address + i) & ADDRESS_MASK;
        if (rc_in_ram(a)) main_ram[a & MAIN_RAM_MASK] = uint8_t(access.value >> (8 * (access.size - 1 - i)));
    }
}

// Answers a replayed access; after a disagreement, as unmapped space answers.
uint32_t replay(const BusAccess& access) {
    if (!replay_failure.empty()) return value_mask(access.size);
    if (replay_position >= replaying->size()) {
        replay_failure = "extra access " + describe(access) + " after all " +
                         std::to_string(replaying->size()) + " recorded ones";
        return value_mask(access.size);
    }
    const BusAccess& expected = (*replaying)[replay_position];
    const bool same = expected.write == access.write && expected.size == access.size &&
                      expected.address == access.address && expected.cycles == access.cycles &&
                      (!access.write || expected.value == access.value);
    if (!same) {
        replay_failure = "access " + std::to_string(replay_position) + " is " + describe(access) +
                         ", recorded " + describe(expected);
        return value_mask(access.size);
    }
    ++replay_position;
    if (access.write) write_ram_bytes(access);
    return expected.value;
}

template <typename Real> uint32_t tap_read(uint8_t size, uint32_t address, Real real) {
    BusAccess access{false, size, address & ADDRESS_MASK, 0, rc_cycles};
    switch (mode) {
        case Mode::Pass: return real(address);
        case Mode::Record:
            access.value = real(address);
            recording->push_back(access);
            return access.value;
        case Mode::Replay: return replay(access);
    }
    return 0;
}

template <typename Real> void tap_write(uint8_t size, uint32_t address, uint32_t value, Real real) {
    const BusAccess access{true, size, address & ADDRESS_MASK, value & value_mask(size), rc_cycles};
    switch (mode) {
        case Mode::Pass: real(address, value); return;
        case Mode::Record:
            recording->push_back(access);
            real(address, value);
            return;
        case Mode::Replay: replay(access); return;
    }
}

}  // namespace

std::string describe(const BusAccess& access) {
    char text[96];
    std::snprintf(text, sizeof text, "%s%d %06x %s %08x at cycle %lld", access.write ? "write" : "read",
                  8 * access.size, access.address, access.write ? "<-" : "->", access.value,
                  static_cast<long long>(access.cycles));
    return text;
}

void bus_pass() { mode = Mode::Pass; }

void bus_record(std::vector<BusAccess>* log) {
    recording = log;
    mode = Mode::Record;
}

std::vector<BusAccess>* bus_recording() { return mode == Mode::Record ? recording : nullptr; }

void bus_replay(const std::vector<BusAccess>* log) {
    replaying = log;
    replay_position = 0;
    replay_failure.clear();
    mode = Mode::Replay;
}

std::string bus_replay_verdict() {
    if (!replay_failure.empty()) return replay_failure;
    if (replaying && replay_position != replaying->size())
        return "only " + std::to_string(replay_position) + " of " + std::to_string(replaying->size()) +
               " recorded accesses were made, next " + describe((*replaying)[replay_position]);
    return {};
}

}  // namespace xlat

// The link wraps the accessors (--wrap=<mangled name>): calls from other objects, the interpreter's
// memory callbacks and the page functions among them, arrive here; the accessors' calls among
// themselves stay inside the bus, so one access is one record however the bus splits it.
extern "C" {
uint32_t __real__Z14main_bus_read8j(uint32_t);
uint32_t __real__Z15main_bus_read16j(uint32_t);
uint32_t __real__Z15main_bus_read32j(uint32_t);
void __real__Z15main_bus_write8jj(uint32_t, uint32_t);
void __real__Z16main_bus_write16jj(uint32_t, uint32_t);
void __real__Z16main_bus_write32jj(uint32_t, uint32_t);

uint32_t __wrap__Z14main_bus_read8j(uint32_t a) { return xlat::tap_read(1, a, __real__Z14main_bus_read8j); }
uint32_t __wrap__Z15main_bus_read16j(uint32_t a) { return xlat::tap_read(2, a, __real__Z15main_bus_read16j); }
uint32_t __wrap__Z15main_bus_read32j(uint32_t a) { return xlat::tap_read(4, a, __real__Z15main_bus_read32j); }
void __wrap__Z15main_bus_write8jj(uint32_t a, uint32_t v) {
    xlat::tap_write(1, a, v, __real__Z15main_bus_write8jj);
}
void __wrap__Z16main_bus_write16jj(uint32_t a, uint32_t v) {
    xlat::tap_write(2, a, v, __real__Z16main_bus_write16jj);
}
void __wrap__Z16main_bus_write32jj(uint32_t a, uint32_t v) {
    xlat::tap_write(4, a, v, __real__Z16main_bus_write32jj);
}
}
