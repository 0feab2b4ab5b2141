// How the checked images become the board's memories, and that a failed load touches none of them.
#include <gtest/gtest.h>

#include <cstring>

#include "eeprom/eeprom.h"
#include "rom_images.h"
#include "romset/gfx_unpack.h"
#include "romset/romset.h"
#include "romset_writer.h"
#include "scratch_dir.h"

using namespace testsupport;

namespace {

using Bytes = std::vector<uint8_t>;

// Two tiles with hand-placed bytes: tile 0 row 0 (all sixteen pixels) and tile 1 row 15 (its last
// pixels, to show the 128-, 64-, 8- and 4-byte strides).
struct GfxPattern {
    Bytes pixels = Bytes(2 * 128);
    Bytes planes = Bytes(2 * 64);
    GfxPattern(std::initializer_list<uint8_t> row0_planes, uint8_t tile1_plane126, uint8_t tile1_plane127) {
        const uint8_t row0[8] = {0x21, 0x43, 0x65, 0x87, 0xA9, 0xCB, 0xED, 0x0F};  // nibbles 1, 2, ... 15, 0
        std::memcpy(pixels.data(), row0, 8);
        std::copy(row0_planes.begin(), row0_planes.end(), planes.begin());
        pixels[128 + 8 * 15 + 7] = 0x5A;  // tile 1 row 15: pixel 14 = 0xA, pixel 15 = 0x5
        planes[64 + 4 * 15 + 2] = tile1_plane126;
        planes[64 + 4 * 15 + 3] = tile1_plane127;
    }
    Bytes unpack(GfxPlaneLayout layout) const {
        Bytes out(2 * 256, 0xEE);
        unpack_gfx(pixels.data(), planes.data(), 2, layout, out.data());
        return out;
    }
};

Bytes expected_gfx(std::initializer_list<uint8_t> tile0_row0,
                   std::initializer_list<std::pair<size_t, uint8_t>> others) {
    Bytes out(2 * 256, 0);
    std::copy(tile0_row0.begin(), tile0_row0.end(), out.begin());
    for (const auto& [at, value] : others) out[at] = value;
    return out;
}

}  // namespace

TEST(GfxUnpack, SpriteLayoutTakesTwoPlaneBitsPerPixelFromOneByte) {
    // Plane bytes 0xE4 = 11 10 01 00 and 0x1B = 00 01 10 11, two bits a pixel from the low end.
    const GfxPattern pattern({0xE4, 0x1B, 0x00, 0xFF}, 0x40, 0x80);
    // Tile 1 row 15: 0x40 gives pixel 11 plane 1 (its nibble 0), 0x80 gives pixel 15 plane 2.
    EXPECT_EQ(pattern.unpack(GfxPlaneLayout::Sprite),
              expected_gfx({0x01, 0x12, 0x23, 0x34, 0x35, 0x26, 0x17, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x3D,
                            0x3E, 0x3F, 0x30},
                           {{256 + 240 + 11, 0x10}, {256 + 240 + 14, 0x0A}, {256 + 240 + 15, 0x25}}));
}

TEST(GfxUnpack, TileLayoutTakesPlaneBitsFromTwoBytes) {
    // Pixels 0-7: bit k of 0xAA is plane bit 0, bit k of 0xCC plane bit 1; pixels 8-15 from 0x0F, 0xF0.
    const GfxPattern pattern({0xAA, 0xCC, 0x0F, 0xF0}, 0x40, 0x80);
    // Tile 1 row 15: pixel 14 gets plane bit 0 from 0x40, pixel 15 plane bit 1 from 0x80.
    EXPECT_EQ(pattern.unpack(GfxPlaneLayout::Tile),
              expected_gfx({0x01, 0x12, 0x23, 0x34, 0x05, 0x16, 0x27, 0x38, 0x19, 0x1A, 0x1B, 0x1C, 0x2D,
                            0x2E, 0x2F, 0x20},
                           {{256 + 240 + 14, 0x1A}, {256 + 240 + 15, 0x25}}));
}

TEST(RomsetFingerprint, HashesTheCrcColumn) {
    const struct {
        std::vector<uint32_t> crcs;
        uint32_t expected;
    } cases[] = {
        {{}, 0},
        {{1}, 0x01000193},           // 1 x 16777619
        {{1, 1}, 0x250278D6},        // (0x01000193 ^ 1) x 0x01000193 mod 2^32
        {{0x80000000}, 0x80000000},  // 2^31 times an odd number
    };
    for (const auto& c : cases) {
        std::vector<RomRow> rows;
        for (uint32_t crc : c.crcs) rows.push_back({"x", 1, crc});
        EXPECT_EQ(romset_fingerprint_of(rows.data(), rows.size()), c.expected);
    }
}

