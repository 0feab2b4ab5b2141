// A tap on the six main-bus accessors, the only way the main CPU reaches anything but work RAM and
// program ROM: it records every access (with the cycle count it saw) or replays a recorded sequence
// without touching the devices. The accessors are wrapped at link time (see CMakeLists.txt), so the
// board itself carries no hook.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace xlat {

struct BusAccess {
    bool write = false;
    uint8_t size = 0;      // 1, 2 or 4
    uint32_t address = 0;  // 24 bits
    uint32_t value = 0;    // written, or returned by the read
    int64_t cycles = 0;    // rc_cycles when the accessor was called
    bool operator==(const BusAccess&) const = default;
};

std::string describe(const BusAccess& access);

// Every access goes to the bus; none is kept.
void bus_pass();
// Every access goes to the bus and is appended to `log`.
void bus_record(std::vector<BusAccess>* log);
// The log being recorded, or null.
std::vector<BusAccess>* bus_recording();
// Every access is compared with the next one of `log` (all but a read's value) and answered from it;
// no device sees it (work RAM still takes the bytes a write brings it). The first disagreement is
// kept; after it, reads give all ones.
void bus_replay(const std::vector<BusAccess>* log);

// How a replay went: empty when every access matched and the whole log was used.
std::string bus_replay_verdict();

}  // namespace xlat
