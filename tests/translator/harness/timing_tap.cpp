#include "timing_tap.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "runtime/rc_runtime.h"
#include "timing/frame_timing.h"

namespace xlat {

namespace {

std::vector<TimingCall>* recording = nullptr;
Slices slice_policy = Slices::Board;
std::mt19937_64 slice_random;

// FNV-1a over the sixteen registers and the five flag words.
uint64_t register_hash() {
    const uint32_t flags[5] = {m68ki_cpu.x_flag, m68ki_cpu.n_flag, m68ki_cpu.not_z_flag, m68ki_cpu.v_flag,
                               m68ki_cpu.c_flag};
    uint64_t h = 0xCBF29CE484222325;
    auto add = [&](uint32_t word) {
        for (int i = 0; i < 4; ++i) h = (h ^ ((word >> (8 * i)) & 0xFF)) * 0x100000001B3;
    };
    for (uint32_t r : m68ki_cpu.dar) add(r);
    for (uint32_t f : flags) add(f);
    return h;
}

void shorten_slice() {
    int64_t length = 0;
    switch (slice_policy) {
        case Slices::Board: return;
        case Slices::One: length = 1; break;
        case Slices::Random: length = 1 + int64_t(slice_random() % 3000); break;
        case Slices::Unbounded:
            // The sound and the level-3 interrupt wait for the frame's end; both runs alike.
            rc_slice_end = std::max(rc_slice_end, MAIN_CYCLES_PER_FRAME);
            return;
    }
    rc_slice_end = std::min(rc_slice_end, rc_cycles + length);
}

}  // namespace

std::string describe(const TimingCall& call) {
    char text[192];
    std::snprintf(
        text, sizeof text,
        "slice end at pc %06x, cycle %lld (slice end %lld), registers and flags %016llx -> pc %06x, "
        "sr %04x, next end %lld",
        call.pc, static_cast<long long>(call.cycles), static_cast<long long>(call.slice_end),
        static_cast<unsigned long long>(call.registers), call.pc_after, call.sr_after,
        static_cast<long long>(call.slice_end_after));
    return text;
}

const char* slices_name(Slices slices) {
    switch (slices) {
        case Slices::Board: return "board";
        case Slices::One: return "one";
        case Slices::Random: return "random";
        case Slices::Unbounded: return "unbounded";
    }
    return "?";
}

void timing_pass() { recording = nullptr; }

void timing_record(std::vector<TimingCall>* log, Slices slices, uint64_t seed) {
    recording = log;
    slice_policy = slices;
    slice_random.seed(seed);
}

}  // namespace xlat

// The run loop's calls arrive here through --wrap; the board's own call at the start of a frame
// does not (it is made inside the handler's own object).
extern "C" void __real__Z12check_timingv();

extern "C" void __wrap__Z12check_timingv() {
    using namespace xlat;
    if (!recording) {
        __real__Z12check_timingv();
        return;
    }
    TimingCall call;
    call.pc = m68ki_cpu.pc;
    call.cycles = rc_cycles;
    call.slice_end = rc_slice_end;
    call.registers = register_hash();
    __real__Z12check_timingv();
    shorten_slice();
    call.pc_after = m68ki_cpu.pc;
    call.slice_end_after = rc_slice_end;
    call.sr_after = m68k_get_sr();
    recording->push_back(call);
}
