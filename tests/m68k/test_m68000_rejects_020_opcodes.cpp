// On the 68000 model every instruction the 68010 and 68020 added is an illegal instruction: vector 4
// with the 68000's six-byte frame (status register, then the address of the instruction).

#include "cpu_fixture.h"

namespace m68ktest {
namespace {

class M68000Rejects : public CpuTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override { start("m68020_only", M68K_CPU_TYPE_68000); }
};

TEST_P(M68000Rejects, TakesTheIllegalInstructionException) {
    const uint32_t instruction = label(GetParam());
    run_until_done(instruction, 1);
    EXPECT_EQ(pc(), stub(4));
    EXPECT_EQ(a(7), kInterruptStack - 6);
    EXPECT_EQ(peek16(a(7)), 0x2700);
    EXPECT_EQ(peek32(a(7) + 2), instruction);
}

INSTANTIATE_TEST_SUITE_P(Instructions, M68000Rejects,
                         ::testing::Values("bfextu", "bfins", "cas", "cas_word", "cas2", "cmp2", "chk2",
                                           "chk_long", "mulu_long", "divs_long", "pack", "unpk", "extb",
                                           "link_long", "rtd", "trapt", "trapeq_word", "moves", "bkpt",
                                           "movec"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
}  // namespace m68ktest
