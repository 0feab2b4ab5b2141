// Random straight-line instructions drawn through the interpreter's decoder: a random opcode word is
// kept when the 68EC020 decodes it and it is no transfer of control; its extension words are then
// built for what it needs, and register loads ahead of it aim its memory operands at chosen
// addresses (RAM and ROM edges, devices, unmapped space, odd addresses, bits 24-31 set). The decoder
// checks every result: the instruction must decode as drawn, to the length built.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "assembler.h"

namespace progen {

using Rng = std::mt19937_64;
inline uint32_t below(Rng& rng, uint32_t n) { return uint32_t(rng() % n); }

// Registers by their index in the register file: D0-D7 are 0-7, A0-A7 are 8-15.
struct RegisterRules {
    uint16_t free = 0;         // what random code may change (and load to aim its operands)
    uint16_t fixed_bases = 0;  // address registers used only as bases of (An), (d16,An) and (d8,An,Xn)
    bool stack = false;        // A7 as a base (pushes and pops included), PEA and LINK
    bool memory_indirect = false;
    bool cas2 = false;
};

struct Targets {
    std::vector<uint32_t> addresses;  // where memory operands aim
    uint32_t pointer_table = 0;       // longs in ROM holding addresses, for memory-indirect operands
    uint32_t pointer_count = 0;
};

class RandomCode {
public:
    RandomCode(Rng& rng, RegisterRules rules, Targets targets)
        : rng_(rng), rules_(rules), targets_(std::move(targets)) {}

    // One instruction drawn from the decoder, with its register loads.
    void emit(Assembler& a);
    // One of the instructions the pages always hand to the interpreter in a controlled form: status
    // register writes that keep the supervisor state, MOVEC, MOVE USP, RESET, an illegal word.
    void emit_system(Assembler& a);

    // Picks an address to aim at.
    uint32_t target();

    // The addresses behind the instructions emitted so far that can take an exception: the handlers
    // return there, so they are entries (continuations the guest keeps on its stack).
    const std::vector<uint32_t>& continuations() const { return continuations_; }

private:
    struct Draft {
        std::vector<uint16_t> words;
        std::vector<std::pair<int, uint32_t>> loads;
    };

    bool draw(Draft& d, uint16_t opcode);
    bool roles(Draft& d, uint16_t opcode);
    bool own_extension(Draft& d, uint16_t opcode);
    bool operand(Draft& d, unsigned form, unsigned reg, unsigned size);
    bool index_extension(Draft& d, int base);
    void load(Draft& d, int reg, uint32_t value);
    const uint32_t* loaded(const Draft& d, int reg) const;
    bool free(int reg) const { return (rules_.free >> reg) & 1; }
    int free_data_register();
    int free_register();
    uint16_t register_mask(bool loads);
    void put(Assembler& a, const Draft& d);

    Rng& rng_;
    RegisterRules rules_;
    Targets targets_;
    std::vector<uint32_t> continuations_;
};

}  // namespace progen
