#include "timing_tap.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "runtime/rc_runtime.h"

namespace xlat {

namespace {

std::vector<TimingCall>* recording = nullptr;
Slices slice_policy = Slices::Board;
std::mt19937_64 slice_random;

std::array<uint32_t, 21> register_file() {
    std::array<uint32_t, 21> r{};
    for (int i = 0; i < 16; ++i) r[i] = m68ki_cpu.dar[i];
    r[16] = m68ki_cpu.x_flag;
    r[17] = m68ki_cpu.n_flag;
    r[18] = m68ki_cpu.not_z_flag;
    r[19] = m68ki_cpu.v_flag;
    r[20] = m68ki_cpu.c_flag;
    return r;
}

void shorten_slice() {
    int64_t length = 0;
    switch (slice_policy) {
    case Slices::Board: return;
    case Slices::One: length = 1; break;
    case Slices::Random: length = 1 + int64_t(slice_random() % 3000); break;
    }
    rc_slice_end = std::min(rc_slice_end, rc_cycles + length);
}

}  // namespace

std::string describe(const TimingCall& call) {
    static const char* const names[21] = {"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "A0", "A1", "A2",
                                          "A3", "A4", "A5", "A6", "A7", "X",  "N",  "notZ", "V", "C"};
    char text[160];
    std::snprintf(text, sizeof text, "slice end at pc %06x, cycle %lld (slice end %lld) -> pc %06x, sr %04x, next end %lld;",
                  call.pc, static_cast<long long>(call.cycles), static_cast<long long>(call.slice_end), call.pc_after,
                  call.sr_after, static_cast<long long>(call.slice_end_after));
    std::string out = text;
    for (int i = 0; i < 21; ++i) {
        std::snprintf(text, sizeof text, " %s=%08x", names[i], call.registers[i]);
        out += text;
    }
    return out;
}

const char* slices_name(Slices slices) {
    switch (slices) {
    case Slices::Board: return "board";
    case Slices::One: return "one";
    case Slices::Random: return "random";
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
    call.registers = register_file();
    __real__Z12check_timingv();
    shorten_slice();
    call.pc_after = m68ki_cpu.pc;
    call.slice_end_after = rc_slice_end;
    call.sr_after = m68k_get_sr();
    recording->push_back(call);
}
