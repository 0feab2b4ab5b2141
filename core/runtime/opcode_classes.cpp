#include "runtime/opcode_classes.h"

uint8_t rc_ends_block[0x10000];
uint8_t rc_ends_slice[0x10000];

namespace {

bool is_branch(uint32_t op) { return (op & 0xF000) == 0x6000; }  // Bcc, BRA, BSR
bool is_dbcc(uint32_t op) { return (op & 0xF0F8) == 0x50C8; }
bool is_jsr_or_jmp(uint32_t op) { return (op & 0xFF80) == 0x4E80; }
bool is_trap(uint32_t op) { return (op & 0xFFF0) == 0x4E40; }
// TRAPT (0x50FA-0x50FC) and the two undefined codes after it; 0x50F8/0x50F9 are ST to an absolute address.
bool is_trapt(uint32_t op) { return (op & 0xFFF8) == 0x50F8 && (op & 6) != 0; }

bool writes_sr(uint32_t op) {
    return (op & 0xFFC0) == 0x46C0  // MOVE to SR
           || op == 0x007C          // ORI to SR
           || op == 0x027C          // ANDI to SR
           || op == 0x0A7C;         // EORI to SR
}

enum : uint32_t {
    RESET = 0x4E70,
    STOP = 0x4E72,
    RTE = 0x4E73,
    RTD = 0x4E74,
    RTS = 0x4E75,
    TRAPV = 0x4E76,
    RTR = 0x4E77
};

bool ends_slice(uint32_t op) { return op == STOP || op == RTE || op == RTR || writes_sr(op); }

bool ends_block(uint32_t op) {
    return is_branch(op) || is_dbcc(op) || is_jsr_or_jmp(op) || is_trap(op) || is_trapt(op) || op == RESET ||
           op == RTD || op == RTS || op == TRAPV || ends_slice(op);
}

}  // namespace

void build_opcode_classes() {
    for (uint32_t op = 0; op < 0x10000; ++op) {
        rc_ends_block[op] = ends_block(op);
        rc_ends_slice[op] = ends_slice(op);
    }
}
