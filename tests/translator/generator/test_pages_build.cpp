// The pages that rc_add_pages generated at build time from count_down.s are linked in place of the
// empty table, declare the program they were made from, can be switched off and on, and run the
// program to the same end as the interpreter alone.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "machine/machine_reset.h"
#include "rom_images.h"
#include "runtime/rc_runtime.h"
#include "runtime/runtime_init.h"
#include "sound/sound_board.h"
#include "test_binaries.h"
#include "timing/frame_timing.h"

uint32_t rc_page_000000(uint32_t pc);
uint32_t rc_page_002000(uint32_t pc);

namespace {

std::vector<uint8_t> program_image() {
    std::vector<uint8_t> rom = testsupport::load_test_binary("count_down");
    rom.resize(PROGRAM_ROM_SIZE);
    return rom;
}

TEST(PagesBuild, TheTableHoldsThePagesOfTheManifest) {
    EXPECT_EQ(rc_page_table[0], &rc_page_000000);
    EXPECT_EQ(rc_page_table[1], &rc_page_002000);
    for (int i = 2; i < RC_PAGE_COUNT; i++) EXPECT_EQ(rc_page_table[i], nullptr) << i;
}

TEST(PagesBuild, TheTableNamesTheProgramItWasMadeFrom) {
    const std::vector<uint8_t> rom = program_image();
    EXPECT_EQ(rc_pages_program_crc32, uint32_t(crc32_z(crc32_z(0, nullptr, 0), rom.data(), rom.size())));
}

TEST(PagesBuild, TheRunLoopsTableIsSwitchedOffAndOn) {
    rc_use_translated_pages(false);
    EXPECT_FALSE(rc_translated_pages_in_use());
    EXPECT_EQ(rc_active_page_table[0], nullptr);
    rc_use_translated_pages(true);
    EXPECT_TRUE(rc_translated_pages_in_use());
    EXPECT_EQ(rc_active_page_table[0], &rc_page_000000);
}

struct RunResult {
    m68ki_cpu_core cpu;
    int64_t cycles;
    std::vector<uint8_t> ram;
};

RunResult run_two_frames(bool pages) {
    runtime_init();
    const std::vector<uint8_t> rom = program_image();
    std::memcpy(program_rom, rom.data(), rom.size());
    sound_init(sound_rom, SOUND_ROM_SIZE, sample_rom, SAMPLE_ROM_SIZE);
    machine_reset();
    rc_use_translated_pages(pages);
    run_video_frame();
    run_video_frame();
    rc_use_translated_pages(true);
    return {m68ki_cpu, rc_cycles, std::vector<uint8_t>(main_ram, main_ram + MAIN_RAM_SIZE)};
}

TEST(PagesBuild, TheProgramEndsTheSameWithPagesAndWithout) {
    const RunResult interpreted = run_two_frames(false);
    const RunResult translated = run_two_frames(true);
    EXPECT_EQ(std::memcmp(interpreted.cpu.dar, translated.cpu.dar, sizeof interpreted.cpu.dar), 0);
    EXPECT_EQ(interpreted.cpu.pc, translated.cpu.pc);
    EXPECT_EQ(interpreted.cycles, translated.cycles);
    EXPECT_EQ(interpreted.ram, translated.ram);
    EXPECT_EQ(interpreted.cpu.dar[0], 300u);  // add_three ran for every count from 99 down to 0
}

}  // namespace
