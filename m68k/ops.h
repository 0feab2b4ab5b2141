// Handler families: each builder returns the handler of one opcode for one model.
#pragma once

#include "cpu.h"
#include "decode.h"

namespace m68ki {

using m68kdec::Op;
using m68kdec::OpcodeInfo;

constexpr unsigned size_index(unsigned size) { return size == 1 ? 0 : size == 2 ? 1 : 2; }
// Tables that differ by model have a row per model: 68000 first.
constexpr unsigned model_index(Model m) { return m == MODEL_68000 ? 0 : 1; }

// One handler per addressing form, for a handler template whose last parameter is the form.
// clang-format off
#define M68KI_EA_ROW(fn, ...)                                                                       \
    {                                                                                              \
        &fn<__VA_ARGS__, EA_DN>, &fn<__VA_ARGS__, EA_AN>, &fn<__VA_ARGS__, EA_AI>,                 \
            &fn<__VA_ARGS__, EA_PI>, &fn<__VA_ARGS__, EA_PD>, &fn<__VA_ARGS__, EA_DI>,             \
            &fn<__VA_ARGS__, EA_IX>, &fn<__VA_ARGS__, EA_AW>, &fn<__VA_ARGS__, EA_AL>,             \
            &fn<__VA_ARGS__, EA_PCDI>, &fn<__VA_ARGS__, EA_PCIX>, &fn<__VA_ARGS__, EA_IMM>         \
    }
// Rows for byte, word and long; optional leading template arguments come before the size.
#define M68KI_EA_SIZES(fn, ...)                                                                     \
    {                                                                                              \
        M68KI_EA_ROW(fn, __VA_ARGS__ __VA_OPT__(, ) 1), M68KI_EA_ROW(fn, __VA_ARGS__ __VA_OPT__(, ) 2), \
            M68KI_EA_ROW(fn, __VA_ARGS__ __VA_OPT__(, ) 4)                                         \
    }
// clang-format on

using HandlerRow = m68ki_handler[EA_FORM_COUNT];
using SizedRows = HandlerRow[3];

inline m68ki_handler pick(const SizedRows& rows, const OpcodeInfo& info) {
    return rows[size_index(info.size)][info.ea];
}

m68ki_handler build_arith(Model m, const OpcodeInfo& info, uint16_t op);
m68ki_handler build_logic(Model m, const OpcodeInfo& info, uint16_t op);
m68ki_handler build_move(Model m, const OpcodeInfo& info, uint16_t op);
m68ki_handler build_shift(Model m, const OpcodeInfo& info, uint16_t op);
m68ki_handler build_bit(Model m, const OpcodeInfo& info, uint16_t op);
m68ki_handler build_flow(Model m, const OpcodeInfo& info, uint16_t op);
m68ki_handler build_system(Model m, const OpcodeInfo& info, uint16_t op);
m68ki_handler build_bcd(Model m, const OpcodeInfo& info, uint16_t op);
m68ki_handler build_muldiv(Model m, const OpcodeInfo& info, uint16_t op);
m68ki_handler build_bitfield(Model m, const OpcodeInfo& info, uint16_t op);
m68ki_handler build_020(Model m, const OpcodeInfo& info, uint16_t op);

}  // namespace m68ki
