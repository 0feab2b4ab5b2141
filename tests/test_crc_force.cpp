#include <gtest/gtest.h>

#include <zlib.h>

#include <random>

#include "crc_force.h"

using testsupport::crc32_of;
using testsupport::force_crc32;

TEST(CrcForce, KnownValue) {
    const std::string text = "123456789";
    EXPECT_EQ(crc32_of(std::vector<uint8_t>(text.begin(), text.end())), 0xCBF43926u);
}

TEST(CrcForce, ReachesEveryTargetAndTouchesOnlyTheWindow) {
    std::mt19937 rng(7);
    struct Case {
        size_t size;
        size_t offset;
        uint32_t target;
    };
    const Case cases[] = {
        {4, 0, 0x00000000},       // the window is the whole image
        {16, 0, 0xFFFFFFFF},      // window at the start
        {16, 12, 0xDEADBEEF},     // window at the end
        {1000, 333, 0x12345678},  // odd offset in the middle
        {1 << 20, 0x400, 0xCBF43926},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> image(c.size);
        for (auto& b : image) b = static_cast<uint8_t>(rng());
        const std::vector<uint8_t> before = image;
        ASSERT_TRUE(force_crc32(image, c.offset, c.target)) << c.size;
        EXPECT_EQ(crc32_of(image), c.target) << c.size << " @" << c.offset;
        for (size_t i = 0; i < image.size(); ++i)
            if (i < c.offset || i >= c.offset + 4) {
                ASSERT_EQ(image[i], before[i]) << "byte " << i;
            }
    }
}

TEST(CrcForce, WindowOutsideTheImageIsRefused) {
    std::vector<uint8_t> image(10, 0xAA);
    const std::vector<uint8_t> before = image;
    EXPECT_FALSE(force_crc32(image, 7, 0));
    EXPECT_FALSE(force_crc32(image, 11, 0));
    std::vector<uint8_t> empty;
    EXPECT_FALSE(force_crc32(empty, 0, 0));
    EXPECT_EQ(image, before);
}
