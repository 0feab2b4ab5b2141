/*
 * Decodes guest instructions from the program image with the shared 68EC020 decoder and classifies
 * each one for the page generator. decode_insn reads the instruction through the fetch callback
 * and rejects odd, out-of-ROM and illegal ones. It then works out where the operands' extension
 * words lie and sets the control flow and any constant target. Finally it asks refusal whether the
 * page can translate the instruction, and a refused one gets its hand-off form from handoff_form,
 * which reads the interpreter's opcode table built on first use.
 */
#include "instruction.h"

#include "m68k.h"
#include "runtime/opcode_classes.h"

namespace rcgen {
namespace {

using m68kdec::EaForm;
using m68kdec::Op;

// The decoder's word callback; context is the image that decode_insn passes, cast back to const.
uint16_t fetch(void* context, uint32_t a) { return static_cast<const ProgramImage*>(context)->word(a); }

// Bytes of an operand's extension words.
unsigned operand_length(const m68kdec::Operand& o, unsigned size) {
    // Full-format index words add a base displacement sized by bits 5-4 and, when memory-indirect,
    // an outer one sized by bits 1-0, where 0 and 1 add nothing, 2 a word and 3 a long: bits 5-4
    // of 3 with a word outer displacement give 2 + 4 + 2 = 8. Byte and word immediates both take
    // one word.
    switch (o.form) {
        case m68kdec::EA_DI:
        case m68kdec::EA_PCDI:
        case m68kdec::EA_AW: return 2;
        case m68kdec::EA_AL: return 4;
        case m68kdec::EA_IMM: return size == 4 ? 4 : 2;
        case m68kdec::EA_IX:
        case m68kdec::EA_PCIX: {
            if (!o.full_extension) return 2;
            static constexpr unsigned displacement[4] = {0, 0, 2, 4};
            return 2 + displacement[(o.extension >> 4) & 3] +
                   (o.memory_indirect ? displacement[o.extension & 3] : 0);
        }
        default: return 0;
    }
}

// Words the instruction reads before its effective-address operand.
unsigned words_before_operand(const m68kdec::Instruction& in) {
    // These ops carry a second word (bit number, register mask or extra operation word) ahead of
    // their effective address, and the immediate ops carry the immediate there, so ADDI.L puts its
    // effective address's first extension word at pc + 6.
    switch (in.info.op) {
        case Op::BtstImm:
        case Op::BchgImm:
        case Op::BclrImm:
        case Op::BsetImm:
        case Op::Moves:
        case Op::Cas:
        case Op::Chk2Cmp2:
        case Op::MovemToMem:
        case Op::MovemToReg:
        case Op::MulL:
        case Op::DivL:
        case Op::Bftst:
        case Op::Bfextu:
        case Op::Bfchg:
        case Op::Bfexts:
        case Op::Bfclr:
        case Op::Bfffo:
        case Op::Bfset:
        case Op::Bfins: return 2;
        case Op::Ori:
        case Op::Andi:
        case Op::Subi:
        case Op::Addi:
        case Op::Eori:
        case Op::Cmpi: return in.info.size == 4 ? 4 : 2;
        default: return 0;
    }
}

bool memory_indirect(const m68kdec::Instruction& in) {
    return (in.info.ea != m68kdec::EA_NONE && in.src.memory_indirect) ||
           (in.info.ea2 != m68kdec::EA_NONE && in.dst.memory_indirect);
}

// Absolute word, absolute long and PC-relative forms give a JMP or JSR target fixed at decode
// time; every other form depends on registers.
bool constant_form(uint8_t form) {
    return form == m68kdec::EA_AW || form == m68kdec::EA_AL || form == m68kdec::EA_PCDI;
}

// The ops whose every form (but those refused below) the page translates.
bool translated_op(Op op) {
    switch (op) {
        case Op::Move:
        case Op::Movea:
        case Op::Moveq:
        case Op::Clr:
        case Op::Tst:
        case Op::Lea:
        case Op::Pea:
        case Op::Exg:
        case Op::Swap:
        case Op::Ext:
        case Op::Extb:
        case Op::Nop:
        case Op::AddToReg:
        case Op::AddToMem:
        case Op::SubToReg:
        case Op::SubToMem:
        case Op::Addi:
        case Op::Subi:
        case Op::Addq:
        case Op::Subq:
        case Op::Adda:
        case Op::Suba:
        case Op::Cmp:
        case Op::Cmpa:
        case Op::Cmpi:
        case Op::Cmpm:
        case Op::Neg:
        case Op::AndToReg:
        case Op::AndToMem:
        case Op::OrToReg:
        case Op::OrToMem:
        case Op::Eor:
        case Op::Andi:
        case Op::Ori:
        case Op::Eori:
        case Op::Not:
        case Op::AsReg:
        case Op::LsReg:
        case Op::RoReg:
        case Op::AsMem:
        case Op::LsMem:
        case Op::RoMem:
        case Op::Btst:
        case Op::Bchg:
        case Op::Bclr:
        case Op::Bset:
        case Op::BtstImm:
        case Op::BchgImm:
        case Op::BclrImm:
        case Op::BsetImm:
        case Op::Mulu:
        case Op::Muls:
        case Op::Scc:
        case Op::LinkW:
        case Op::Unlk:
        case Op::MovemToMem:
        case Op::MovemToReg:
        case Op::Bcc:
        case Op::Bra:
        case Op::Bsr:
        case Op::Dbcc:
        case Op::Jmp:
        case Op::Jsr:
        case Op::Rts: return true;
        default: return false;
    }
}

// Why the page hands the instruction over, or null when it translates it.
const char* refusal(const Insn& i) {
    // The checks run in order and the first match names the reason; a null result is what
    // decode_insn reads as translatable.
    const m68kdec::Instruction& in = i.in;
    const Op op = in.info.op;
    if (!translated_op(op)) return "no translation of this operation";
    if (memory_indirect(in)) return "memory-indirect operand";
    // A register count: the rotate's charge depends on it.
    if ((op == Op::AsReg || op == Op::LsReg || op == Op::RoReg) && (in.opcode & 0x20))
        return "shift count in a register";
    if (op == Op::MovemToMem || op == Op::MovemToReg) {
        // The interpreter stores or keeps the address register in its own list in its own way.
        const unsigned base = 8 + (in.opcode & 7);
        const bool pd = in.info.ea == m68kdec::EA_PD, pi = in.info.ea == m68kdec::EA_PI;
        const unsigned bit = pd ? 15 - base : base;
        if ((pd || pi) && (in.extension & (1u << bit))) return "MOVEM with its address register in the list";
    }
    if (i.flow == Flow::Branch || i.flow == Flow::Jump || i.flow == Flow::Call || i.flow == Flow::Dbcc) {
        if (i.target & 1) return "odd target";
        if ((i.target & 0xFFFFFF) >= ROM_SIZE) return "target outside the program ROM";
    }
    return nullptr;
}

}  // namespace

Handling handoff_form(const Insn& i) {
    // A function-local static builds the opcode classes once, before rc_ends_block is first read;
    // an invalid instruction always takes the tail form.
    static const bool classes_built = (build_opcode_classes(), true);
    (void)classes_built;
    return !i.valid || rc_ends_block[i.in.opcode] ? Handling::Tail : Handling::Continue;
}

Insn decode_insn(const ProgramImage& image, uint32_t pc) {
    Insn i;
    i.pc = pc;
    // Length 2 lets a caller stepping by next() move past an address it cannot decode; valid stays
    // false and handling Tail.
    if ((pc & 1) || pc >= ROM_SIZE) {
        i.in.length = 2;
        i.why = (pc & 1) ? "odd address" : "outside the program ROM";
        return i;
    }
    i.in = m68kdec::decode_instruction(M68K_CPU_TYPE_68EC020, pc, fetch, const_cast<ProgramImage*>(&image));
    const Op op = i.in.info.op;
    i.valid = op != Op::Illegal && op != Op::LineA && op != Op::LineF && pc + i.in.length <= ROM_SIZE;
    if (!i.valid) {
        i.why =
            pc + i.in.length > ROM_SIZE ? "runs past the end of the program ROM" : "not a valid instruction";
        return i;
    }
    // The opcode word comes first, so for MOVE.W (d16,A0),(d16,A1) src_ext is 2 and dst_ext is 2 +
    // 2 = 4.
    i.src_ext = uint8_t(2 + words_before_operand(i.in));
    i.dst_ext = uint8_t(i.src_ext + operand_length(i.in.src, i.in.info.size));

    const uint32_t after_opcode = pc + 2;
    switch (op) {
        case Op::Bcc: i.flow = Flow::Branch; break;
        case Op::Bra: i.flow = Flow::Jump; break;
        case Op::Bsr: i.flow = Flow::Call; break;
        case Op::Dbcc: i.flow = Flow::Dbcc; break;
        case Op::Rts: i.flow = Flow::Return; break;
        case Op::Jmp:
        case Op::Jsr: {
            const bool call = op == Op::Jsr;
            if (constant_form(i.in.src.form)) {
                i.flow = call ? Flow::Call : Flow::Jump;
                // The PC-relative displacement counts from its own extension word: JMP (0x10,PC)
                // at 0x1000 with src_ext 2 targets 0x1012.
                i.target = i.in.src.form == m68kdec::EA_PCDI
                               ? pc + i.src_ext + uint32_t(i.in.src.displacement)
                               : i.in.src.value;
                i.target &= 0xFFFFFF;
            } else {
                i.flow = call ? Flow::CallComputed : Flow::JumpComputed;
            }
            break;
        }
        default: break;
    }
    // Branch displacements count from pc + 2 whatever their size; a target below 0 wraps into the
    // 24-bit space, as 0xFFFFFE from a BRA at 0 with displacement -4.
    if (op == Op::Bcc || op == Op::Bra || op == Op::Bsr || op == Op::Dbcc)
        i.target = (after_opcode + uint32_t(i.in.branch_displacement)) & 0xFFFFFF;
    // Translate is set only when refusal returned null, and why is then reset to the empty string
    // so callers never see null.
    i.why = refusal(i);
    i.handling = i.why ? handoff_form(i) : Handling::Translate;
    if (!i.why) i.why = "";
    return i;
}

}  // namespace rcgen
