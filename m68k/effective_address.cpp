// Indexed addressing: the brief extension word of both models and the 68020's full format with
// base displacement, index suppression and memory indirection.
#include "cpu.h"

namespace m68ki {
namespace {

// Extra cycles of a full-format extension word on the 68020, by bits 5-0 (BD size, I/IS).
constexpr uint8_t full_extension_cycles[64] = {
    0, 0, 0, 0, 0, 0,  0,  0,  0, 0,  0,  0,  0, 0,  0,  0,  0, 5,  7,  7,  0, 5,
    7, 7, 0, 5, 7, 7,  0,  5,  7, 7,  2,  7,  9, 9,  0,  7,  9, 9,  2,  7,  9, 9,
    0, 7, 9, 9, 6, 11, 13, 13, 0, 11, 13, 13, 6, 11, 13, 13, 0, 11, 13, 13,
};

uint32_t index_value(uint32_t ext) {
    uint32_t x = m68ki_cpu.dar[ext >> 12];
    return (ext & 0x800) ? x : uint32_t(int32_t(int16_t(x)));
}

}  // namespace

uint32_t indexed_address(uint32_t base) {
    uint32_t ext = fetch16();
    if (m68ki_cpu.cpu_type == M68K_CPU_TYPE_68000)
        return base + index_value(ext) + uint32_t(int32_t(int8_t(ext)));
    uint32_t scale = (ext >> 9) & 3;
    if (!(ext & 0x100)) return base + (index_value(ext) << scale) + uint32_t(int32_t(int8_t(ext)));

    use_cycles(full_extension_cycles[ext & 0x3F]);
    if (ext & 0x80) base = 0;  // base suppress
    uint32_t index = (ext & 0x40) ? 0 : index_value(ext) << scale;
    uint32_t bd = 0;
    switch ((ext >> 4) & 3) {
        case 2: bd = uint32_t(int32_t(int16_t(fetch16()))); break;
        case 3: bd = fetch32(); break;
        default: break;
    }
    uint32_t iis = ext & 7;
    if (iis == 0) return base + bd + index;
    uint32_t od = 0;
    switch (iis & 3) {
        case 2: od = uint32_t(int32_t(int16_t(fetch16()))); break;
        case 3: od = fetch32(); break;
        default: break;
    }
    if (ext & 0x40) return read32(base + bd) + od;       // memory indirect, no index
    if (iis & 4) return read32(base + bd) + index + od;  // post-indexed
    return read32(base + bd + index) + od;               // pre-indexed
}

}  // namespace m68ki
