/*
 * Makes random 68EC020 instructions whose memory operands aim at chosen addresses. emit draws
 * opcode words until draw accepts one. draw rejects control transfers and kept-in-bounds forms,
 * then checks the register fields (roles), adds the opcode's own extension words (own_extension)
 * and the effective-address extensions (operand). Last, it decodes the result again to confirm the
 * operation and length. The base and index values the operands need are collected in the Draft's
 * loads, and put writes them as MOVE.L/MOVEA.L immediates ahead of the instruction. Instructions
 * that can trap, and the ILLEGAL that emit_system makes, record the address after them in
 * continuations_. emit_system makes status-register, control-register and stack-pointer forms with
 * chosen operands.
 */
#include "random_code.h"

#include "decode.h"
#include "m68k.h"

namespace progen {

using m68kdec::Op;

namespace {

// Registers are numbered 0-7 for D0-D7 and 8-15 for A0-A7, so A7 is 15.
constexpr int A7 = 15;

// Opcodes random code never holds: transfers of control (the structure around the code owns those),
// and the status-register, stack and control-register forms whose effect must be kept in bounds
// (emit_system makes those with chosen operands).
bool excluded(Op op) {
    switch (op) {
        case Op::Bra:
        case Op::Bsr:
        case Op::Bcc:
        case Op::Dbcc:
        case Op::Jmp:
        case Op::Jsr:
        case Op::Rts:
        case Op::Rte:
        case Op::Rtr:
        case Op::Rtd:
        case Op::Stop:
        case Op::Movec:
        case Op::MoveToSr:
        case Op::OriSr:
        case Op::AndiSr:
        case Op::EoriSr:
        case Op::Unlk: return true;
        default: return false;
    }
}

bool illegal_word(Op op) { return op == Op::Illegal || op == Op::LineA || op == Op::LineF || op == Op::Bkpt; }

// The instructions that can take an exception in supervisor state.
bool may_trap(Op op) {
    switch (op) {
        case Op::Divu:
        case Op::Divs:
        case Op::DivL:
        case Op::Chk:
        case Op::Chk2Cmp2:
        case Op::Trap:
        case Op::Trapv:
        case Op::Trapcc: return true;
        default: return illegal_word(op);
    }
}

// Decoder callback over the draft's words, with addresses counted in bytes from 0; reading past
// the end gives 0, so a draft lacking words decodes to a different length and draw rejects it.
uint16_t fetch(void* context, uint32_t address) {
    const auto& words = *static_cast<const std::vector<uint16_t>*>(context);
    return address / 2 < words.size() ? words[address / 2] : 0;
}

}  // namespace

// An aim address from the list. One draw in eight moves it by -3 to +3 (unsigned wrap gives the
// same sum), and one in eight ORs random bits into its top byte, leaving the low 24 bits as
// chosen.
uint32_t RandomCode::target() {
    uint32_t t = targets_.addresses[below(rng_, uint32_t(targets_.addresses.size()))];
    switch (below(rng_, 8)) {
        case 0: t += below(rng_, 7) - 3; break;
        case 1: t |= uint32_t(rng_()) & 0xFF000000; break;
        default: break;
    }
    return t;
}

// Linear search; the pointer stays valid only until loads grows again.
const uint32_t* RandomCode::loaded(const Draft& d, int reg) const {
    for (const auto& [r, v] : d.loads)
        if (r == reg) return &v;
    return nullptr;
}

// A register keeps the first value asked of it; later operands take it as it is.
void RandomCode::load(Draft& d, int reg, uint32_t value) {
    if (!loaded(d, reg)) d.loads.emplace_back(reg, value);
}

// Ends only if at least one of D0-D7 is free.
int RandomCode::free_data_register() {
    for (;;) {
        const int r = int(below(rng_, 8));
        if (free(r)) return r;
    }
}

int RandomCode::free_register() {
    for (;;) {
        const int r = int(below(rng_, 16));
        if (free(r)) return r;
    }
}

// Draws 1-6 registers, and duplicates merge, so the mask may have fewer bits. Stores may name any
// register, since MOVEM to memory changes none; loads are limited to free ones, and MovemToReg
// rejects an empty mask.
uint16_t RandomCode::register_mask(bool loads) {
    uint16_t mask = 0;
    const int count = 1 + int(below(rng_, 6));
    for (int i = 0; i < count; ++i) mask |= uint16_t(1u << (loads ? free_register() : below(rng_, 16)));
    if (loads) mask &= rules_.free;
    return mask;
}

// Builds a 68020 index extension word: D/A in bit 15, register in bits 12-14, W/L in bit 11, scale
// in bits 9-10. The index register gets a small value of -8 to 8, and the base, when it can be
// loaded, is set so the formed address lands on the aim.
bool RandomCode::index_extension(Draft& d, int base) {
    const int x = free_register();
    const bool is_long = below(rng_, 2);
    const unsigned scale_bits = below(rng_, 4);
    const int32_t scale = 1 << scale_bits;
    const uint16_t common = uint16_t((x >= 8) << 15 | (x & 7) << 12 | is_long << 11 | scale_bits << 9);
    const bool base_loadable = base >= 0 && free(base);
    const int32_t index = int32_t(below(rng_, 17)) - 8;
    // When the index is the base register it keeps a single value, so neither load is made here.
    if (x != base) load(d, x, uint32_t(index));
    const uint32_t* x_value = loaded(d, x);
    // Address arithmetic wraps at 32 bits, as the processor's does.
    const uint32_t index_value = x_value ? (is_long ? *x_value : uint32_t(int32_t(int16_t(*x_value)))) : 0;
    // Two draws in three use the brief format.
    if (below(rng_, 3)) {  // brief format
        const int8_t d8 = int8_t(rng_());
        d.words.push_back(uint16_t(common | uint8_t(d8)));
        if (base_loadable && x != base)
            load(d, base, target() - uint32_t(int32_t(d8)) - index_value * uint32_t(scale));
        return true;
    }
    // Full format: base and index are each suppressed one time in four.
    const bool base_suppressed = below(rng_, 4) == 0;
    const bool index_suppressed = below(rng_, 4) == 0;
    const unsigned bd_size = 1 + below(rng_, 3);  // null, word, long
    unsigned iis = 0;
    // Memory indirection only where the rules allow it, one time in three; with an index, the I/IS
    // values skip 4, and values 5-7 are post-indexed.
    if (rules_.memory_indirect && below(rng_, 3) == 0) {
        static constexpr unsigned with_index[] = {1, 2, 3, 5, 6, 7};
        iis = index_suppressed ? 1 + below(rng_, 3) : with_index[below(rng_, 6)];
    }
    d.words.push_back(
        uint16_t(common | 0x100 | base_suppressed << 7 | index_suppressed << 6 | bd_size << 4 | iis));
    const bool post_indexed = iis >= 5;
    // The address formed from base, displacement and (unless post-indexed or suppressed) the index:
    // the operand itself, or where a memory-indirect operand finds its pointer.
    uint32_t aim = target();
    // Memory-indirect aims go to a 4-byte pointer slot, so the pointer fetched is one of the
    // table's addresses.
    if (iis) aim = targets_.pointer_table + 4 * below(rng_, targets_.pointer_count);
    const uint32_t indexed = (index_suppressed || post_indexed) ? 0 : index_value * uint32_t(scale);
    int32_t bd = int32_t(rng_());
    if (bd_size == 2) bd = int16_t(bd);
    if (bd_size == 1) bd = 0;
    // With no usable base, a long displacement alone carries aim minus the index; a null or word
    // displacement cannot, so such an operand lands elsewhere.
    if (bd_size == 3 && (base_suppressed || !base_loadable)) bd = int32_t(aim - uint32_t(indexed));
    if (bd_size == 2) d.words.push_back(uint16_t(bd));
    if (bd_size == 3) {
        d.words.push_back(uint16_t(uint32_t(bd) >> 16));
        d.words.push_back(uint16_t(bd));
    }
    // base = aim - bd - indexed, so base + bd + indexed hits the aim or the pointer slot.
    if (!base_suppressed && base_loadable && x != base) load(d, base, aim - uint32_t(bd) - uint32_t(indexed));
    // The low two I/IS bits give the outer displacement: 1 none, 2 a word, 3 a long, all random.
    switch (iis & 3) {
        case 2: d.words.push_back(uint16_t(rng_())); break;
        case 3:
            d.words.push_back(uint16_t(rng_()));
            d.words.push_back(uint16_t(rng_()));
            break;
        default: break;
    }
    return true;
}

// Returns false when the mode cannot be used here. Direct modes need a free register. (An), (An)+
// and -(An) load An with the aim; a predecrement adds the size (0 counted as 4), e.g. -(A2) on a
// word gives A2 = aim + 2. Fixed bases allow only (An), since the other two would change them. A7
// passes under the stack rule without a load.
bool RandomCode::operand(Draft& d, unsigned form, unsigned reg, unsigned size) {
    const int an = 8 + int(reg);
    const bool fixed = (rules_.fixed_bases >> an) & 1;
    const bool stack = an == A7 && rules_.stack;
    switch (form) {
        case m68kdec::EA_DN: return free(int(reg));
        case m68kdec::EA_AN: return free(an);
        case m68kdec::EA_AI:
        case m68kdec::EA_PI:
        case m68kdec::EA_PD:
            if (form != m68kdec::EA_AI && fixed) return false;
            if (free(an)) load(d, an, target() + (form == m68kdec::EA_PD ? (size ? size : 4) : 0));
            return free(an) || fixed || stack;
        case m68kdec::EA_DI: {
            if (!free(an) && !fixed && !stack) return false;
            // Half the displacements are fully random, half lie in -256 to 255.
            const int16_t d16 = below(rng_, 2) ? int16_t(rng_()) : int16_t(int32_t(below(rng_, 512)) - 256);
            d.words.push_back(uint16_t(d16));
            if (free(an)) load(d, an, target() - uint32_t(int32_t(d16)));
            return true;
        }
        case m68kdec::EA_IX:
            if (!free(an) && !fixed && !stack) return false;
            return index_extension(d, an);
        case m68kdec::EA_AW: {
            // Sign-extended: the first 32 KB of ROM, or the top 32 KB of the address space (unmapped).
            const uint16_t w =
                below(rng_, 2) ? uint16_t(below(rng_, 0x8000)) : uint16_t(0x8000 + below(rng_, 0x8000));
            d.words.push_back(w);
            return true;
        }
        case m68kdec::EA_AL: {
            const uint32_t t = target();
            d.words.push_back(uint16_t(t >> 16));
            d.words.push_back(uint16_t(t));
            return true;
        }
        // A random displacement: the operand lies within 32 KB of the extension word.
        case m68kdec::EA_PCDI: d.words.push_back(uint16_t(rng_())); return true;
        case m68kdec::EA_PCIX: return index_extension(d, -1);
        // Size 4 pushes two words (the first if and the else-if), size 2 one word, size 1 one word
        // with the byte in its low half; size 0 is rejected.
        case m68kdec::EA_IMM:
            if (size == 4) d.words.push_back(uint16_t(rng_()));
            if (size == 1) d.words.push_back(uint16_t(rng_() & 0xFF));
            else if (size)
                d.words.push_back(uint16_t(rng_()));
            return size != 0;
        default: return false;
    }
}

// The register fields outside the effective address: they must name registers random code may
// change, and memory operands named there (-(Ax), (Ay)+, (d16,Ay)) are aimed like the others.
bool RandomCode::roles(Draft& d, uint16_t op) {
    // rx is bits 9-11 of the opcode and ry bits 0-2.
    const m68kdec::OpcodeInfo info = m68kdec::decode_opcode(M68K_CPU_TYPE_68EC020, op);
    const int rx = (op >> 9) & 7, ry = op & 7;
    const unsigned size = info.size ? info.size : 1;
    switch (info.op) {
        case Op::OrToReg:
        case Op::OrToMem:
        case Op::SubToReg:
        case Op::SubToMem:
        case Op::AndToReg:
        case Op::AndToMem:
        case Op::AddToReg:
        case Op::AddToMem:
        case Op::Cmp:
        case Op::Eor:
        case Op::Divu:
        case Op::Divs:
        case Op::Mulu:
        case Op::Muls:
        case Op::Chk:
        case Op::Btst:
        case Op::Bchg:
        case Op::Bclr:
        case Op::Bset:
        // rx names a data register here.
        case Op::Moveq: return free(rx);
        case Op::AsReg:
        case Op::LsReg:
        case Op::RoxReg:
        // With bit 5 set the count comes from rx, so rx must be free as well.
        case Op::RoReg: return free(ry) && (!(op & 0x20) || free(rx));
        case Op::Suba:
        case Op::Adda:
        case Op::Cmpa:
        case Op::Lea:
        // rx names the destination address register.
        case Op::Movea: return free(8 + rx);
        case Op::Addx:
        case Op::Subx:
        case Op::Abcd:
        case Op::Sbcd:
        case Op::Pack:
        case Op::Unpk:
            // Bit 3 clear is the data-register form; set is -(Ay),-(Ax), and each register is
            // loaded so that after its predecrement it points at an aim. Pack reads a word and
            // writes a byte, Unpk the reverse; the others use size for both.
            if (!(op & 8)) return free(rx) && free(ry);
            if (!free(8 + rx) || !free(8 + ry)) return false;
            load(d, 8 + ry, target() + (info.op == Op::Unpk ? 1 : info.op == Op::Pack ? 2 : size));
            load(d, 8 + rx, target() + (info.op == Op::Pack ? 1 : info.op == Op::Unpk ? 2 : size));
            return true;
        case Op::Cmpm:
            if (!free(8 + rx) || !free(8 + ry)) return false;
            // (Ay)+,(Ax)+ postincrements, so the loads equal the aims.
            load(d, 8 + ry, target());
            load(d, 8 + rx, target());
            return true;
        case Op::Exg: {
            // Mode 0x08 exchanges two data registers, 0x09 two address registers, and the
            // remaining mode a data register rx with an address register ry.
            const unsigned mode = (op >> 3) & 0x1F;
            const int x = mode == 0x09 ? 8 + rx : rx;
            const int y = mode == 0x08 ? ry : 8 + ry;
            return free(x) && free(y);
        }
        case Op::Swap:
        case Op::Ext:
        case Op::Extb: return free(ry);
        case Op::MoveToUsp:
        case Op::MoveFromUsp: return free(8 + ry);
        case Op::Movep: return free(rx) && free(8 + ry);
        case Op::LinkW:
        // LINK moves the stack pointer, so it needs the stack rule as well as a free An.
        case Op::LinkL: return rules_.stack && free(8 + ry);
        // PEA pushes onto the stack.
        case Op::Pea: return rules_.stack;
        default: return true;
    }
}

bool RandomCode::own_extension(Draft& d, uint16_t op) {
    const m68kdec::OpcodeInfo info = m68kdec::decode_opcode(M68K_CPU_TYPE_68EC020, op);
    auto free_d = [&] { return uint16_t(free_data_register()); };
    switch (info.op) {
        case Op::Ori:
        case Op::Andi:
        case Op::Subi:
        case Op::Addi:
        case Op::Eori:
        // An immediate of the operation's size.
        case Op::Cmpi: return operand(d, m68kdec::EA_IMM, 0, info.size);
        case Op::OriCcr:
        case Op::AndiCcr:
        case Op::EoriCcr: d.words.push_back(uint16_t(rng_() & 0xFF)); return true;
        case Op::BtstImm:
        case Op::BchgImm:
        case Op::BclrImm:
        case Op::BsetImm: d.words.push_back(uint16_t(below(rng_, 64))); return true;
        case Op::Moves: {
            const int r = free_register();
            // The register sits in bits 12-15 (D/A and number), with a random direction in bit 11.
            d.words.push_back(uint16_t((r >= 8) << 15 | (r & 7) << 12 | below(rng_, 2) << 11));
            return true;
        }
        // Two free data registers, the compare register in bits 0-2 and the update register in
        // bits 6-8.
        case Op::Cas: d.words.push_back(uint16_t(free_d() << 6 | free_d())); return true;
        case Op::Cas2: {
            if (!rules_.cas2) return false;
            for (int i = 0; i < 2; ++i) {
                const int r = free_register();
                // Each CAS2 word names a register loaded with an aim, so both memory operands land
                // on chosen addresses.
                load(d, r, target());
                d.words.push_back(uint16_t((r >= 8) << 15 | (r & 7) << 12 | free_d() << 6 | free_d()));
            }
            return true;
        }
        case Op::Chk2Cmp2: {
            const int r = free_register();
            // Bit 11 chooses between CHK2 and CMP2.
            d.words.push_back(uint16_t((r >= 8) << 15 | (r & 7) << 12 | below(rng_, 2) << 11));
            return true;
        }
        case Op::MovemToMem: d.words.push_back(register_mask(false)); return true;
        case Op::MovemToReg: {
            const uint16_t mask = register_mask(true);
            d.words.push_back(mask);
            return mask != 0;
        }
        case Op::MulL:
        case Op::DivL: {
            const uint16_t low = free_d(), high = free_d();
            // Dl in bits 12-14, signed in bit 11, the 64-bit form in bit 10, Dh in bits 0-2.
            d.words.push_back(uint16_t(low << 12 | below(rng_, 2) << 11 | below(rng_, 2) << 10 | high));
            return true;
        }
        case Op::Bftst:
        case Op::Bfextu:
        case Op::Bfchg:
        case Op::Bfexts:
        case Op::Bfclr:
        case Op::Bfffo:
        case Op::Bfset:
        case Op::Bfins: {
            // The offset and the width each come from a free data register or an immediate 0-31.
            const bool offset_in_register = below(rng_, 2), width_in_register = below(rng_, 2);
            const uint16_t offset = offset_in_register ? free_d() : uint16_t(below(rng_, 32));
            const uint16_t width = width_in_register ? free_d() : uint16_t(below(rng_, 32));
            d.words.push_back(uint16_t(free_d() << 12 | offset_in_register << 11 | offset << 6 |
                                       width_in_register << 5 | width));
            return true;
        }
        case Op::Movep: {
            // A displacement of -32 to 31, with An loaded so An + d16 is the aim.
            const int16_t d16 = int16_t(int32_t(below(rng_, 64)) - 32);
            d.words.push_back(uint16_t(d16));
            load(d, 8 + (op & 7), target() - uint32_t(int32_t(d16)));
            return true;
        }
        // LINK.W takes 0 or an even negative down to -62. LINK.L puts 0xFFFF above the same word,
        // e.g. a draw of 3 gives 0xFFFFFFFA = -6.
        case Op::LinkW: d.words.push_back(uint16_t(-2 * int(below(rng_, 32)))); return true;
        case Op::LinkL:
            d.words.push_back(0xFFFF);
            d.words.push_back(uint16_t(-2 * int(below(rng_, 32))));
            return true;
        case Op::Trapcc:
            // info.size/2 random operand words: none, one or two.
            for (unsigned i = 0; i < info.size / 2; ++i) d.words.push_back(uint16_t(rng_()));
            return true;
        case Op::Pack:
        case Op::Unpk: d.words.push_back(uint16_t(rng_())); return true;
        default: return true;
    }
}

bool RandomCode::draw(Draft& d, uint16_t op) {
    const m68kdec::OpcodeInfo info = m68kdec::decode_opcode(M68K_CPU_TYPE_68EC020, op);
    if (excluded(info.op)) return false;
    // Illegal words come out of the decoder often; an exception on every few instructions would drown
    // the rest, so only one draw in ten keeps one.
    if (illegal_word(info.op)) {
        // Nine draws in ten are rejected.
        if (below(rng_, 10)) return false;
        d.words = {op};
        return true;
    }
    d.words = {op};
    // roles runs first, so the loads it asks for win over the operands' later ones.
    if (!roles(d, op) || !own_extension(d, op)) return false;
    // The source's register field is bits 0-2; ea2 takes its register from bits 9-11.
    if (info.ea != m68kdec::EA_NONE && !operand(d, info.ea, op & 7, info.size)) return false;
    if (info.ea2 != m68kdec::EA_NONE && !operand(d, info.ea2, (op >> 9) & 7, info.size)) return false;
    // Decoding again from address 0 confirms the words form exactly this operation; const_cast
    // only fits the void* context, which fetch only reads.
    const m68kdec::Instruction in = m68kdec::decode_instruction(M68K_CPU_TYPE_68EC020, 0, fetch,
                                                                const_cast<std::vector<uint16_t>*>(&d.words));
    return in.info.op == info.op && in.length == 2 * d.words.size();
}

// Each load is 6 bytes: 0x203C or 0x207C with the register in bits 9-11, then the long, in the
// order first asked.
void RandomCode::put(Assembler& a, const Draft& d) {
    for (const auto& [reg, value] : d.loads) {
        a.word(uint16_t((reg < 8 ? 0x203C : 0x207C) | (reg & 7) << 9));  // MOVE.L / MOVEA.L #value
        a.longword(value);
    }
    a.words(d.words);
}

void RandomCode::emit(Assembler& a) {
    Draft d;
    // A fresh Draft each try keeps a rejected draw's loads and words out of the next one.
    do d = Draft{};
    while (!draw(d, uint16_t(rng_())));
    put(a, d);
    // pc is now just past the instruction, where a trap returns to, so it becomes a continuation.
    if (may_trap(m68kdec::decode_opcode(M68K_CPU_TYPE_68EC020, d.words[0]).op))
        continuations_.push_back(a.pc());
}

void RandomCode::emit_system(Assembler& a) {
    // mask is an interrupt level 0-7 in bits 8-10, and ccr the five condition-code bits.
    const uint16_t mask = uint16_t(below(rng_, 8) << 8);
    const uint16_t ccr = uint16_t(below(rng_, 32));
    switch (below(rng_, 9)) {
        // 0x2000 keeps the supervisor bit set.
        case 0: a.words({0x46FC, uint16_t(0x2000 | mask | ccr)}); break;                  // MOVE #,SR
        // The ANDI mask keeps the supervisor bit and bits 8-11 set, clearing only the bits outside
        // them and the low byte's random zeros.
        case 1: a.words({0x027C, uint16_t(0x2000 | 0x0F00 | (rng_() & 0x00FF))}); break;  // ANDI #,SR
        case 2: a.words({0x007C, uint16_t(mask | ccr)}); break;                           // ORI #,SR
        case 3: a.words({0x0A7C, uint16_t(mask | ccr)}); break;                           // EORI #,SR
        case 4: {  // MOVEC to or from VBR (kept 0), CACR, SFC, DFC
            static constexpr uint16_t control[] = {0x801, 0x002, 0x000, 0x001};
            const uint16_t c = control[below(rng_, 4)];
            const int r = free_data_register();
            // VBR is only ever written, with zero; the other control registers go either way.
            if (below(rng_, 2) || c == 0x801) {
                if (c == 0x801)
                    a.word(uint16_t(0x7000 | r << 9));     // MOVEQ #0,Dn: the vectors stay where they are
                a.words({0x4E7B, uint16_t(r << 12 | c)});  // MOVEC Dn,Rc
            } else {
                a.words({0x4E7A, uint16_t(r << 12 | c)});  // MOVEC Rc,Dn
            }
            break;
        }
        case 5: {  // MOVE An,USP or MOVE USP,An
            int r;
            // Redraws until the free register is an address register (8-15).
            do r = free_register();
            while (r < 8);
            a.word(uint16_t((below(rng_, 2) ? 0x4E60 : 0x4E68) | (r & 7)));
            break;
        }
        case 6: a.word(0x4E70); break;  // RESET
        case 7:
            a.word(0x4AFC);  // ILLEGAL
            // The skip handler returns past the ILLEGAL word, to this address.
            continuations_.push_back(a.pc());
            break;
        // Writes SR into a free data register.
        default: a.word(uint16_t(0x40C0 | free_data_register())); break;  // MOVE SR,Dn
    }
}

}  // namespace progen
