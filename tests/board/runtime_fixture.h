// The board with the run-loop probe program in its ROM and the scripted page at 0x020000: the main
// CPU starts in the scripted page with an empty interrupt log; interrupt handlers of levels 2, 3 and
// 7 and the uninitialised-interrupt handler sit in the scripted page too.
#pragma once

#include "board_fixture.h"
#include "runtime/rc_runtime.h"
#include "scripted_page.h"
#include "timing/frame_timing.h"
#include "timing/interrupts.h"

class RuntimeTest : public BoardTest {
protected:
    static constexpr uint32_t STACK = 0x410000;
    static constexpr uint32_t LEVEL2_HANDLER = SCRIPTED_PAGE + 0x200;
    static constexpr uint32_t LEVEL3_HANDLER = SCRIPTED_PAGE + 0x300;
    static constexpr uint32_t LEVEL7_HANDLER = SCRIPTED_PAGE + 0x700;
    static constexpr uint32_t UNINITIALISED_HANDLER = SCRIPTED_PAGE + 0xF00;
    // Routines of the probe program.
    static constexpr uint32_t LOWER_MASK = 0x1000;
    static constexpr uint32_t RETURN_FROM_EXCEPTION = 0x1100;
    static constexpr uint32_t STOP_MASKED = 0x1200;
    static constexpr uint32_t STOP_ABOVE_LEVEL_2 = 0x1300;

    void SetUp() override {
        BoardTest::SetUp();
        install(program_rom, PROGRAM_ROM_SIZE, "runtime_probe");
        set_vector(0, STACK);
        set_vector(1, SCRIPTED_PAGE);
        set_vector(15, UNINITIALISED_HANDLER);
        set_vector(26, LEVEL2_HANDLER);
        set_vector(27, LEVEL3_HANDLER);
        set_vector(31, LEVEL7_HANDLER);
        reset_board();
        page_calls.clear();
    }

    static void set_vector(uint32_t vector, uint32_t address) { put_long(program_rom, vector * 4, address); }

    // The first logged call at `pc`, or null.
    static const PageCall* first_call_at(uint32_t pc) {
        for (const PageCall& call : page_calls)
            if (call.pc == pc) return &call;
        return nullptr;
    }
};
