// Where the loader looks for each image, and the one message it gives for each kind of problem.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>

#include "romset/romset.h"
#include "romset_writer.h"
#include "scratch_dir.h"

using namespace testsupport;

namespace {

std::string name_of(size_t row) { return rom_table[row].name; }

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

const std::string OLDER_RELEASE_MESSAGE =
    "This archive is Brakmor Ver 2.0O (MAME 'brakmoro'), which has different program code. "
    "This release supports the MAME 'brakmor' set (Ver 2.3O 1994/01/20) only.";

std::string missing_rom(size_t row) {
    return "Missing ROM " + name_of(row) + ". This is not a complete MAME 'brakmor' set.";
}

// The message of a load, or "loaded".
std::string load(const std::filesystem::path& path) {
    return load_romset(path.c_str()) ? "loaded" : romset_error;
}

struct SetCase {
    const char* what;
    std::function<void(std::vector<RomMember>&)> change;
    std::string expected;  // the message, or "loaded"
};

// Writes each changed blank set as `file_name` and loads it.
void expect_loads(
    const std::vector<SetCase>& cases, const char* file_name,
    const std::function<bool(const std::filesystem::path&, const std::vector<RomMember>&)>& write) {
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        std::vector<RomMember> members = romset_members(blank_rom_images());
        c.change(members);
        ASSERT_TRUE(write(dir / file_name, members));
        EXPECT_EQ(load(dir / file_name), c.expected);
    }
}

void rename_all(std::vector<RomMember>& members) {
    for (size_t i = 0; i < members.size(); ++i) members[i].name = "renamed-" + std::to_string(i) + ".rom";
}

}  // namespace

TEST(RomsetZip, MatchesMembersAndNamesTheProblem) {
    const std::vector<SetCase> cases = {
        {"complete set", [](auto&) {}, "loaded"},
        {"every member renamed, in reverse order: found by CRC-32 and size",
         [](auto& m) {
             rename_all(m);
             std::reverse(m.begin(), m.end());
         },
         "loaded"},
        {"a same-named decoy before the renamed real image: content matches first",
         [](auto& m) {
             m[0].name = "elsewhere.bin";
             m.insert(m.begin(), {name_of(0), std::vector<uint8_t>(PROGRAM_ROW_SIZE, 0x55)});
         },
         "loaded"},
        {"an older-release member beside a complete set",
         [](auto& m) {
             m.push_back({"old.bin", older_release_program_rom()});
         },
         "loaded"},
        {"member missing", [](auto& m) { m.erase(m.begin() + 5); }, missing_rom(5)},
        {"member renamed and changed",
         [](auto& m) {
             m[13].name = "other.bin";
             m[13].data[0] ^= 1;
         },
         missing_rom(13)},
        {"program ROM of the older release",
         [](auto& m) {
             m[0] = {"old-main0.bin", older_release_program_rom()};
         },
         OLDER_RELEASE_MESSAGE},
        {"older release recognised when a later row is missing",
         [](auto& m) {
             m.pop_back();
             m.push_back({"old.bin", older_release_program_rom()});
         },
         OLDER_RELEASE_MESSAGE},
        {"changed member in upper case inside a folder: found by name",
         [](auto& m) {
             m[2].name = "Set/" + upper(name_of(2));
             m[2].data[100] ^= 0x80;
         },
         name_of(2) + " has a bad checksum (corrupt or a different revision)."},
        {"short member in nested folders",
         [](auto& m) {
             m[9].name = "a/b/" + name_of(9);
             m[9].data.pop_back();
         },
         name_of(9) + " has the wrong size (bad dump or a different version)."},
        {"member one byte long", [](auto& m) { m[3].data.push_back(0); },
         name_of(3) + " has the wrong size (bad dump or a different version)."},
        {"empty member", [](auto& m) { m[12].data.clear(); },
         name_of(12) + " has the wrong size (bad dump or a different version)."},
    };
    expect_loads(cases, "brakmor.zip",
                 [](const auto& path, const auto& members) { return write_romset_zip(path, members); });
}

