// Straight-line programs: long runs of random instructions (random_code.h) in sections that each
// start from a fresh stack pointer and a table of register values, the whole run repeated for ever.
// The code falls through page after page, so pages end inside instructions and between them. Each
// section ends with a jump to the next (to the very next instruction), so each starts an entry.
#include "program.h"

namespace progen {

namespace {

constexpr uint32_t STACK = 0x41E000;
constexpr uint32_t COUNTER = 0x41F800;
constexpr uint32_t START = 0x400;
constexpr uint32_t CODE_END = 0x6000;  // three pages of code
constexpr uint32_t POINTERS = 0x1F0000;
constexpr uint32_t SEEDS = 0x1F1000;
constexpr int SECTION = 24;  // instructions between register reloads

}  // namespace

Program straight_program(uint64_t seed) {
    Rng rng(seed ^ 0x5354524149474854);  // a stream of its own, apart from the structured programs'
    Assembler a;
    Program p;
    const Label start = a.label();
    put_vectors_and_handlers(a, p, STACK, start, COUNTER);
    const std::vector<uint32_t> aims = aim_addresses(0x1A000, 0x1F000);
    const Targets targets = put_pointer_table(a, POINTERS, aims);

    RegisterRules rules;
    rules.free = 0x7FFF;  // all but A7
    rules.stack = true;
    rules.memory_indirect = true;
    rules.cas2 = true;
    RandomCode code(rng, rules, targets);

    a.org(START);
    a.bind(start);
    p.entries.push_back({START, "vector"});
    uint32_t seeds = SEEDS;
    while (a.pc() < CODE_END - 64) {
        // A section: the stack back in place, all other registers from the next table.
        if (a.pc() != START) {
            const Label section = a.label();
            a.jmp_long(section);
            a.bind(section);
            p.branch_targets.push_back(a.pc());
        }
        p.instruction_starts.push_back(a.pc());
        a.words({0x2E7C, uint16_t(STACK >> 16), uint16_t(STACK)});  // MOVEA.L #STACK,A7
        p.instruction_starts.push_back(a.pc());
        a.words({0x4CF9, 0x7FFF, uint16_t(seeds >> 16), uint16_t(seeds)});  // MOVEM.L seeds,D0-A6
        const uint32_t pc = a.pc();
        a.org(seeds);
        for (int r = 0; r < 15; ++r) a.longword(below(rng, 2) ? code.target() : uint32_t(rng()));
        seeds = a.pc();
        a.org(pc);
        for (int i = 0; i < SECTION && a.pc() < CODE_END - 64; ++i) {
            p.instruction_starts.push_back(a.pc());
            if (below(rng, 25) == 0) code.emit_system(a);
            else
                code.emit(a);
        }
    }
    p.instruction_starts.push_back(a.pc());
    a.jmp_long(start);
    p.code_end = a.pc();
    for (uint32_t address : code.continuations()) p.entries.push_back({address, "continuation"});
    p.image = a.image();
    return p;
}

}  // namespace progen
