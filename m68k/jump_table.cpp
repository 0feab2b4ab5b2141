// Builds every model's handler table from the opcode decoder.
#include <initializer_list>

#include "ops.h"
#include "tables.h"

namespace m68ki {

// One handler per opcode word for each model, indexed by model and then by the full 16-bit opcode,
// so dispatch needs no decoding at run time.
m68ki_handler model_handlers[M68K_CPU_TYPE_COUNT][0x10000];

namespace {

// Picks the builder for the decoded operation's family; each builder gets the model, the decoded
// size and addressing forms, and the raw opcode, so it can still read register fields the
// OpcodeInfo does not carry.
m68ki_handler build_handler(Model m, const OpcodeInfo& info, uint16_t op) {
    switch (info.op) {
        case Op::Ori:
        case Op::Andi:
        case Op::Eori:
        case Op::OrToReg:
        case Op::OrToMem:
        case Op::AndToReg:
        case Op::AndToMem:
        case Op::Eor:
        case Op::Not:
        case Op::Tst:
        case Op::Tas: return build_logic(m, info, op);
        case Op::Addi:
        case Op::Subi:
        case Op::Cmpi:
        case Op::Addq:
        case Op::Subq:
        case Op::AddToReg:
        case Op::AddToMem:
        case Op::SubToReg:
        case Op::SubToMem:
        case Op::Adda:
        case Op::Suba:
        case Op::Cmp:
        case Op::Cmpa:
        case Op::Cmpm:
        case Op::Addx:
        case Op::Subx:
        case Op::Neg:
        case Op::Negx:
        case Op::Clr: return build_arith(m, info, op);
        case Op::Move:
        case Op::Movea:
        case Op::Moveq:
        case Op::MovemToMem:
        case Op::MovemToReg:
        case Op::Movep:
        case Op::Lea:
        case Op::Pea:
        case Op::Exg:
        case Op::Swap:
        case Op::Ext:
        case Op::Extb:
        case Op::LinkW:
        case Op::LinkL:
        case Op::Unlk:
        case Op::Scc: return build_move(m, info, op);
        case Op::AsReg:
        case Op::LsReg:
        case Op::RoxReg:
        case Op::RoReg:
        case Op::AsMem:
        case Op::LsMem:
        case Op::RoxMem:
        case Op::RoMem: return build_shift(m, info, op);
        case Op::Btst:
        case Op::Bchg:
        case Op::Bclr:
        case Op::Bset:
        case Op::BtstImm:
        case Op::BchgImm:
        case Op::BclrImm:
        case Op::BsetImm: return build_bit(m, info, op);
        case Op::Bra:
        case Op::Bsr:
        case Op::Bcc:
        case Op::Dbcc:
        case Op::Jmp:
        case Op::Jsr:
        case Op::Rts:
        case Op::Rtr:
        case Op::Rtd:
        case Op::Trap:
        case Op::Trapv:
        case Op::Trapcc:
        case Op::Chk: return build_flow(m, info, op);
        case Op::Abcd:
        case Op::Sbcd:
        case Op::Nbcd:
        case Op::Pack:
        case Op::Unpk: return build_bcd(m, info, op);
        case Op::Mulu:
        case Op::Muls:
        case Op::Divu:
        case Op::Divs:
        case Op::MulL:
        case Op::DivL: return build_muldiv(m, info, op);
        case Op::Bftst:
        case Op::Bfextu:
        case Op::Bfchg:
        case Op::Bfexts:
        case Op::Bfclr:
        case Op::Bfffo:
        case Op::Bfset:
        case Op::Bfins: return build_bitfield(m, info, op);
        case Op::Cas:
        case Op::Cas2:
        case Op::Chk2Cmp2:
        case Op::Moves: return build_020(m, info, op);
        // Everything not listed above lands here, including Illegal, LineA and LineF and the
        // status-register, CCR, USP, MOVEC, STOP, RTE and RESET forms, so build_system must handle
        // opcodes the model lacks.
        default: return build_system(m, info, op);
    }
}

}  // namespace

// Must run before any table entry is used, because every entry is filled only here.
void build_jump_tables() {
    for (Model m : {MODEL_68000, MODEL_68020}) {
        // The counter is unsigned rather than uint16_t, because a 16-bit counter would wrap to 0
        // after 0xFFFF and the loop would never end.
        for (unsigned op = 0; op < 0x10000; op++) {
            // Decoding per model means an opcode the 68000 lacks, such as EXTB, decodes as Illegal
            // there and gets the illegal-instruction handler.
            OpcodeInfo info = m68kdec::decode_opcode(m, uint16_t(op));
            model_handlers[m][op] = build_handler(m, info, uint16_t(op));
        }
    }
}

}  // namespace m68ki
