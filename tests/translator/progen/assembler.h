// A small 68EC020 assembler for the generated test programs: raw words, labels, and the few
// label-taking forms the generators use (branches of every displacement size, DBcc, calls and jumps
// by absolute and PC-relative address, address loads, table entries). Labels are resolved when the
// image is taken; a displacement that does not fit its field is an error of the generator.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace progen {

struct Label {
    int id = -1;
};

enum class Disp { Byte, Word, Long };

enum : uint16_t { NOP = 0x4E71 };

class Assembler {
public:
    uint32_t pc() const { return pc_; }
    // Moves on to `address` (not backwards), filling with NOP.
    void pad_to(uint32_t address);
    // Moves to `address` without filling (for a separate area of the image).
    void org(uint32_t address) { pc_ = address; }

    void word(uint16_t w);
    void words(const std::vector<uint16_t>& ws);
    void longword(uint32_t l);

    Label label();
    void bind(Label l);
    Label here();  // a new label bound to the current address
    bool bound(Label l) const;
    uint32_t address(Label l) const;  // of a bound label

    // Bcc with condition 2-15, BRA (condition 0) and BSR (condition 1).
    void branch(int condition, Label target, Disp size);
    void dbcc(int condition, int data_register, Label target);
    // JSR/JMP (xxx).L, (xxx).W and (d16,PC).
    void jsr_long(Label target) { absolute_long(0x4EB9, target); }
    void jmp_long(Label target) { absolute_long(0x4EF9, target); }
    void jsr_word(Label target) { absolute_word(0x4EB8, target); }
    void jsr_pc(Label target) { pc_relative(0x4EBA, target); }
    void jmp_pc(Label target) { pc_relative(0x4EFA, target); }
    void lea_pc(Label target, int address_register) {
        pc_relative(uint16_t(0x41FA | address_register << 9), target);
    }
    void lea_long(Label target, int address_register) {
        absolute_long(uint16_t(0x41F9 | address_register << 9), target);
    }
    void pea_pc(Label target) { pc_relative(0x487A, target); }
    // MOVE.L #target,Dn and MOVEA.L #target,An (register 0-15).
    void move_address(Label target, int reg);
    // Table entries: the target's address as a long, or its distance from `base` as a word.
    void dc_long(Label target);
    void dc_offset(Label target, Label base);

    // The bytes from guest 0 up to the highest address written.
    std::vector<uint8_t> image() const;

private:
    enum class Fix { OpcodeByte, Relative16, Relative32, Absolute16, Absolute32, Offset16 };
    struct Fixup {
        uint32_t at;  // where the field lies (the opcode word for OpcodeByte)
        Fix kind;
        Label target;
        uint32_t base;     // relative fields: the address the displacement counts from
        Label base_label;  // Offset16
    };

    void absolute_long(uint16_t opcode, Label target);
    void absolute_word(uint16_t opcode, Label target);
    void pc_relative(uint16_t opcode, Label target);
    void put(uint32_t address, uint8_t byte);

    uint32_t pc_ = 0;
    std::vector<uint8_t> bytes_;
    std::vector<int64_t> labels_;  // address, or -1 while unbound
    std::vector<Fixup> fixups_;
};

struct GenerationError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace progen
