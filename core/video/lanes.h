// Small fixed-width vectors for the renderer's per-pixel loops. GCC and Clang map these types onto one
// 128-bit register (SSE2 on x86-64, NEON on ARM) without intrinsics or -march flags, so a loop written
// over them runs eight 16-bit columns per instruction where the auto-vectoriser would give up
// (table lookups in the loop, lanes that must be rearranged).
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// Lanes are numbered from the lowest address: lane 0 of a vector loaded from a 64-bit value is its
// low 16 bits.
static_assert(std::endian::native == std::endian::little);

using Lanes16 = int16_t __attribute__((vector_size(16)));  // eight 16-bit lanes
using Lanes32 = int32_t __attribute__((vector_size(16)));  // four 32-bit lanes
using Bytes16 = uint8_t __attribute__((vector_size(16)));  // sixteen 8-bit lanes

// a + b in every lane, wrapping around at 16 bits (signed lanes must not overflow).
inline Lanes16 wrapping_add(Lanes16 a, Lanes16 b) {
    using UnsignedLanes16 = uint16_t __attribute__((vector_size(16)));
    return Lanes16(UnsignedLanes16(a) + UnsignedLanes16(b));
}

inline Lanes16 load_lanes(const void* p) {
    Lanes16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void store_lanes(void* p, Lanes16 v) { std::memcpy(p, &v, sizeof v); }

// Bytes 0-7, or 8-15, each widened to a 16-bit lane.
inline Lanes16 widen_low(Bytes16 v) {
    return Lanes16(
        __builtin_shufflevector(v, Bytes16{}, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
}
inline Lanes16 widen_high(Bytes16 v) {
    return Lanes16(
        __builtin_shufflevector(v, Bytes16{}, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31));
}

// A tile layer's pixel values (0 transparent) as composer pixels: value + colour, or 0.
inline Lanes16 coloured_pixels(Lanes16 values, uint16_t colour) {
    return (values + int16_t(colour)) & (values != 0);
}

// Whether any lane is not 0.
inline bool any_lane(Lanes16 v) {
    uint64_t halves[2];
    std::memcpy(halves, &v, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// Two 64-bit values side by side: lanes 0-3 from `low`, 4-7 from `high`.
inline Lanes16 lanes_from_pair(uint64_t low, uint64_t high) {
    // Built in registers: a 16-byte load from two 8-byte stores would stall the store forwarding.
    using Pair = uint64_t __attribute__((vector_size(16)));
    return Lanes16(Pair{low, high});
}

// The low bytes of a's lanes, then of b's (each lane must hold 0-255).
inline Bytes16 low_bytes(Lanes16 a, Lanes16 b) {
    using Lanes16x2 = int16_t __attribute__((vector_size(32)));
    const Lanes16x2 both =
        __builtin_shufflevector(a, b, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    return __builtin_convertvector(both, Bytes16);
}
