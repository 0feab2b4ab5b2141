#include "charges.h"

#include <cstring>

#include "m68k.h"
#include "single_step.h"

// The interpreter reaches memory through these; in rcgen they serve the instruction's words from the
// program image and a fixed pattern everywhere else, and drop writes.
namespace {

const rcgen::ProgramImage* scratch_image;
uint8_t scratch_fill;

uint32_t scratch_byte(uint32_t a) {
    if (scratch_image && a < rcgen::ROM_SIZE) return scratch_image->bytes[a];
    return scratch_fill;
}

}  // namespace

unsigned m68k_read_memory_8(unsigned a) { return scratch_byte(a); }
unsigned m68k_read_memory_16(unsigned a) { return scratch_byte(a) << 8 | scratch_byte(a + 1); }
unsigned m68k_read_memory_32(unsigned a) { return m68k_read_memory_16(a) << 16 | m68k_read_memory_16(a + 2); }
void m68k_write_memory_8(unsigned, unsigned) {}
void m68k_write_memory_16(unsigned, unsigned) {}
void m68k_write_memory_32(unsigned, unsigned) {}
int cpu_int_ack(int) { return int(M68K_INT_ACK_AUTOVECTOR); }

namespace rcgen {
namespace {

struct Outcome {
    uint32_t next_pc;
    int cycles;
};

// One run of the instruction from a register file filled with `pattern` and the condition codes
// `ccr` (X N Z V C in bits 4-0).
Outcome run(const ProgramImage& image, const Insn& insn, uint32_t pattern, unsigned ccr) {
    static const bool ready = (m68k_init(), m68k_set_cpu_type(M68K_CPU_TYPE_68EC020), true);
    (void)ready;
    scratch_image = &image;
    scratch_fill = uint8_t(pattern);
    auto& c = m68ki_cpu;
    for (unsigned r = 0; r < 16; r++) c.dar[r] = pattern * (r + 1);
    c.s_flag = 4;  // supervisor, so that nothing traps for privilege
    c.m_flag = 0;
    c.stopped = 0;
    c.x_flag = (ccr & 0x10) ? 0x100 : 0;
    c.n_flag = (ccr & 0x08) ? 0x80 : 0;
    c.not_z_flag = (ccr & 0x04) ? 0 : 1;
    c.v_flag = (ccr & 0x02) ? 0x80 : 0;
    c.c_flag = (ccr & 0x01) ? 0x100 : 0;
    const int cycles = m68k_single_step(insn.pc, insn.in.opcode);
    return {c.pc & 0xFFFFFF, cycles};
}

constexpr uint32_t PATTERNS[] = {0, 0x00400102, 0xFFFFFFFF, 0x80008001};

// The 68000 family's sixteen conditions on X N Z V C (bits 4-0).
bool condition_holds(unsigned cc, unsigned ccr) {
    const bool n = ccr & 8, z = ccr & 4, v = ccr & 2, c = ccr & 1;
    switch (cc & 15) {
        case 0: return true;
        case 1: return false;
        case 2: return !c && !z;
        case 3: return c || z;
        case 4: return !c;
        case 5: return c;
        case 6: return !z;
        case 7: return z;
        case 8: return !v;
        case 9: return v;
        case 10: return !n;
        case 11: return n;
        case 12: return n == v;
        case 13: return n != v;
        case 14: return n == v && !z;
        default: return n != v || z;
    }
}

}  // namespace

std::optional<Charges> charges_of(const ProgramImage& image, const Insn& insn) {
    Charges ch;
    bool seen[3] = {false, false, false};
    int* slot[3] = {&ch.straight, &ch.not_taken, &ch.expired};
    const bool conditional = insn.flow == Flow::Branch || insn.flow == Flow::Dbcc;
    const unsigned cc = insn.in.opcode >> 8;
    const unsigned counter = insn.in.opcode & 7;
    // Every path, under every register pattern and condition-code combination, must charge the same.
    for (uint32_t pattern : PATTERNS)
        for (unsigned ccr = 0; ccr < 32; ccr += conditional ? 1 : 7) {
            const Outcome o = run(image, insn, pattern, ccr);
            int path = 0;
            if (insn.flow == Flow::Branch) path = condition_holds(cc, ccr) ? 0 : 1;
            if (insn.flow == Flow::Dbcc)
                path = condition_holds(cc, ccr) ? 1 : ((pattern * (counter + 1)) & 0xFFFF) == 0 ? 2 : 0;
            if (seen[path] && *slot[path] != o.cycles) return std::nullopt;
            seen[path] = true;
            *slot[path] = o.cycles;
        }
    return ch;
}

}  // namespace rcgen
