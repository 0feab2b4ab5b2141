#include "page_call_check.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "bus_tap.h"
#include "cpu_compare.h"
#include "interpret_count.h"
#include "runtime/rc_runtime.h"

namespace xlat {

namespace {

// Far more than any page call of the test programs stands for; a bound keeps a broken page from
// turning the check into an endless loop.
constexpr int64_t MAX_STEPS = 20000000;

// The machine a call starts from and the one it leaves. Work RAM is copied only when the call
// changed it: most calls write no RAM, and the copies are what a check costs.
struct Machine {
    m68ki_cpu_core cpu;
    int64_t cycles;
    int64_t slice_end;
    bool ram_kept = false;
    std::unique_ptr<uint8_t[]> ram{new uint8_t[MAIN_RAM_SIZE]};

    void take_registers() {
        cpu = m68ki_cpu;
        cycles = rc_cycles;
        slice_end = rc_slice_end;
    }
    void take() {
        take_registers();
        std::memcpy(ram.get(), main_ram, MAIN_RAM_SIZE);
        ram_kept = true;
    }
    // Keeps RAM only where it differs from `start`'s.
    void take_changes(const Machine& start) {
        take_registers();
        ram_kept = std::memcmp(main_ram, start.ram.get(), MAIN_RAM_SIZE) != 0;
        if (ram_kept) std::memcpy(ram.get(), main_ram, MAIN_RAM_SIZE);
    }
    const uint8_t* ram_or(const Machine& start) const { return ram_kept ? ram.get() : start.ram.get(); }
    void put_registers() const {
        m68ki_cpu = cpu;
        rc_cycles = cycles;
        rc_slice_end = slice_end;
    }
};

std::string hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

// The page's word against the interpreter's last result: the same PC and safe-point bit; bits 24-30
// only as the interpreter returned them (a result passed on) or clear (one the page formed).
bool same_result(uint32_t page, uint32_t interpreter) {
    constexpr uint32_t compared = RC_SAFE_POINT | RC_PC_MASK;
    return (page & compared) == (interpreter & compared) && ((page & ~compared) == 0 || page == interpreter);
}

}  // namespace

PageCall check_page_call(rc_page_fn page, uint32_t pc) {
    static Machine start, after;
    static std::vector<BusAccess> accesses;
    PageCall call;

    // A run that records its bus accesses gets the page's, once, after the check.
    std::vector<BusAccess>* const outer = bus_recording();
    start.take();
    accesses.clear();
    bus_record(&accesses);
    last_interpreted_result = 0;
    call.result = page(pc);
    const bool passed_on = call.result == last_interpreted_result;
    bus_pass();
    after.take_changes(start);

    start.put_registers();
    if (after.ram_kept) std::memcpy(main_ram, start.ram.get(), MAIN_RAM_SIZE);
    bus_replay(&accesses);
    uint32_t p = pc;
    uint32_t r = 0;
    for (;;) {
        r = rc_interpret(p, 0);
        ++call.instructions;
        if (rc_cycles == after.cycles && (r & RC_PC_MASK) == (call.result & RC_PC_MASK)) break;
        if (rc_cycles >= after.cycles) {
            call.failure = "the interpreter passed the page's return (" + hex(call.result) + " at cycle " +
                           std::to_string(after.cycles) + ") without stopping there: at " + hex(r) +
                           ", cycle " + std::to_string(rc_cycles);
            break;
        }
        if ((r & RC_SAFE_POINT) && rc_cycles >= rc_slice_end) {
            call.failure = "the run loop would have stopped at " + hex(r) + " (cycle " +
                           std::to_string(rc_cycles) + ", slice end " + std::to_string(rc_slice_end) +
                           "), the page went on to " + hex(call.result);
            break;
        }
        if (call.instructions >= MAX_STEPS) {
            call.failure = "no end after " + std::to_string(MAX_STEPS) + " interpreted instructions";
            break;
        }
        p = r & RC_PC_MASK;
    }
    bus_pass();

    if (call.failure.empty()) {
        std::string wrong;
        if (!same_result(call.result, r))
            wrong += "returned " + hex(call.result) + ", interpreter " + hex(r) + "; ";
        if ((call.result & ~(RC_SAFE_POINT | RC_PC_MASK)) && !passed_on)
            wrong += "bits 24-30 set in a result the page formed itself: " + hex(call.result) + "; ";
        const std::string cpu = cpu_differences(m68ki_cpu, after.cpu);
        if (!cpu.empty()) wrong += "registers: " + cpu + "; ";
        const std::string ram = memory_difference("RAM", main_ram, after.ram_or(start), MAIN_RAM_SIZE);
        if (!ram.empty()) wrong += ram + "; ";
        if (rc_slice_end != after.slice_end)
            wrong += "slice end " + std::to_string(after.slice_end) + " not " + std::to_string(rc_slice_end) +
                     "; ";
        const std::string bus = bus_replay_verdict();
        if (!bus.empty()) wrong += "bus: " + bus + "; ";
        call.failure = wrong;
    } else {
        const std::string bus = bus_replay_verdict();
        if (!bus.empty()) call.failure += "; bus: " + bus;
    }
    if (!call.failure.empty())
        call.failure = "page call at " + hex(pc) + " (" + std::to_string(call.instructions) +
                       " instructions interpreted): " + call.failure;
    // The machine as the page left it (the interpreter's RAM is the same unless the call failed).
    after.put_registers();
    if (!call.failure.empty()) std::memcpy(main_ram, after.ram_or(start), MAIN_RAM_SIZE);
    if (outer) {
        outer->insert(outer->end(), accesses.begin(), accesses.end());
        bus_record(outer);
    }
    return call;
}

}  // namespace xlat
