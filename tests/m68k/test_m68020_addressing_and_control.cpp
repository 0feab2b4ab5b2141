// 68020 addressing modes (scaled index, the full extension format, memory indirection) and the
// supervisor-mode control instructions MOVEC and MOVES, on the 68EC020 model.

#include "cpu_fixture.h"

namespace m68ktest {
namespace {

class M68020Addressing : public CpuTest {
protected:
    void SetUp() override { start("m68020_instructions"); }
};

// The long at index i of the program's ea_table is 0xA0000000 + i; ea_pointers holds
// ea_table + 0x20 (index 8) and ea_table + 0x10 (index 4).
TEST_F(M68020Addressing, EveryFormReadsTheLongItAddresses) {
    const struct {
        const char* label;
        uint32_t index;
    } cases[] = {
        {"ea_brief_scaled_index", 4},             // 4 + 3 * 4
        {"ea_brief_word_index_sign_extends", 2},  // 8 + 4 - 1 * 4
        {"ea_address_register_index_scaled", 8},  // 0x30 - 2 * 8
        {"ea_word_base_displacement", 2},
        {"ea_long_base_displacement", 2},
        {"ea_base_suppressed", 5},
        {"ea_index_suppressed", 2},
        {"ea_memory_indirect_preindexed", 7},    // pointer at 8 + 1 * 4, then + 12
        {"ea_memory_indirect_postindexed", 12},  // pointer at 8, then + 1 * 4 + 12
        {"ea_memory_indirect_plain", 4},
        {"ea_memory_indirect_negative_outer", 3},
        {"ea_memory_indirect_base_suppressed", 10},
        {"ea_pc_memory_indirect", 8},
    };
    for (const auto& c : cases) {
        SetUp();
        run(c.label);
        EXPECT_EQ(d(0), 0xA0000000 + c.index) << c.label;
    }
}

TEST_F(M68020Addressing, OuterDisplacementsAreAddedToThePointer) {
    run("ea_memory_indirect_long_outer");
    EXPECT_EQ(a(1), label("ea_table") + 0x10 + 0x123456);
}

TEST_F(M68020Addressing, JumpThroughAPointerTable) {
    run("ea_jump_through_table");
    EXPECT_EQ(d(7), 11u);
}

TEST_F(M68020Addressing, MovesUsesTheFunctionCodeRegistersAndSignExtendsIntoAddressRegisters) {
    run("moves");
    EXPECT_EQ(peek32(label("moves_area")), 0x87654321u);
    EXPECT_EQ(a(1), 0xFFFF8765u);
    EXPECT_EQ(d(2), 0x00000087u);
    EXPECT_EQ(m68ki_cpu.sfc, 5u);
    EXPECT_EQ(m68ki_cpu.dfc, 5u);
}

TEST_F(M68020Addressing, MovecReadsBackEveryControlRegister) {
    run("movec_round_trip");
    EXPECT_EQ(d(1), 3u) << "SFC";
    EXPECT_EQ(d(2), 6u) << "DFC";
    EXPECT_EQ(d(3), 0x00012340u) << "USP";
    EXPECT_EQ(d(4), 0x00020000u) << "VBR";
    EXPECT_EQ(d(5), 1u) << "CACR";
    EXPECT_EQ(d(6), 0x7Cu) << "CAAR";
    EXPECT_EQ(d(7), 0x00007100u) << "MSP";
    EXPECT_EQ(a(0), kInterruptStack) << "ISP is the active stack pointer";
    EXPECT_EQ(a(7), 0x00008100u) << "writing ISP moves A7";
    EXPECT_EQ(stack_pointer(Stack::user), 0x00012340u);
    EXPECT_EQ(stack_pointer(Stack::master), 0x00007100u);
    EXPECT_EQ(m68ki_cpu.vbr, 0x00020000u);
}

}  // namespace
}  // namespace m68ktest
