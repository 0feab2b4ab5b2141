/*
 * Fills each listed slot of the page table with one function that runs a single instruction in the
 * interpreter. It then spoils the returned word, the flags, the cycle count, RAM or a device
 * write, as the global page_fault selects. The instruction counts and the program CRC are all
 * zero.
 */
#include "faulty_pages.h"

#include "runtime/rc_runtime.h"

PageFault page_fault = PageFault::None;

namespace {

uint32_t faulty_page(uint32_t pc) {
    const uint32_t r = rc_interpret(pc, 1);
    const bool branch = r & RC_SAFE_POINT;
    switch (page_fault) {
        case PageFault::None: break;
        case PageFault::FlagWordBits: m68ki_cpu.v_flag ^= 0x10000; break;
        case PageFault::CycleCharge:
            // A branch result counts as taken only when its PC is neither pc+2 nor pc+4, the
            // fall-through addresses, so only taken edges pay the two extra cycles.
            if (branch && (r & RC_PC_MASK) != pc + 2 && (r & RC_PC_MASK) != pc + 4) rc_cycles += 2;
            break;
        case PageFault::SafePointDropped: return r & ~RC_SAFE_POINT;
        case PageFault::SafePointAdded: return r | RC_SAFE_POINT;
        // Bits are added only when the result has none outside RC_PC_MASK, so the fault always
        // changes the value.
        case PageFault::HighBits: return (r & RC_PC_MASK) == r ? r | 0x7F000000 : r;
        case PageFault::RamWrite: main_ram[0x8000 + (pc & 0xFF)] ^= 0x40; break;
        case PageFault::BusWriteTwice:
            // The text layer's last cell: written again with what it holds, as a device sees it.
            main_bus_write16(0x61DFFE, main_bus_read16(0x61DFFE));
            break;
        case PageFault::SliceEndIgnored:
            // At a safe point reached once rc_cycles is at rc_slice_end, runs the next instruction
            // instead of returning, unless the CPU is stopped.
            if (branch && rc_cycles >= rc_slice_end && !m68ki_cpu.stopped)
                return rc_interpret(r & RC_PC_MASK, 1);
            break;
    }
    return r;
}

}  // namespace

const rc_page_fn rc_page_table[RC_PAGE_COUNT] = {faulty_page, faulty_page, faulty_page, faulty_page,
                                                 faulty_page};
const int rc_translated_instruction_count = 0;
const int rc_interpreted_instruction_count = 0;
const uint32_t rc_pages_program_crc32 = 0;