TEST(RomsetFolder, ReadsEachFileByNameAndNamesTheProblem) {
    const std::vector<SetCase> cases = {
        {"complete set", [](auto&) {}, "loaded"},
        {"a longer file whose first bytes are the image",
         [](auto& m) { m[2].data.resize(m[2].data.size() + 100, 0xEE); }, "loaded"},
        {"file missing", [](auto& m) { m.erase(m.begin() + 7); },
         "Missing file " + name_of(7) + " in the folder."},
        {"files only in a sub-folder",
         [](auto& m) {
             for (auto& member : m) member.name = "sub/" + member.name;
         },
         "Missing file " + name_of(0) + " in the folder."},
        {"file one byte short", [](auto& m) { m[3].data.pop_back(); }, name_of(3) + " has the wrong size."},
        {"empty file", [](auto& m) { m[0].data.clear(); }, name_of(0) + " has the wrong size."},
        {"file changed", [](auto& m) { m[9].data[7] ^= 4; }, name_of(9) + " has a bad checksum."},
        {"a folder where a file should be", [](auto& m) { m[4].name += "/inside.bin"; },
         "Missing file " + name_of(4) + " in the folder."},
    };
    expect_loads(cases, "set", write_romset_folder);
}

TEST(RomsetFolder, PipeInPlaceOfAFileIsMissingAndDoesNotBlock) {
    ScratchDir dir;
    std::vector<RomMember> members = romset_members(blank_rom_images());
    members.erase(members.begin() + 1);
    ASSERT_TRUE(write_romset_folder(dir.path(), members));
    ASSERT_EQ(mkfifo((dir / name_of(1)).c_str(), 0600), 0);
    EXPECT_EQ(load(dir.path()), "Missing file " + name_of(1) + " in the folder.");
}

TEST(RomsetPath, OnlyThreeSpellingsOfZipNameAnArchive) {
    ScratchDir dir;
    const std::vector<RomMember> members = romset_members(blank_rom_images());
    struct Case {
        const char* file;
        std::string expected;
    };
    const Case cases[] = {
        {"set.zip", "loaded"},
        {"set.ZIP", "loaded"},
        {"set.Zip", "loaded"},
        {"set.zIp", "Missing file " + name_of(0) + " in the folder."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(write_romset_zip(dir / c.file, members));
        EXPECT_EQ(load(dir / c.file), c.expected);
    }
}

TEST(RomsetPath, UnopenableArchivesAndMissingFolders) {
    ScratchDir dir;
    std::ofstream(dir / "text.zip") << "This is not an archive, only text that ends with .zip in its name.\n";
    std::ofstream(dir / "empty.zip").close();
    std::filesystem::create_directory(dir / "folder.zip");
    struct Case {
        const char* path;
        std::string expected_start;
    };
    const Case cases[] = {
        {"absent.zip", "Cannot open "},
        {"text.zip", "Cannot open "},
        {"empty.zip", "Cannot open "},
        {"folder.zip", "Cannot open "},
        {"absent-folder", "Missing file " + name_of(0) + " in the folder."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string path = (dir / c.path).string();
        const std::string expected = c.expected_start == "Cannot open "
                                         ? "Cannot open " + path + " as a zip archive."
                                         : c.expected_start;
        EXPECT_EQ(load(path), expected);
    }
}

TEST(RomsetPath, LongMessageIsCutAtTheBufferWithoutSplittingACharacter) {
    std::string path = "/nonexistent/x";
    while (path.size() < 700) path += "\xC3\xA9";  // é, two bytes
    path += ".zip";
    EXPECT_EQ(load_romset(path.c_str()), 0);
    const std::string message = romset_error;
    // "Cannot open /nonexistent/x" is 26 bytes, so the 511th byte would be the first half of an é.
    EXPECT_EQ(message.size(), 510u);
    EXPECT_EQ(message.substr(0, 26), "Cannot open /nonexistent/x");
    EXPECT_EQ(message.substr(message.size() - 2), "\xC3\xA9");
}
