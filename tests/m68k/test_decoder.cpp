// The opcode decoder that table building and the translator share: operation, operands and the
// instruction length across every extension-word shape.
#include <gtest/gtest.h>

#include <vector>

#include "decode.h"
#include "m68k.h"
#include "test_binaries.h"

using m68kdec::Op;

namespace {

struct Bytes {
    std::vector<uint8_t> data;
    static uint16_t fetch(void* context, uint32_t address) {
        const auto& d = static_cast<Bytes*>(context)->data;
        if (address + 1 >= d.size()) return 0;
        return uint16_t(d[address] << 8 | d[address + 1]);
    }
};

TEST(Decoder, WalksEveryExtensionWordShape) {
    Bytes code{testsupport::load_test_binary("decoder_walk_020")};
    struct Expected {
        Op op;
        unsigned length;
    };
    const Expected expected[] = {
        {Op::Moveq, 2},      {Op::Move, 6},       {Op::Move, 8},   {Op::Movea, 8},    {Op::Move, 8},
        {Op::Move, 12},      {Op::Addi, 8},       {Op::Cmpi, 6},   {Op::BtstImm, 4},  {Op::Bset, 4},
        {Op::MovemToMem, 4}, {Op::MovemToReg, 6}, {Op::Lea, 4},    {Op::Pea, 6},      {Op::LinkW, 4},
        {Op::LinkL, 6},      {Op::Bra, 4},        {Op::Bsr, 6},    {Op::Bcc, 2},      {Op::Dbcc, 4},
        {Op::Trapcc, 4},     {Op::Trapcc, 6},     {Op::Trapcc, 2}, {Op::MulL, 4},     {Op::DivL, 8},
        {Op::Bfextu, 6},     {Op::Cas, 4},        {Op::Cas2, 6},   {Op::Chk2Cmp2, 6}, {Op::Pack, 4},
        {Op::Rtd, 4},        {Op::Movec, 4},      {Op::Stop, 4},   {Op::AndiSr, 4},   {Op::OriCcr, 4},
        {Op::Movep, 4},      {Op::Divu, 4},       {Op::Rts, 2},
    };
    uint32_t pc = 0;
    for (const Expected& e : expected) {
        SCOPED_TRACE(pc);
        auto in = m68kdec::decode_instruction(M68K_CPU_TYPE_68EC020, pc, &Bytes::fetch, &code);
        EXPECT_EQ(m68kdec::op_name(in.info.op), m68kdec::op_name(e.op));
        EXPECT_EQ(in.length, e.length);
        pc += in.length;
    }
    EXPECT_EQ(pc, code.data.size()) << "the walk ends at the end of the program";
}

TEST(Decoder, OperandsOfFullFormatAndBranches) {
    Bytes code{testsupport::load_test_binary("decoder_walk_020")};
    auto movea = m68kdec::decode_instruction(M68K_CPU_TYPE_68EC020, 0x10, &Bytes::fetch, &code);
    EXPECT_EQ(movea.src.form, m68kdec::EA_IX);
    EXPECT_EQ(movea.src.reg, 1);
    EXPECT_TRUE(movea.src.full_extension);
    EXPECT_FALSE(movea.src.memory_indirect);
    EXPECT_EQ(movea.src.displacement, 0x10000);

    auto indirect = m68kdec::decode_instruction(M68K_CPU_TYPE_68EC020, 0x18, &Bytes::fetch, &code);
    EXPECT_TRUE(indirect.src.memory_indirect);
    EXPECT_EQ(indirect.src.displacement, 0x10);
    EXPECT_EQ(indirect.src.outer_displacement, 0x20);

    auto move = m68kdec::decode_instruction(M68K_CPU_TYPE_68EC020, 0x08, &Bytes::fetch, &code);
    EXPECT_EQ(move.src.form, m68kdec::EA_IX);
    EXPECT_EQ(move.src.displacement, 4);
    EXPECT_EQ(move.dst.form, m68kdec::EA_AL);
    EXPECT_EQ(move.dst.value, 0x1234u);

    auto bsr = m68kdec::decode_instruction(M68K_CPU_TYPE_68EC020, 0x64, &Bytes::fetch, &code);
    EXPECT_EQ(0x64 + 2 + bsr.branch_displacement, 0) << "BSR.L reaches start";
}

TEST(Decoder, ModelDecidesWhatAnOpcodeIs) {
    Bytes code{{0x60, 0xFF, 0x00, 0x00, 0x00, 0x10}};
    auto on_000 = m68kdec::decode_instruction(M68K_CPU_TYPE_68000, 0, &Bytes::fetch, &code);
    auto on_020 = m68kdec::decode_instruction(M68K_CPU_TYPE_68EC020, 0, &Bytes::fetch, &code);
    EXPECT_EQ(on_000.length, 2u) << "a byte displacement of -1 on the 68000";
    EXPECT_EQ(on_000.branch_displacement, -1);
    EXPECT_EQ(on_020.length, 6u) << "a long displacement on the 68020";
    EXPECT_EQ(on_020.branch_displacement, 0x10);

    EXPECT_EQ(m68kdec::decode_opcode(M68K_CPU_TYPE_68000, 0x49C0).op, Op::Illegal) << "EXTB.L";
    EXPECT_EQ(m68kdec::decode_opcode(M68K_CPU_TYPE_68EC020, 0x49C0).op, Op::Extb);
    EXPECT_EQ(m68kdec::decode_opcode(M68K_CPU_TYPE_68000, 0x4A48).op, Op::Illegal) << "TST.W A0";
    EXPECT_EQ(m68kdec::decode_opcode(M68K_CPU_TYPE_68EC020, 0x4A48).op, Op::Tst);
    EXPECT_EQ(m68kdec::decode_opcode(M68K_CPU_TYPE_68EC020, 0x4A08).op, Op::Illegal) << "TST.B A0";
    EXPECT_EQ(m68kdec::decode_opcode(M68K_CPU_TYPE_68EC020, 0xF280).op, Op::LineF) << "no FPU";
    EXPECT_EQ(m68kdec::decode_opcode(M68K_CPU_TYPE_68000, 0xA000).op, Op::LineA);
}

TEST(Decoder, FlagUseForLiveness) {
    struct Case {
        uint16_t opcode;
        uint8_t read, written;
    };
    const Case cases[] = {
        {0x2001, 0x00, 0x0F},  // MOVE.L D1,D0: N Z V C, not X
        {0xD081, 0x00, 0x1F},  // ADD.L D1,D0
        {0x5288, 0x00, 0x00},  // ADDQ.L #1,A0
        {0xB081, 0x00, 0x0F},  // CMP.L D1,D0
        {0xD181, 0x14, 0x1F},  // ADDX.L D1,D0 reads X and Z
        {0xE388, 0x00, 0x1F},  // LSL.L #1,D0
        {0xE3A8, 0x00, 0x0F},  // LSL.L D1,D0: a zero count leaves X
        {0xE390, 0x10, 0x1F},  // ROXL.L #1,D0
        {0xE398, 0x00, 0x0F},  // ROL.L #1,D0
        {0x0800, 0x00, 0x04},  // BTST #n,D0
        {0x6700, 0x04, 0x00},  // BEQ
        {0x6E00, 0x0E, 0x00},  // BGT: N, V, Z
        {0x51C8, 0x00, 0x00},  // DBF
        {0x6000, 0x00, 0x00},  // BRA
        {0x80C1, 0x1F, 0x00},  // DIVU.W D1,D0: a zero divide stacks the SR
        {0x44C0, 0x00, 0x1F},  // MOVE D0,CCR
        {0x42C0, 0x1F, 0x00},  // MOVE CCR,D0
        {0x4E75, 0x00, 0x00},  // RTS
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opcode);
        auto use = m68kdec::flag_use(m68kdec::decode_opcode(M68K_CPU_TYPE_68EC020, c.opcode), c.opcode);
        EXPECT_EQ(use.read, c.read);
        EXPECT_EQ(use.written, c.written);
    }
}

}  // namespace
