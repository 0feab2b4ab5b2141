// The program image rcgen makes pages from: a raw image, or a romset read with the player's loader,
// which refuses a set that does not match its table.
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>

#include "program_image.h"
#include "romset_writer.h"
#include "scratch_dir.h"

namespace {

// Writes the bytes exactly as given, with no check that the write succeeded.
void write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A raw image shorter than ROM_SIZE is padded with zeros. Words read big-endian, so bytes 12 34
// give 0x1234, and the CRC-32 covers the whole padded image, not just the three bytes written. A
// file one byte over ROM_SIZE, or a missing file, is refused.
TEST(ProgramImage, ARawImageLoadsAtAddressZeroAndTheRestReadsZero) {
    testsupport::ScratchDir dir;
    write_file(dir / "p.bin", {0x12, 0x34, 0x56});
    rcgen::ProgramImage image;
    std::string error;
    ASSERT_TRUE(rcgen::load_program_file((dir / "p.bin").string(), image, error)) << error;
    ASSERT_EQ(image.bytes.size(), rcgen::ROM_SIZE);
    EXPECT_EQ(image.word(0), 0x1234);
    EXPECT_EQ(image.byte(2), 0x56);
    EXPECT_EQ(image.byte(3), 0);
    EXPECT_EQ(image.crc32, uint32_t(crc32_z(crc32_z(0, nullptr, 0), image.bytes.data(), image.bytes.size())));

    write_file(dir / "big.bin", std::vector<uint8_t>(rcgen::ROM_SIZE + 1));
    EXPECT_FALSE(rcgen::load_program_file((dir / "big.bin").string(), image, error));
    EXPECT_NE(error.find("at most 2 MB"), std::string::npos);
    EXPECT_FALSE(rcgen::load_program_file((dir / "missing.bin").string(), image, error));
}

// The romset's program bytes also read big-endian: 4E 71 4E 75 gives 0x4E714E75. Flipping one bit
// of members[2] makes the loader refuse the set with a bad-checksum message.
TEST(ProgramImage, ARomsetIsReadWithThePlayersLoader) {
    testsupport::RomsetContent content;
    content.main_program = {0x4E, 0x71, 0x4E, 0x75, 0x12, 0x34};
    std::vector<testsupport::RomMember> members =
        testsupport::romset_members(testsupport::make_rom_images(content));
    testsupport::ScratchDir dir;
    ASSERT_TRUE(testsupport::write_romset_folder(dir.path(), members));
    rcgen::ProgramImage image;
    std::string error;
    ASSERT_TRUE(rcgen::load_program_romset(dir.path().string(), image, error)) << error;
    EXPECT_EQ(image.dword(0), 0x4E714E75u);
    EXPECT_EQ(image.word(4), 0x1234);

    members[2].data[100] ^= 1;  // a program ROM that is not the table's
    testsupport::ScratchDir damaged;
    ASSERT_TRUE(testsupport::write_romset_folder(damaged.path(), members));
    EXPECT_FALSE(rcgen::load_program_romset(damaged.path().string(), image, error));
    EXPECT_NE(error.find("has a bad checksum."), std::string::npos) << error;
}

}  // namespace
