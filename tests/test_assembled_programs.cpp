#include <gtest/gtest.h>

#include "test_binaries.h"

using testsupport::load_test_binary;

// Encodings from the 68000 / 68020 programmer's reference.
TEST(AssembledPrograms, SixtyEightThousandEncodingsAndLinkOrigin) {
    const std::vector<uint8_t> expected = {
        0x70, 0x01,                          // moveq #1,d0
        0x22, 0x3C, 0x12, 0x34, 0x56, 0x78,  // move.l #$12345678,d1
        0xD2, 0x40,                          // add.w d0,d1
        0x60, 0x02,                          // bra.s done (skips the nop)
        0x4E, 0x71,                          // nop
        0x41, 0xF9, 0x00, 0x00, 0x00, 0x00,  // lea start.l,a0 (start = 0)
        0x4E, 0x75,                          // rts
    };
    EXPECT_EQ(load_test_binary("encoding_check_000"), expected);
}

TEST(AssembledPrograms, SixtyEightTwentyEncodingsAndNonZeroOrigin) {
    const std::vector<uint8_t> expected = {
        0x49, 0xC0,                          // extb.l d0
        0x4C, 0x01, 0x28, 0x00,              // muls.l d1,d2 (32-bit result: Dh field unused)
        0x26, 0x30, 0x1C, 0x04,              // move.l (4,a0,d1.l*4),d3 (brief extension word)
        0xE9, 0xC4, 0x52, 0x10,              // bfextu d4{8:16},d5
        0x4E, 0xF9, 0x00, 0x00, 0x10, 0x00,  // jmp start.l (start = $1000)
    };
    EXPECT_EQ(load_test_binary("encoding_check_020"), expected);
}
