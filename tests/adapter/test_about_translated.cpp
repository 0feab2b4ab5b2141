// The About rows of a build whose page table holds translated code.
#include <gtest/gtest.h>

#include "adapter/brakmor_adapter.h"
#include "romset_writer.h"
#include "runtime/page_table.h"
#include "scratch_dir.h"

namespace {

TEST(AboutRowsWithTranslatedCode, SayNativeCodeAndGiveBothCounts) {
    rc_use_translated_pages(true);
    BrakmorAdapter adapter;
    std::vector<qv::InfoRow> rows;
    adapter.system_info(rows);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[1].label, "Program code");
    EXPECT_EQ(rows[1].value, "Motorola 68EC020 statically recompiled to native code");
    EXPECT_EQ(rows[2].label, "Translation");
    EXPECT_EQ(rows[2].value, "30064 instructions native, 621 via interpreter");
}

// The pages of this build were made from another program ROM than the test set's: loading the set
// turns them off, and the rows say that the interpreter runs the game.
TEST(AboutRowsWithTranslatedCode, SayTheInterpreterRunsAProgramThePagesWereNotMadeFrom) {
    rc_use_translated_pages(true);
    testsupport::ScratchDir folder;
    ASSERT_TRUE(testsupport::write_romset_folder(
        folder.path(), testsupport::romset_members(testsupport::blank_rom_images())));
    BrakmorAdapter adapter;
    std::string error;
    ASSERT_TRUE(adapter.load_content(folder.path().string(), error)) << error;
    EXPECT_FALSE(rc_translated_pages_in_use());
    std::vector<qv::InfoRow> rows;
    adapter.system_info(rows);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(
        rows[1].value,
        "Motorola 68EC020 run by the built-in 680x0 interpreter (this build's translated code was made from "
        "another program ROM)");
    EXPECT_EQ(rows[2].value,
              "30064 instructions native, 621 via interpreter (not used with this program ROM)");
}

}  // namespace
