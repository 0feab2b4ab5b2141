// The About rows of a build whose page table holds translated code.
#include <gtest/gtest.h>

#include "adapter/brakmor_adapter.h"

namespace {

TEST(AboutRowsWithTranslatedCode, SayNativeCodeAndGiveBothCounts) {
    BrakmorAdapter adapter;
    std::vector<qv::InfoRow> rows;
    adapter.system_info(rows);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[1].label, "Program code");
    EXPECT_EQ(rows[1].value, "Motorola 68EC020 statically recompiled to native code");
    EXPECT_EQ(rows[2].label, "Translation");
    EXPECT_EQ(rows[2].value, "30064 instructions native, 621 via interpreter");
}

}  // namespace
