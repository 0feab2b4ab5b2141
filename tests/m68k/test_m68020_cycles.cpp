// Cycle counts of the 68EC020 model as the board measures them: one instruction at a time through the
// opcode table, the model's table byte plus what the handler consumed. Every count stated for the
// game's code is checked, instruction by instruction and for the short sequences and loops quoted
// with them; the run-time rules (rotate counts, the full extension-word table, CAS) are checked as
// differences between two runs of the same instruction.

#include "cpu_fixture.h"

#include <functional>

namespace m68ktest {
namespace {

constexpr uint32_t kData = 0x40000;  // where a0-a6 point: zeroed RAM

struct CycleCase {
    const char* label;
    int cycles;
    std::function<void()> setup;  // registers, flags or memory the count depends on
};

class Cycles : public CpuTest {
protected:
    void SetUp() override {
        start("cycle_examples");
        for (int n = 0; n < 7; ++n) a(n) = kData;
        a(7) = kInterruptStack - 4;
        poke32(a(7), label("halt"));  // RTS returns to halt
    }

    int cycles_of(const std::string& case_label, const std::function<void()>& setup = {}) {
        SetUp();
        if (setup) setup();
        return run(case_label).cycles;
    }

    void expect(const std::vector<CycleCase>& cases) {
        for (const CycleCase& c : cases) EXPECT_EQ(cycles_of(c.label, c.setup), c.cycles) << c.label;
    }
};

TEST_F(Cycles, RegisterAndImmediateForms) {
    const std::vector<CycleCase> cases = {
        {"moveq", 2, {}},
        {"addq_w_register", 2, {}},
        {"move_b_register", 2, {}},
        {"add_l_register", 2, {}},
        {"andi_b_register", 2, {}},
        {"addi_b_register", 2, {}},
        {"addi_w_register", 2, {}},
        {"subi_w_register", 2, {}},
        {"cmpi_b_register", 2, {}},
        {"cmpi_w_register", 2, {}},
        {"tst_w_register", 2, {}},
        {"move_w_immediate", 4, {}},
        {"move_l_immediate", 6, {}},
        {"ext_w", 4, {}},
        {"adda_w", 2, {}},
        {"addq_w_a7", 2, {}},
        {"addq_l_a7", 2, {}},
        {"suba_l", 2, {}},
        {"cmpa_l", 4, {}},
        {"lea_absolute", 6, {}},
        {"movea_l_immediate", 6, {}},
        {"lea_displacement", 7, {}},
        {"lea_pc_displacement", 7, {}},
        {"lea_brief_scaled_index", 9, {}},
    };
    expect(cases);
}

TEST_F(Cycles, MovesToAndFromMemory) {
    const std::vector<CycleCase> cases = {
        {"move_l_to_postincrement", 4, {}},
        {"move_w_to_postincrement", 4, {}},
        {"move_w_to_indirect", 4, {}},
        {"move_l_to_indirect", 4, {}},
        {"move_l_to_displacement", 5, {}},
        {"move_w_to_displacement", 5, {}},
        {"move_l_address_register_to_displacement", 5, {}},
        {"move_l_to_predecrement", 5, {}},
        {"move_b_from_displacement", 7, {}},
        {"move_w_from_displacement", 7, {}},
        {"move_l_from_displacement", 7, {}},
        {"movea_l_from_postincrement", 6, {}},
        {"move_b_immediate_to_displacement", 7, {}},
        {"move_w_immediate_to_displacement", 7, {}},
        {"move_w_immediate_to_predecrement", 7, {}},
        {"move_l_immediate_to_displacement", 9, {}},
        {"move_l_immediate_to_indirect", 8, {}},
        {"move_w_displacement_to_displacement", 10, {}},
        {"move_w_brief_scaled_index_to_displacement", 12, {}},
    };
    expect(cases);
}

TEST_F(Cycles, ReadModifyWriteTestAndCompareInMemory) {
    const std::vector<CycleCase> cases = {
        {"clr_b_displacement", 9, {}},
        {"clr_w_displacement", 9, {}},
        {"clr_l_displacement", 9, {}},
        {"clr_w_absolute", 8, {}},
        {"clr_w_postincrement", 8, {}},
        {"andi_b_absolute", 8, {}},
        {"tst_b_displacement", 7, {}},
        {"tst_w_displacement", 7, {}},
        {"tst_l_displacement", 7, {}},
        {"cmpi_b_displacement", 7, {}},
        {"cmpi_w_displacement", 7, {}},
        {"cmpi_l_displacement", 7, {}},
        {"sub_l_from_displacement", 7, {}},
        {"add_l_from_displacement", 7, {}},
        {"addq_w_displacement", 9, {}},
        {"addq_b_displacement", 9, {}},
        {"subq_b_displacement", 9, {}},
        {"subq_w_displacement", 9, {}},
        {"addi_w_displacement", 9, {}},
        {"add_l_to_displacement", 9, {}},
        {"subi_l_displacement", 9, {}},
        {"btst_register_displacement", 9, {}},
        {"btst_immediate_displacement", 9, {}},
        {"bset_immediate_displacement", 9, {}},
        {"bclr_immediate_displacement", 9, {}},
        {"smi_displacement", 11, [] { set_status_register(0x2708); }},  // condition true
        {"smi_displacement", 11, {}},                                   // condition false
        {"st_displacement", 11, {}},
        {"sf_displacement", 11, {}},
    };
    expect(cases);
}

TEST_F(Cycles, ShiftsRotatesMultiplyAndDivide) {
    const std::vector<CycleCase> cases = {
        {"asr_l_1", 6, {}},
        {"asr_l_6", 6, {}},
        {"asr_l_8", 6, {}},
        {"asl_l_8", 8, {}},
        {"ror_l_3", 8 + 3, {}},
        {"muls_w_register", 27, [] { d(0) = 0x1234, d(1) = 0x5678; }},
        {"muls_w_register", 27, [] { d(0) = 0x1234, d(1) = 0xFFFF; }},  // no per-bit term on the 68020
        {"mulu_w_register", 27, [] { d(0) = 0x1234, d(1) = 0; }},
        {"mulu_w_register", 27, [] { d(0) = 0x1234, d(1) = 0xFFFF; }},
        {"muls_w_immediate", 29, [] { d(0) = 0x1234; }},
        {"muls_w_displacement", 32, {}},
        {"divu_w_register", 44, [] { d(0) = 100, d(1) = 7; }},
        {"divs_w_register", 56, [] { d(0) = 100, d(1) = 7; }},
    };
    expect(cases);
}

TEST_F(Cycles, MovemAddsFourPerRegister) {
    const std::vector<CycleCase> cases = {
        {"movem_l_pop_5", 8 + 20, {}},
        {"movem_l_pop_15", 8 + 60, {}},
        {"movem_l_pop_7", 8 + 28, {}},
        {"movem_l_pop_2", 8 + 8, {}},
        {"movem_l_push_4", 4 + 16, {}},
        {"movem_l_push_10", 4 + 40, {}},
        {"movem_l_push_15", 4 + 60, {}},
        {"movem_l_push_7", 4 + 28, {}},
        {"movem_l_push_2", 4 + 8, {}},
        {"movem_l_load_displacement_2", 13 + 8, {}},
        {"movem_l_load_displacement_3", 13 + 12, {}},
        {"movem_l_store_displacement_3", 9 + 12, {}},
    };
    expect(cases);
}

TEST_F(Cycles, PcRelativeIndexedOperands) {
    // A full-format extension word with a 16-bit base displacement costs 2 more than the brief form;
    // with a 32-bit base displacement, 6 more.
    const std::vector<CycleCase> cases = {
        {"move_b_pc_brief_to_displacement", 12, {}},
        {"add_l_pc_brief", 9, {}},
        {"move_l_pc_brief_to_indirect", 11, {}},
        {"movea_l_pc_brief", 9, {}},
        {"pea_pc_brief", 12, {}},
        {"move_l_pc_full_to_displacement", 12 + 2, {}},
        {"movea_l_pc_full", 9 + 2, {}},
        {"move_b_pc_full", 9 + 2, {}},
        {"move_w_pc_full_to_predecrement", 14, {}},
        {"move_w_pc_full", 11, {}},
        {"add_w_pc_full", 11, {}},
        {"lea_pc_full", 11, {}},
        {"move_l_pc_full_to_indirect", 13, {}},
        {"pea_pc_full", 12 + 2, {}},
        {"pea_long_constant", 12 + 6, {}},
    };
    expect(cases);
}

TEST_F(Cycles, ControlFlow) {
    const auto z_set = [] { set_status_register(0x2704); };
    const std::vector<CycleCase> cases = {
        {"jmp_indirect", 4, [this] { a(0) = label("halt"); }},
        {"jmp_absolute", 4, {}},
        {"jsr_absolute", 4, {}},
        {"jsr_pc", 5, {}},
        {"jsr_indirect", 4, [this] { a(0) = label("halt"); }},
        {"jsr_pc_index", 7, {}},
        {"bsr_s", 7, {}},
        {"bsr_w", 7, {}},
        {"bsr_l", 7, {}},
        {"bra_s", 10, {}},
        {"bra_w", 10, {}},
        {"bra_l", 10, {}},
        {"rts", 10, {}},
        {"beq_s", 6, z_set},  // taken
        {"beq_s", 4, {}},     // not taken
        {"beq_w", 6, z_set},
        {"beq_w", 6, {}},
        {"beq_l", 6, z_set},
        {"beq_l", 6, {}},
        {"dbra", 6, [] { d(1) = 1; }},   // loops
        {"dbra", 10, [] { d(1) = 0; }},  // counter expires
        {"dbeq", 6,
         [] {
             set_status_register(0x2704);
             d(1) = 0;
         }},  // condition true: no decrement
        {"reset", 518, {}},
    };
    expect(cases);
}

TEST_F(Cycles, SequencesAndLoops) {
    const auto byte_at_16 = [](uint8_t value) { return [value] { poke8(kData + 16, value); }; };
    const std::vector<CycleCase> cases = {
        {"seq_moveq_moveq_lea", 2 + 2 + 7, {}},
        {"seq_store_loop", 10 + 10 + 14, [] { d(1) = 2; }},
        {"seq_store_loop", 14, [] { d(1) = 0; }},
        {"seq_word_store_loop", 4 + 6 + 4, [] { d(1) = 0; }},
        {"seq_word_store_loop", 10 + 14, [] { d(1) = 1; }},
        {"seq_delay_loop", 2 + 6, [] { d(0) = 2; }},
        {"seq_delay_loop", 2 + 4, [] { d(0) = 1; }},
        {"seq_moveq_tst_beq", 2 + 6 + 6, {}},
        {"seq_moveq_tst_beq", 2 + 6 + 4, byte_at_16(1)},
        {"seq_ror_addi", (8 + 7) + 2, {}},
        {"seq_tst_bne_w", 13, {}},
        {"seq_tst_bne_w", 13, byte_at_16(1)},
        {"seq_tst_bne_s", 13, byte_at_16(1)},
        {"seq_tst_bne_s", 11, {}},
        {"seq_cmpi_bge_s", 13, [] { poke32(kData + 16, 0x200); }},
        {"seq_cmpi_bge_s", 11, {}},
        {"seq_subq_bra_w", 19, {}},
        {"seq_muls_asr_asr", 39, [] { d(0) = 0x1234, d(2) = 0x5678; }},
        {"seq_ror_move", 13, {}},
        {"seq_movem_jsr", 28 + 4, {}},
        {"seq_cmpa_bcc", 4 + 6, [] { a(3) = kData; }},
        {"seq_cmpa_bcc", 4 + 4, [] { a(3) = kData + 0x100; }},
        {"seq_btst_beq", 15, {}},
        {"seq_btst_beq", 13, byte_at_16(4)},
        {"seq_tst_l_bne_w", 13, {}},
        {"seq_tst_l_bne_w", 13, [] { poke32(kData + 12, 1); }},
        {"seq_tst_l_bne_s", 13, [] { poke32(kData + 12, 1); }},
        {"seq_tst_l_bne_s", 11, {}},
        {"seq_addi_cmpi_bhi_w", 10, [] { d(0) = 20; }},
        {"seq_addi_cmpi_bhi_w", 10, {}},
        {"seq_tst_w_bmi", 12, [] { poke16(kData, 0x8000); }},
        {"seq_tst_w_bmi", 10, {}},
        {"seq_movem_suba", 38, {}},
        {"seq_store_compare_loop", 14, [] { a(1) = kData + 0x100; }},
        {"seq_store_compare_loop", 12, [] { a(1) = kData; }},
        {"seq_column_loop", 8 + 4 + 18 + 8 + 4 + 22, [] { d(2) = 1, a(3) = 0xFFFFFF00; }},
        {"seq_column_loop", 10, [] { a(3) = kData; }},
        {"seq_band_fill", 17 + 17 + 21, [] { d(2) = 2, d(7) = 256; }},
        {"seq_two_row_loop", 7 * 22 + 26, [] { d(7) = 7; }},
        {"seq_clearing_loop", 15 * 17 + 21, [] { d(7) = 15; }},
        {"seq_record_step_loop", 7 * 13 + 17, [] { d(7) = 7; }},
        {"seq_search_loop", 10 + 13 + 10 + 17, [] { d(4) = 1; }},  // both records in use
        {"seq_search_loop", 12, [] { poke16(kData, 0x8000); }},    // the first one is free
        {"seq_runner", 13 + 16 * 19 + 17,
         [] {
             for (uint32_t record = 0; record < 16; ++record) poke16(kData - 12220 + 64 * record, 0x8000);
         }},
    };
    expect(cases);
}

TEST_F(Cycles, RotatesCostOnePerPositionShiftsNothing) {
    const struct {
        const char* label;
        bool per_position;
    } kinds[] = {
        {"rotate_by_register", true},
        {"rotate_left_by_register", true},
        {"rotate_extend_by_register", true},
        {"shift_by_register", false},
        {"arithmetic_shift_by_register", false},
    };
    for (const auto& kind : kinds) {
        const int base = cycles_of(kind.label, [] { d(1) = 0; });
        for (uint32_t count : {1u, 5u, 31u, 63u, 64u + 5u}) {
            const int extra = kind.per_position ? static_cast<int>(count & 63) : 0;
            EXPECT_EQ(cycles_of(kind.label, [count] { d(1) = count; }), base + extra)
                << kind.label << " by " << count;
        }
    }
    EXPECT_EQ(cycles_of("rotate_8") - cycles_of("rotate_1"), 7);
    EXPECT_EQ(cycles_of("rotate_extend_8") - cycles_of("rotate_extend_1"), 7);
}

TEST_F(Cycles, FullExtensionWordsAddTheirTableValue) {
    const int brief = cycles_of("lea_brief");
    const struct {
        const char* label;
        int extra;
    } cases[] = {
        {"lea_full_no_displacement", 0},
        {"lea_full_word", 2},
        {"lea_full_long", 6},
        {"lea_indirect", 5},
        {"lea_indirect_word_outer", 7},
        {"lea_indirect_long_outer", 7},
        {"lea_word_indirect", 7},
        {"lea_word_indirect_word_outer", 9},
        {"lea_word_indirect_long_outer", 9},
        {"lea_long_indirect", 11},
        {"lea_long_indirect_word_outer", 13},
        {"lea_long_indirect_long_outer", 13},
        {"lea_postindexed", 5},
        {"lea_postindexed_word_outer", 7},
        {"lea_postindexed_long_outer", 7},
    };
    for (const auto& c : cases) EXPECT_EQ(cycles_of(c.label), brief + c.extra) << c.label;
}

TEST_F(Cycles, CasCostsThreeMoreWhenItWrites) {
    const int written = cycles_of("cas_long", [] { d(1) = 0; });  // matches the zero at (a0)
    const int not_written = cycles_of("cas_long", [] { d(1) = 1; });
    EXPECT_EQ(written - not_written, 3);
}

TEST_F(Cycles, AutovectoredInterruptsCostThirty) {
    for (int level = 1; level <= 7; ++level)
        EXPECT_EQ(m68ki_cpu.cyc_exception[24 + level], 30) << "level " << level;
}

}  // namespace
}  // namespace m68ktest
