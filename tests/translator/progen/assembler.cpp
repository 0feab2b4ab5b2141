/*
 * Assembles big-endian 68000 code into a byte image addressed from 0, resolving labels only when
 * image() is called. Each emit advances pc_ and grows bytes_; each reference to a label records a
 * fixup naming where to patch, how, and the base address for relative forms. Labels may be bound
 * before or after use, but only once, and image() throws if a referenced label was never bound or
 * a displacement does not fit. Overruns and misuse throw GenerationError.
 */
#include "assembler.h"

namespace progen {

void Assembler::put(uint32_t address, uint8_t byte) {
    // Addresses from 0x200000 on throw, so the image never exceeds that size.
    if (address >= 0x200000) throw GenerationError("program runs past the ROM");
    if (address >= bytes_.size()) bytes_.resize(address + 1);
    bytes_[address] = byte;
}

void Assembler::pad_to(uint32_t address) {
    if (address < pc_) throw GenerationError("padding backwards");
    // Padding is made of NOP words, so the distance must be even; e.g. pc_ 0x100 to 0x106 emits
    // three NOPs.
    if ((address - pc_) & 1) throw GenerationError("odd padding");
    while (pc_ < address) word(NOP);
}

void Assembler::word(uint16_t w) {
    // High byte first, as the 68000 stores words.
    put(pc_, uint8_t(w >> 8));
    put(pc_ + 1, uint8_t(w));
    pc_ += 2;
}

void Assembler::words(const std::vector<uint16_t>& ws) {
    for (uint16_t w : ws) word(w);
}

void Assembler::longword(uint32_t l) {
    word(uint16_t(l >> 16));
    word(uint16_t(l));
}

Label Assembler::label() {
    // -1 marks an unbound label; a bound label holds an address, never negative.
    labels_.push_back(-1);
    return Label{int(labels_.size() - 1)};
}

void Assembler::bind(Label l) {
    // at() throws std::out_of_range for an id past the labels made so far.
    if (labels_.at(size_t(l.id)) >= 0) throw GenerationError("label bound twice");
    labels_[size_t(l.id)] = pc_;
}

Label Assembler::here() {
    Label l = label();
    bind(l);
    return l;
}

bool Assembler::bound(Label l) const { return labels_.at(size_t(l.id)) >= 0; }

uint32_t Assembler::address(Label l) const {
    if (!bound(l)) throw GenerationError("label never bound");
    return uint32_t(labels_[size_t(l.id)]);
}

void Assembler::branch(int condition, Label target, Disp size) {
    // Bcc is 0x6000 with the condition in bits 8-11; condition 0 gives BRA and 1 gives BSR.
    const uint16_t opcode = uint16_t(0x6000 | condition << 8);
    const uint32_t at = pc_;
    switch (size) {
        case Disp::Byte:
            word(opcode);
            // The byte form patches the opcode's own low byte (at + 1) in image().
            fixups_.push_back({at, Fix::OpcodeByte, target, at + 2, {}});
            break;
        case Disp::Word:
            word(opcode);
            // The displacement counts from the address after the opcode word (at + 2), while the
            // patch goes into the extension word at pc_.
            fixups_.push_back({pc_, Fix::Relative16, target, at + 2, {}});
            word(0);
            break;
        case Disp::Long:
            // A low byte of 0xFF selects the 32-bit displacement form.
            word(uint16_t(opcode | 0xFF));
            fixups_.push_back({pc_, Fix::Relative32, target, at + 2, {}});
            longword(0);
            break;
    }
}

void Assembler::dbcc(int condition, int data_register, Label target) {
    const uint32_t at = pc_;
    // DBcc is 0x50C8 with the condition in bits 8-11 and the data register in bits 0-2; its
    // displacement also counts from at + 2.
    word(uint16_t(0x50C8 | condition << 8 | data_register));
    fixups_.push_back({pc_, Fix::Relative16, target, at + 2, {}});
    word(0);
}

void Assembler::absolute_long(uint16_t opcode, Label target) {
    word(opcode);
    fixups_.push_back({pc_, Fix::Absolute32, target, 0, {}});
    longword(0);
}

void Assembler::absolute_word(uint16_t opcode, Label target) {
    word(opcode);
    fixups_.push_back({pc_, Fix::Absolute16, target, 0, {}});
    word(0);
}

void Assembler::pc_relative(uint16_t opcode, Label target) {
    word(opcode);
    // The base is the extension word's own address, as for (d16,PC) operands; e.g. an opcode at
    // 0x1000 with target 0x1010 stores 0x000E.
    fixups_.push_back({pc_, Fix::Relative16, target, pc_, {}});
    word(0);
}

void Assembler::move_address(Label target, int reg) {
    // 0x203C and 0x207C are MOVE.L #imm to D0 and MOVEA.L #imm to A0; a reg of 0-7 picks a data
    // register, 8-15 an address register, and its low three bits go into bits 9-11.
    absolute_long(uint16_t((reg < 8 ? 0x203C : 0x207C) | (reg & 7) << 9), target);
}

void Assembler::dc_long(Label target) {
    fixups_.push_back({pc_, Fix::Absolute32, target, 0, {}});
    longword(0);
}

void Assembler::dc_offset(Label target, Label base) {
    // Stores target minus base as a signed word, for offset tables read relative to base.
    fixups_.push_back({pc_, Fix::Offset16, target, 0, base});
    word(0);
}

std::vector<uint8_t> Assembler::image() const {
    // Patches a copy, so image() can be called again after more code is added.
    std::vector<uint8_t> out = bytes_;
    auto store16 = [&](uint32_t at, uint32_t v) {
        out[at] = uint8_t(v >> 8);
        out[at + 1] = uint8_t(v);
    };
    for (const Fixup& f : fixups_) {
        const int64_t target = address(f.target);
        switch (f.kind) {
            case Fix::OpcodeByte: {
                const int64_t d = target - f.base;
                // A displacement of 0 would make the opcode the word form and 0xFF (-1) the long
                // form, so neither fits a byte; e.g. target = base + 4 stores 0x04.
                if (d < -128 || d > 127 || d == 0 || d == -1)
                    throw GenerationError("short branch out of reach");
                out[f.at + 1] = uint8_t(d);
                break;
            }
            case Fix::Relative16: {
                const int64_t d = target - f.base;
                if (d < -32768 || d > 32767) throw GenerationError("16-bit displacement out of reach");
                store16(f.at, uint32_t(d));
                break;
            }
            case Fix::Relative32: {
                // Wraps to 32 bits, so a negative distance is stored as two's complement and any
                // distance fits.
                const uint32_t d = uint32_t(target - f.base);
                store16(f.at, d >> 16);
                store16(f.at + 2, d);
                break;
            }
            case Fix::Absolute16:
                // An absolute word is sign-extended, so only targets below 0x8000 reach the same
                // address.
                if (target >= 0x8000) throw GenerationError("absolute word address out of reach");
                store16(f.at, uint32_t(target));
                break;
            case Fix::Absolute32:
                store16(f.at, uint32_t(target) >> 16);
                store16(f.at + 2, uint32_t(target));
                break;
            case Fix::Offset16: {
                // Throws if base_label was never bound, as for the target.
                const int64_t d = target - address(f.base_label);
                if (d < -32768 || d > 32767) throw GenerationError("table offset out of reach");
                store16(f.at, uint32_t(d));
                break;
            }
        }
    }
    return out;
}

}  // namespace progen
