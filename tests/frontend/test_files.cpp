// Reading, crash-safe writing and folder listings.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "data_folder.h"
#include "util/dir_list.h"
#include "util/files.h"

namespace {

// Gives back the file's bytes as text. The tests here show that read_file leaves its output alone
// when it fails, so a failed read reports a non-fatal failure naming the path and returns an empty
// string.
std::string read_text(const std::string& path) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(qv::read_file(path, bytes)) << path;
    return std::string(bytes.begin(), bytes.end());
}

// Keeps only each entry's name, in listing order, so that a whole listing can be checked against
// one expected vector.
std::vector<std::string> names(const std::vector<qv::DirEntry>& entries) {
    std::vector<std::string> result;
    for (const qv::DirEntry& entry : entries) result.push_back(entry.name);
    return result;
}

}  // namespace

TEST(Files, ReadFileReplacesTheOutputOnlyOnSuccess) {
    DataFolder data;
    // The output starts as {9, 9} so that the check after the two failures can tell whether a
    // failed read cleared or overwrote it.
    std::vector<uint8_t> out = {9, 9};
    EXPECT_FALSE(qv::read_file(data.path("missing"), out));
    EXPECT_FALSE(qv::read_file(data.root.path().string(), out));  // a folder
    EXPECT_EQ(out, (std::vector<uint8_t>{9, 9}));

    // The zero byte in the middle, with the explicit length 3, checks that the read is binary and
    // does not stop at a NUL.
    write_text(data.path("f"), std::string("a\0b", 3));
    ASSERT_TRUE(qv::read_file(data.path("f"), out));
    EXPECT_EQ(out, (std::vector<uint8_t>{'a', 0, 'b'}));
}

TEST(Files, ReadFileRefusesAFileLargerThanTheLimitAndAPipe) {
    DataFolder data;
    write_text(data.path("f"), std::string(100000, 'x'));
    std::vector<uint8_t> out = {1};
    // The file holds 100000 bytes, so a limit of 99999 is one byte short and fails without
    // touching the output; the limit of exactly 100000 succeeds, so the limit is inclusive.
    EXPECT_FALSE(qv::read_file(data.path("f"), out, 99999));
    EXPECT_EQ(out, (std::vector<uint8_t>{1}));
    EXPECT_TRUE(qv::read_file(data.path("f"), out, 100000));
    EXPECT_EQ(out.size(), 100000u);

    // A pipe with no writer would block a plain open for reading.
    ASSERT_EQ(mkfifo(data.path("pipe").c_str(), 0600), 0);
    // The FIFO must be refused rather than opened: if read_file blocked on it, this test would
    // hang instead of failing.
    EXPECT_FALSE(qv::read_file(data.path("pipe"), out));
}

TEST(Files, AtomicWriteReplacesTheTargetAndLeavesNoTemporaryFile) {
    DataFolder data;
    const std::string target = data.path("settings.json");
    // The old contents are longer than the new ones, so reading back exactly "new" shows that the
    // file was replaced and not overwritten in place with an old tail left behind.
    write_text(target, "old contents that are longer");
    ASSERT_TRUE(qv::write_file_atomic(target, "new", 3));
    EXPECT_EQ(read_text(target), "new");
    EXPECT_FALSE(std::filesystem::exists(target + ".tmp"));

    // A null pointer with length 0 is accepted and leaves an empty file.
    ASSERT_TRUE(qv::write_file_atomic(target, nullptr, 0));
    EXPECT_EQ(read_text(target), "");
}

TEST(Files, AtomicWriteIntoAMissingFolderFailsAndCreatesNothing) {
    DataFolder data;
    EXPECT_FALSE(qv::write_file_atomic(data.path("no/such/file"), "x", 1));
    // No parent folders are made on the way, not even the first missing one.
    EXPECT_FALSE(std::filesystem::exists(data.path("no")));
}

TEST(Files, AtomicWriteOverAFolderFailsAfterTheSecondRename) {
    // The target cannot be replaced (a folder with content): the new bytes stay in the temporary file.
    DataFolder data;
    const std::string target = data.path("busy");
    // The entry inside makes the folder non-empty, so it cannot be replaced.
    std::filesystem::create_directories(target + "/inside");
    EXPECT_FALSE(qv::write_file_atomic(target, "abc", 3));
    EXPECT_TRUE(std::filesystem::is_directory(target));
    // After the failure the folder is untouched and the new bytes stay in target + ".tmp".
    EXPECT_EQ(read_text(target + ".tmp"), "abc");
}

TEST(DirList, FoldersFirstThenNamesIgnoringCaseHiddenAndOtherExtensionsLeftOut) {
    DataFolder data;
    const std::string folder = data.path("list");
    std::filesystem::create_directories(folder + "/Zeta");
    std::filesystem::create_directories(folder + "/alpha");
    std::filesystem::create_directories(folder + "/.hidden_dir");
    for (const char* name : {"b.ZIP", "A.zip", ".hidden.zip", "c.txt", "README"})
        write_text(folder + "/" + name, "12345");

    // The extension filter ignores case ("b.ZIP" stays). Folders are listed whatever their names,
    // and hidden entries are left out. Folders come first, then files, each group sorted ignoring
    // case, so "alpha" comes before "Zeta".
    const std::vector<qv::DirEntry> zips = qv::list_dir(folder, {".zip"});
    EXPECT_EQ(names(zips), (std::vector<std::string>{"alpha", "Zeta", "A.zip", "b.ZIP"}));
    EXPECT_TRUE(zips[0].is_dir);
    // Folders report size 0 and files report their byte count (5 for "12345"). The path is the
    // folder, then "/", then the name.
    EXPECT_EQ(zips[0].size, 0u);
    EXPECT_EQ(zips[2].size, 5u);
    EXPECT_EQ(zips[2].path, folder + "/A.zip");

    // An empty extension list keeps every visible file, including one with no extension.
    EXPECT_EQ(names(qv::list_dir(folder, {})),
              (std::vector<std::string>{"alpha", "Zeta", "A.zip", "b.ZIP", "c.txt", "README"}));
    // A missing folder gives an empty listing, not a failure.
    EXPECT_TRUE(qv::list_dir(data.path("missing"), {}).empty());
}

TEST(DirList, LinksAreFollowedAndAPrefixSortsFirst) {
    DataFolder data;
    const std::string folder = data.path("list");
    std::filesystem::create_directories(folder + "/real");
    // The link to a folder counts as a folder, so "link" sorts with the folders, ahead of every
    // file.
    std::filesystem::create_directory_symlink(folder + "/real", folder + "/link");
    write_text(folder + "/ab", "");
    write_text(folder + "/a", "");
    write_text(folder + "/a\xC3\xA9", "");  // bytes above 0x7F sort after ASCII letters
    write_text(folder + "/B", "");
    const std::vector<qv::DirEntry> entries = qv::list_dir(folder, {});
    // "a" comes before "ab" because a prefix sorts first, and "B" comes after the other "a" names
    // because case is ignored.
    EXPECT_EQ(names(entries), (std::vector<std::string>{"link", "real", "a", "ab", "a\xC3\xA9", "B"}));
    EXPECT_TRUE(entries[0].is_dir);
}
