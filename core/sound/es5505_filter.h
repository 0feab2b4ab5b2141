// The ES5505's four-stage voice filter: two low-pass stages on the first coefficient, then two stages
// whose kind and coefficients the filter mode picks. Divisions truncate toward zero like the chip's
// arithmetic; products are 64-bit so that any stored state (save states included) cannot overflow.
#pragma once

#include <cstdint>

#include "sound/es5505.h"

inline int32_t es5505_low_pass(int32_t y, int32_t k, int32_t u) {
    return int32_t(y + (int64_t(u) - y) * k / 4096);
}

// `u_prev` is the input's value one tick earlier.
inline int32_t es5505_high_pass(int32_t y, int32_t k, int32_t u, int32_t u_prev) {
    return int32_t(int64_t(y) * k / 8192 + y / 2 + (int64_t(u) - u_prev));
}

inline void es5505_filter(Es5505Voice& v, int32_t x) {
    const int32_t k1 = int32_t(v.k1 >> 4);
    const int32_t k2 = int32_t(v.k2 >> 4);
    const int32_t o3_old = v.o3;
    v.o1 = es5505_low_pass(v.o1, k1, x);
    v.o2_prev = v.o2;
    v.o2 = es5505_low_pass(v.o2, k1, v.o1);
    switch (es5505_filter_mode(v.control)) {
        case 3:
            v.o3 = es5505_low_pass(o3_old, k1, v.o2);
            v.o4 = es5505_low_pass(v.o4, k2, v.o3);
            break;
        case 2:
            v.o3 = es5505_low_pass(o3_old, k2, v.o2);
            v.o4 = es5505_low_pass(v.o4, k2, v.o3);
            break;
        case 1:
            v.o3 = es5505_low_pass(o3_old, k1, v.o2);
            v.o4 = es5505_high_pass(v.o4, k2, v.o3, o3_old);
            break;
        default:
            v.o3 = es5505_high_pass(o3_old, k2, v.o2, v.o2_prev);
            v.o4 = es5505_high_pass(v.o4, k2, v.o3, o3_old);
            break;
    }
    v.o3_prev = o3_old;
}
