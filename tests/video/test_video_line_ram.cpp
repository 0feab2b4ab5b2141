// Where an item's data for a line comes from.
#include "video_fixture.h"

namespace {

using LineRamTest = VideoTest;

TEST_F(LineRamTest, EnableWordPicksTheTable) {
    const struct {
        int section, item, line;
        uint16_t enable;
        int expected;  // word index in line_ram
    } cases[] = {
        {3, 2, 5, 0x0000, 0},
        {3, 2, 5, 0x0004, (0x4000 + 0x3000 + 2 * 0x200 + 10) / 2},
        {3, 2, 5, 0x0040, (0x4000 + 0x3000 + 6 * 0x200 + 10) / 2},
        {3, 2, 5, 0x0044, (0x4000 + 0x3000 + 6 * 0x200 + 10) / 2},  // the high table wins
        {3, 2, 5, 0x00BB, 0},                                       // other items' bits only
        {0, 3, 255, 0x0008, (0x4000 + 3 * 0x200 + 510) / 2},
        {7, 0, 0, 0x0010, (0x4000 + 0x7000 + 4 * 0x200) / 2},
    };
    for (const auto& c : cases) {
        vscene::put16(line_ram, uint32_t(c.section * 0x200 + c.line * 2), c.enable);
        EXPECT_EQ(line_ram_source(c.section, c.item, c.line), c.expected)
            << c.section << "/" << c.item << " line " << c.line << " enable " << c.enable;
    }
}

}  // namespace