TEST(RomsetImages, LoadAssemblesEveryBoardMemory) {
    RomsetContent content;
    for (int i = 0; i < 64; ++i) content.main_program.push_back(static_cast<uint8_t>(0x80 + i));
    for (int i = 0; i < 32; ++i) content.sound_program.push_back(static_cast<uint8_t>(0x40 + i));
    content.samples.assign(SAMPLE_ROW_SIZE + 3, 0);
    content.samples[0] = 0x7F;
    content.samples[1] = 0x81;
    content.samples[SAMPLE_ROW_SIZE] = 0x12;  // first byte of the second sample ROM
    content.samples[SAMPLE_ROW_SIZE + 2] = 0x34;
    auto& gfx = content.graphics;    // rows 4-9
    gfx[0] = {0x21, 0, 0, 0, 0x0B};  // sprite even bytes
    gfx[1] = {0x43};                 // sprite odd bytes
    gfx[1].resize(0x41);
    gfx[1][0x40] = 0x97;                // pixel byte 0x81: tile 1, row 0, pixels 2 and 3
    gfx[2] = {0xE4};                    // sprite planes
    gfx[3] = {0x21, 0x43, 0xA9, 0xCB};  // tile even words
    gfx[4] = {0x65, 0x87};              // tile odd words
    gfx[5] = {0xAA, 0xCC};              // tile planes
    const std::vector<Bytes> images = make_rom_images(content);
    ASSERT_EQ(images.size(), ROM_ROW_COUNT);
    // The fixture spreads the programs as the board's ROMs hold them.
    EXPECT_EQ(images[1][0], 0x81);
    EXPECT_EQ(images[0][1], 0x84);
    EXPECT_EQ(images[11][0], 0x41);
    EXPECT_EQ(images[10][1], 0x42);

    ScratchDir dir;
    ASSERT_TRUE(write_romset_zip(dir / "set.zip", romset_members(images)));
    std::memset(program_rom, 0xAA, sizeof program_rom);
    std::memset(sample_rom, 0xAA, sizeof sample_rom);
    std::fill(std::begin(eeprom_words), std::end(eeprom_words), 0x1234);
    ASSERT_EQ(load_romset((dir / "set.zip").c_str()), 1) << romset_error;
    EXPECT_STREQ(romset_error, "");
    EXPECT_EQ(romset_fingerprint, romset_fingerprint_of(rom_table, ROM_ROW_COUNT));

    EXPECT_TRUE(std::equal(content.main_program.begin(), content.main_program.end(), program_rom));
    EXPECT_EQ(program_rom[64], 0);
    EXPECT_TRUE(std::all_of(program_rom + 0x100000, std::end(program_rom), [](uint8_t b) { return b == 0; }));

    const uint8_t sprite_expected[4] = {0x01, 0x12, 0x23, 0x34};
    EXPECT_EQ(0, std::memcmp(sprite_gfx, sprite_expected, 4));
    EXPECT_EQ(sprite_gfx[16], 0x0B);       // tile 0, row 1, pixel 0
    EXPECT_EQ(sprite_gfx[256 + 2], 0x07);  // tile 1, row 0, pixels 2 and 3
    EXPECT_EQ(sprite_gfx[256 + 3], 0x09);
    const uint8_t tile_expected[13] = {0x01, 0x12, 0x23, 0x34, 0x05, 0x16, 0x27,
                                       0x38, 0x09, 0x0A, 0x0B, 0x0C, 0x00};
    EXPECT_EQ(0, std::memcmp(tile_gfx, tile_expected, 13));

    EXPECT_TRUE(std::equal(content.sound_program.begin(), content.sound_program.end(), sound_rom));

    // Each sample byte is the high byte of a big-endian word; the second ROM starts at 0x400000.
    const std::pair<size_t, uint8_t> samples[] = {{0, 0x7F},     {1, 0},           {2, 0x81},
                                                  {3, 0},        {4, 0},           {0x400000, 0x12},
                                                  {0x400001, 0}, {0x400004, 0x34}, {0x7FFFFF, 0}};
    for (const auto& [at, value] : samples) EXPECT_EQ(sample_rom[at], value) << "sample_rom[" << at << "]";
    EXPECT_EQ(sample_rom[0x3FFFFF], 0);

    EXPECT_TRUE(std::all_of(std::begin(eeprom_words), std::end(eeprom_words),
                            [](uint16_t w) { return w == 0xFFFF; }));
}

TEST(RomsetImages, FailedLoadLeavesTheRunningSetUntouched) {
    ScratchDir dir;
    RomsetContent content;
    content.main_program = {0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00};
    ASSERT_TRUE(write_romset_folder(dir / "good", romset_members(make_rom_images(content))));
    ASSERT_EQ(load_romset((dir / "good").c_str()), 1) << romset_error;
    const uint32_t images_before = board_images_crc32();
    romset_fingerprint = 0x5EED5EED;
    std::fill(std::begin(eeprom_words), std::end(eeprom_words), 0x0BAD);

    // Every failure comes at the last row, after the other thirteen have been read.
    std::vector<RomMember> bad_checksum = romset_members(blank_rom_images());
    bad_checksum.back().data[0] ^= 1;
    std::vector<RomMember> missing = romset_members(blank_rom_images());
    missing.pop_back();
    ASSERT_TRUE(write_romset_folder(dir / "bad-folder", bad_checksum));
    ASSERT_TRUE(write_romset_zip(dir / "bad.zip", bad_checksum));
    ASSERT_TRUE(write_romset_zip(dir / "missing.zip", missing));
    for (const char* name : {"bad-folder", "bad.zip", "missing.zip"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(load_romset((dir / name).c_str()), 0);
        EXPECT_STRNE(romset_error, "");
        EXPECT_EQ(board_images_crc32(), images_before);
        EXPECT_EQ(romset_fingerprint, 0x5EED5EEDu);
        EXPECT_TRUE(std::all_of(std::begin(eeprom_words), std::end(eeprom_words),
                                [](uint16_t w) { return w == 0x0BAD; }));
    }
}
