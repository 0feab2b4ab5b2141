/*
 * Drives one translated page through check_page_call at many entry points, each with randomized
 * registers, flags, cycle count and slice end. interesting_value turns 64 random bits into
 * register contents biased toward RAM, ROM and address edges. The CPU state is restored from a
 * baseline before each call and again at the end, so the sweep leaves m68ki_cpu as it found it.
 */
#include "entry_sweep.h"

#include <random>

#include "page_call_check.h"
#include "runtime/rc_runtime.h"

namespace xlat {

namespace {

// Addresses at and around region boundaries (34 entries), where wrapping and bus mapping are most
// likely to go wrong.
constexpr uint32_t edges[] = {
    0x000000, 0x000001, 0x000002, 0x1FFFFC, 0x1FFFFD, 0x1FFFFE, 0x1FFFFF, 0x200000, 0x200001,  // ROM
    0x400000, 0x400001, 0x41FFFC, 0x41FFFD, 0x41FFFE, 0x41FFFF, 0x420000, 0x43FFFD, 0x43FFFE,  // RAM
    0x43FFFF, 0x440000, 0x447FFE, 0x448000, 0x4A0000, 0x4A0013, 0x4C0000,                      // devices
    0x600000, 0x61C000, 0x61DFFF, 0x660000, 0xC00000, 0xC007FE, 0xC007FF, 0xC00800, 0xFFFFFE,  // more
};

}  // namespace

// The high 32 bits choose the case (low three bits) and the edge index (the bits above them). The
// low 32 bits supply the value. For example, a high word of 0x13 gives case 3 and edge index 2, so
// the result is 0x000002.
uint32_t interesting_value(uint64_t bits) {
    const uint32_t low = uint32_t(bits);
    const uint32_t choice = uint32_t(bits >> 32);
    switch (choice % 8) {
        case 0: return low;                                                           // anything
        case 1: return uint32_t(int32_t(int8_t(low)));                                // a small signed number
        case 2: return 0x400000 + (low & 0x1FFFF);                                    // inside RAM
        case 3: return edges[(choice >> 3) % std::size(edges)];                       // an edge
        case 4: return edges[(choice >> 3) % std::size(edges)] | (low & 0xFF000000);  // high bits set
        // Spreads from 4 below to 3 above the edge. Below zero this wraps, for example 0x000000 -
        // 4 gives 0xFFFFFFFC.
        case 5: return edges[(choice >> 3) % std::size(edges)] + (low & 7) - 4;       // near an edge
        case 6: return low & 0x1FFFFF;                                                // inside ROM
        default: return (choice >> 3) & 1 ? 0xFFFFFFFF : 0x80000000;
    }
}

Sweep sweep_page(uint32_t page_base, uint32_t stride, uint64_t seed) {
    Sweep sweep;
    const rc_page_fn page = rc_page_table[page_base >> RC_PAGE_SHIFT];
    if (!page) {
        sweep.failure = "no page function at " + std::to_string(page_base);
        return sweep;
    }
    std::mt19937_64 random(seed);
    const m68ki_cpu_core baseline = m68ki_cpu;
    // Offsets step by two. Those at multiples of 2*stride are always tried, and any other offset
    // is tried when the 1-in-64 odd draw hits. An odd draw also shifts the pc to the odd address,
    // so odd entries can occur even on stride points.
    for (uint32_t offset = 0; offset < (1u << RC_PAGE_SHIFT); offset += 2) {
        const bool odd = random() % 64 == 0;
        if (offset % (2 * stride) != 0 && !odd) continue;
        m68ki_cpu = baseline;
        for (uint32_t& r : m68ki_cpu.dar) r = interesting_value(random());
        // The stack mostly in RAM, so that returns and calls see what was pushed.
        if (random() % 4) m68ki_cpu.dar[15] = 0x400100 + uint32_t(random() % 0x1FE00);
        m68ki_cpu.x_flag = uint32_t(random());
        m68ki_cpu.n_flag = uint32_t(random());
        // notZ is zero a quarter of the time, so the Z-set case is exercised often.
        m68ki_cpu.not_z_flag = random() % 4 ? uint32_t(random()) : 0;
        m68ki_cpu.v_flag = uint32_t(random());
        m68ki_cpu.c_flag = uint32_t(random());
        rc_cycles = int64_t(random() % 200000);
        static constexpr int64_t slice_lengths[] = {0, 1, 2, 10, 3000, 100000};
        const int64_t length = slice_lengths[random() % std::size(slice_lengths)];
        // The value 3000 in the table stands for a random length from 1 to 3000. The other entries
        // are used as given, including 0 for a slice that has already ended.
        rc_slice_end = rc_cycles + (length == 3000 ? 1 + int64_t(random() % 3000) : length);
        const uint32_t pc = page_base + offset + (odd ? 1 : 0);
        const PageCall call = check_page_call(page, pc);
        ++sweep.calls;
        sweep.instructions += call.instructions;
        if (!call.failure.empty()) {
            sweep.failure = call.failure;
            // The sweep stops at the first disagreement, so calls counts only the entries tried up
            // to and including it.
            break;
        }
    }
    m68ki_cpu = baseline;
    return sweep;
}

}  // namespace xlat
