// "brakmor.nv": 128 bytes, the 64 words high byte first.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "eeprom/eeprom.h"
#include "eeprom/eeprom_file.h"
#include "scratch_dir.h"

using testsupport::ScratchDir;

namespace {

void set_words(uint16_t value) { std::fill(std::begin(eeprom_words), std::end(eeprom_words), value); }
bool all_words(uint16_t value) {
    return std::all_of(std::begin(eeprom_words), std::end(eeprom_words),
                       [=](uint16_t w) { return w == value; });
}

}  // namespace

TEST(EepromFile, LoadsOnlyAFullFileAndReadsItsFirst128Bytes) {
    const struct {
        const char* what;
        int size;
        bool loads;
    } cases[] = {
        {"missing", -1, false},   {"empty", 0, false},      {"127 bytes", 127, false},
        {"128 bytes", 128, true}, {"129 bytes", 129, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        const std::filesystem::path path = dir / EEPROM_FILE_NAME;
        if (c.size >= 0) {
            std::ofstream out(path, std::ios::binary);
            for (int i = 0; i < c.size; ++i) out.put(static_cast<char>(i));
        }
        set_words(0x5555);
        eeprom_load(path.c_str());
        if (c.loads) {
            EXPECT_EQ(eeprom_words[0], 0x0001);  // bytes 0 and 1, high byte first
            EXPECT_EQ(eeprom_words[1], 0x0203);
            EXPECT_EQ(eeprom_words[63], 0x7E7F);  // byte 128 of the longer file is not used
        } else {
            EXPECT_TRUE(all_words(0x5555));
        }
    }
}

TEST(EepromFile, SavesBigEndianWordsInPlace) {
    ScratchDir dir;
    const std::filesystem::path path = dir / EEPROM_FILE_NAME;
    std::ofstream(path, std::ios::binary) << std::string(300, 'x');  // an older, longer file
    for (int i = 0; i < EEPROM_WORD_COUNT; ++i) eeprom_words[i] = static_cast<uint16_t>(0xA500 + i);
    eeprom_save(path.c_str());

    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(bytes.size(), 128u);
    EXPECT_EQ(bytes[0], 0xA5);
    EXPECT_EQ(bytes[1], 0x00);
    EXPECT_EQ(bytes[126], 0xA5);
    EXPECT_EQ(bytes[127], 63);

    set_words(0);
    eeprom_load(path.c_str());
    EXPECT_EQ(eeprom_words[0], 0xA500);
    EXPECT_EQ(eeprom_words[63], 0xA53F);
}

TEST(EepromFile, SaveIntoAMissingFolderDoesNothing) {
    ScratchDir dir;
    const std::filesystem::path path = dir / "absent" / EEPROM_FILE_NAME;
    eeprom_save(path.c_str());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(EepromFile, SomethingOtherThanAFileIsLeftAlone) {
    // A pipe would block the open (nothing writes or reads its other end); a folder holds no words.
    ScratchDir dir;
    const std::filesystem::path pipe = dir / "pipe.nv";
    const std::filesystem::path folder = dir / "folder.nv";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directory(folder);
    for (const std::filesystem::path& path : {pipe, folder}) {
        SCOPED_TRACE(path.filename().string());
        set_words(0x5555);
        eeprom_load(path.c_str());
        EXPECT_TRUE(all_words(0x5555));
        eeprom_save(path.c_str());
    }
    EXPECT_EQ(std::filesystem::status(pipe).type(), std::filesystem::file_type::fifo);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}
