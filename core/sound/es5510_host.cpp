#include "sound/es5510_host.h"

#include <cstring>

uint32_t es5510_gpr_store[ES5510_GPR_WORDS];
uint64_t es5510_instruction_store[ES5510_INSTRUCTION_WORDS];
uint32_t es5510_gpr_data;
uint64_t es5510_instruction;
uint32_t es5510_reg_a;
uint32_t es5510_reg_b;
uint32_t es5510_reg_c;
uint8_t es5510_flag_byte;
uint8_t es5510_clear_c_flag;
uint8_t es5510_byte;

namespace {

enum : unsigned {
    GPR_DATA = 0,     // 0-2: bits 16-23, 8-15, 0-7
    INSTRUCTION = 3,  // 3-8: bits 40-47 down to 0-7
    REG_C = 9,        // 9-10: read only
    REG_B = 12,       // 12-14
    REG_A = 15,       // 15-17
    FLAG_BYTE = 18,
    CLEAR_C_FLAG = 20,
    STATUS = 22,
    BYTE = 24,
    LOAD = 0x80,  // transfer registers <- stores
    STORE_GPR = 0xA0,
    STORE_INSTRUCTION = 0xC0,
    STORE_BOTH = 0xE0,
};

constexpr unsigned LAST_INSTRUCTION = ES5510_INSTRUCTION_WORDS - 1;
constexpr unsigned LAST_GPR = ES5510_GPR_WORDS - 1;
constexpr uint32_t GPR_MASK = 0xFFFFFF;

// Byte `index` (0 = most significant) of a value `bytes` wide.
template <typename T> unsigned byte_of(T value, unsigned index, unsigned bytes) {
    return unsigned(value >> (8 * (bytes - 1 - index))) & 0xFF;
}

template <typename T> void set_byte(T& value, unsigned index, unsigned bytes, unsigned byte) {
    const unsigned shift = 8 * (bytes - 1 - index);
    value = T((value & ~(T(0xFF) << shift)) | T(byte) << shift);
}

void store_gpr(unsigned index) { es5510_gpr_store[index] = es5510_gpr_data & GPR_MASK; }

}  // namespace

unsigned es5510_read(unsigned r) {
    unsigned byte = 0;
    if (r < INSTRUCTION) byte = byte_of(es5510_gpr_data, r - GPR_DATA, 3);
    else if (r < REG_C)
        byte = byte_of(es5510_instruction, r - INSTRUCTION, 6);
    else if (r < REG_C + 2)
        byte = byte_of(es5510_reg_c, r - REG_C, 3);
    else if (r == REG_B + 2)
        return 0xFFFF;
    else if (r >= REG_B && r < REG_B + 2)
        byte = byte_of(es5510_reg_b, r - REG_B, 3);
    else if (r >= REG_A && r < REG_A + 3)
        byte = byte_of(es5510_reg_a, r - REG_A, 3);
    else if (r == STATUS)
        byte = 0x27;
    return 0xFF00 | byte;
}

void es5510_write(unsigned r, unsigned low_byte) {
    const unsigned l = low_byte & 0xFF;
    if (r < INSTRUCTION) {
        set_byte(es5510_gpr_data, r - GPR_DATA, 3, l);
    } else if (r < REG_C) {
        set_byte(es5510_instruction, r - INSTRUCTION, 6, l);
    } else if (r >= REG_B && r < REG_B + 3) {
        set_byte(es5510_reg_b, r - REG_B, 3, l);
    } else if (r >= REG_A && r < REG_A + 3) {
        set_byte(es5510_reg_a, r - REG_A, 3, l);
        if (r == REG_A && (es5510_clear_c_flag & 0x80)) es5510_reg_c = 0;
    } else if (r == FLAG_BYTE) {
        es5510_flag_byte = uint8_t((l & 1) | (es5510_flag_byte & 4));
    } else if (r == CLEAR_C_FLAG) {
        es5510_clear_c_flag = uint8_t(l & 0x80);
    } else if (r == BYTE) {
        es5510_byte = uint8_t(l);
    } else if (r == LOAD) {
        if (l <= LAST_INSTRUCTION) es5510_instruction = es5510_instruction_store[l];
        if (l <= LAST_GPR) es5510_gpr_data = es5510_gpr_store[l];
    } else if (r == STORE_GPR) {
        if (l <= LAST_GPR) store_gpr(l);
    } else if (r == STORE_INSTRUCTION) {
        if (l <= LAST_INSTRUCTION) es5510_instruction_store[l] = es5510_instruction;
    } else if (r == STORE_BOTH) {
        if (l <= LAST_INSTRUCTION) es5510_instruction_store[l] = es5510_instruction;
        if (l <= LAST_GPR) store_gpr(l);
    }
}

void es5510_reset() {
    std::memset(es5510_gpr_store, 0, sizeof es5510_gpr_store);
    std::memset(es5510_instruction_store, 0, sizeof es5510_instruction_store);
    es5510_gpr_data = 0;
    es5510_instruction = 0;
    es5510_reg_a = es5510_reg_b = es5510_reg_c = 0;
    es5510_flag_byte = 0;
    es5510_clear_c_flag = 0;
    es5510_byte = 0;
}
