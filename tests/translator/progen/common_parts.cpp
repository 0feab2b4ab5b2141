/*
 * Lays out what every generated program shares at the start of its image, and the addresses its
 * operands aim at. put_vectors_and_handlers writes the vector table from guest 0 and three small
 * handlers at 0x100, then lists each handler as a manifest entry, since only vectors reach them.
 * aim_addresses returns a fixed list plus two strided runs, through work RAM and ROM.
 * put_pointer_table writes its longs at another spot and puts the assembler back at its old pc.
 * The Targets record it returns is what random code draws operand aims and pointer slots from.
 */
#include "program.h"

namespace progen {

namespace {

enum : uint16_t { RTE = 0x4E73 };

}  // namespace

void put_vectors_and_handlers(Assembler& a, Program& p, uint32_t stack, Label start, uint32_t counter) {
    constexpr uint32_t HANDLERS = 0x100;
    // SKIP_WORD takes three words (0x100-0x105), so pad_to(RETURN) adds one NOP at 0x106, RETURN
    // is the lone RTE at 0x108, and INTERRUPT starts at 0x10A.
    constexpr uint32_t SKIP_WORD = HANDLERS, RETURN = HANDLERS + 8, INTERRUPT = HANDLERS + 10;
    a.org(0);
    // Vectors 0 and 1 hold the initial stack pointer and the reset PC.
    a.longword(stack);
    a.dc_long(start);
    // 64 vectors of 4 bytes end at 0x100, exactly where the handlers begin.
    for (uint32_t vector = 2; vector < 64; ++vector) {
        uint32_t handler = RETURN;
        if (vector == 4 || vector == 10 || vector == 11) handler = SKIP_WORD;  // illegal, line A, line F
        // Vectors 24-31 are the spurious interrupt and the seven autovector levels.
        if (vector >= 24 && vector < 32) handler = INTERRUPT;
        a.longword(handler);
    }
    a.org(HANDLERS);
    a.words({0x54AF, 0x0002, RTE});  // ADDQ.L #2,(2,A7): the stacked PC points at the word
    a.pad_to(RETURN);
    a.word(RTE);
    // The counter's absolute long address is split into its high and low words.
    a.words({0x52B9, uint16_t(counter >> 16), uint16_t(counter), RTE});  // ADDQ.L #1,counter
    for (uint32_t handler : {SKIP_WORD, RETURN, INTERRUPT}) p.entries.push_back({handler, "vector"});
}

std::vector<uint32_t> aim_addresses(uint32_t stack_low, uint32_t stack_high) {
    std::vector<uint32_t> out = {
        0x000000, 0x000001, 0x000400, 0x1FFFFC, 0x1FFFFD,
        0x1FFFFE, 0x1FFFFF, 0x200000, 0x3FFFFF,  // ROM, past it
        0x400000, 0x400001, 0x41FFFC, 0x41FFFD, 0x41FFFE,
        0x41FFFF, 0x420000, 0x43FFFC, 0x43FFFE,  // RAM edges
        0x43FFFF, 0x440000, 0x447FFE, 0x447FFF, 0x448000,
        0x4A0000, 0x4A0004, 0x4A0013, 0x4A0014,  // palette, I/O
        0x4C0000, 0x600000, 0x610000, 0x61C000, 0x61DFFF,
        0x620000, 0x630000, 0x660000, 0x66001E,  // video
        0xC00000, 0xC00480, 0xC007FE, 0xC007FF, 0xC00800,
        0xC80000, 0xC80100, 0xFFFFFE, 0xFFFFFF,  // sound, top
    };
    // Work RAM away from the stack and from the program's own counters.
    for (uint32_t offset = 0x2000; offset < 0x1F000; offset += 0x1234)
        if (offset < stack_low || offset >= stack_high) out.push_back(0x400000 + offset);
    // About eleven ROM addresses; the odd stride makes most of them odd.
    for (uint32_t offset = 0x1000; offset < 0x1F0000; offset += 0x2F0F1) out.push_back(offset);  // ROM
    return out;
}

Targets put_pointer_table(Assembler& a, uint32_t at, const std::vector<uint32_t>& addresses) {
    // Saving and restoring pc lets the table sit apart from the code being laid out.
    const uint32_t pc = a.pc();
    a.org(at);
    for (uint32_t address : addresses) a.longword(address);
    a.org(pc);
    // Memory-indirect operands pick their pointer slots from the table's address and entry count.
    return Targets{addresses, at, uint32_t(addresses.size())};
}

}  // namespace progen
