/*
 * Checks the small helpers in util/text_format. format acts like printf but keeps at most 2047
 * bytes and ends at an embedded NUL, clamp compares against lo before hi, and ease_out_cubic holds
 * its ends at 0 and 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/text_format.h"

TEST(TextFormat, FormatsLikePrintfAndCutsLongTextAt2047Bytes) {
    EXPECT_EQ(qv::format("%s-%04d %.2f", "slot", 7, 1.5), "slot-0007 1.50");
    const std::string long_text(5000, 'x');
    EXPECT_EQ(qv::format("%s", long_text.c_str()), long_text.substr(0, 2047));
    EXPECT_EQ(qv::format("ab%cde", 0), "ab");  // ends at the first NUL
}

TEST(TextFormat, ClampTestsTheLowerBoundFirst) {
    const struct {
        double x, lo, hi, expected;
    } cases[] = {{5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {5, 10, 0, 10}, {0.05, 0.05, 0.9, 0.05}};
    for (const auto& c : cases)
        EXPECT_EQ(qv::clamp(c.x, c.lo, c.hi), c.expected) << c.x << " " << c.lo << " " << c.hi;
}

TEST(TextFormat, EaseOutCubic) {
    EXPECT_DOUBLE_EQ(qv::ease_out_cubic(0.5), 0.875);
    EXPECT_EQ(qv::ease_out_cubic(-1), 0);
    EXPECT_EQ(qv::ease_out_cubic(2), 1);
    EXPECT_EQ(qv::ease_out_cubic(0), 0);
    EXPECT_EQ(qv::ease_out_cubic(1), 1);
}
