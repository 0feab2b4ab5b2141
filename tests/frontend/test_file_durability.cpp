// The atomic write must put the new bytes on the disk before the rename makes them the target: a
// crash after the rename then finds the whole new file, never an empty one. The link wraps fsync
// (see CMakeLists.txt) so each call can be checked against what stands on disk at that moment.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "data_folder.h"
#include "util/files.h"

namespace {

struct FileSync {
    off_t size;                  // of the file being synced
    std::string target_at_sync;  // what the target held at that moment
};

std::vector<FileSync> file_syncs;
std::vector<int> folder_syncs;
std::string watched_target;

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

extern "C" int __real_fsync(int fd);
extern "C" int __wrap_fsync(int fd) {
    struct stat info;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        file_syncs.push_back({info.st_size, contents(watched_target)});
    else
        folder_syncs.push_back(fd);
    return __real_fsync(fd);
}

TEST(FileDurability, TheNewBytesReachTheDiskBeforeTheRename) {
    DataFolder data;
    watched_target = data.path("settings.json");
    std::ofstream(watched_target) << "old";
    file_syncs.clear();
    folder_syncs.clear();

    const std::string text = "{\"audio\": {\"volume\": 80}}";
    ASSERT_TRUE(qv::write_file_atomic(watched_target, text.data(), text.size()));

    ASSERT_EQ(file_syncs.size(), 1u);
    EXPECT_EQ(file_syncs[0].size, off_t(text.size()));  // the whole temporary file
    EXPECT_EQ(file_syncs[0].target_at_sync, "old");     // before the rename
    EXPECT_EQ(folder_syncs.size(), 1u);                 // the rename itself is made durable too
    EXPECT_EQ(contents(watched_target), text);
}
