// The atomic write must put the new bytes on the disk before the rename makes them the target: a
// crash after the rename then finds the whole new file, never an empty one. Save slots are written
// that way, so the previous save survives a write that fails or is cut short. The link wraps fsync
// (see CMakeLists.txt) so each call can be checked against what stands on disk at that moment, and
// can be made to fail.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "data_folder.h"
#include "fake_adapter.h"
#include "state/state_manager.h"
#include "util/files.h"

namespace {

struct FileSync {
    off_t size;                  // of the file being synced
    std::string target_at_sync;  // what the target held at that moment
};

std::vector<FileSync> file_syncs;
std::vector<int> folder_syncs;
std::string watched_target;
bool refuse_file_syncs = false;  // as a failing disk does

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
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        file_syncs.push_back({info.st_size, contents(watched_target)});
        if (refuse_file_syncs) {
            errno = EIO;
            return -1;
        }
    } else {
        folder_syncs.push_back(fd);
    }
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

// Slot 1 of a save folder, saved once already.
struct SaveSlotDurability : ::testing::Test {
    void SetUp() override {
        states.set_location(data.path("data"), "brakmor");
        ASSERT_TRUE(save()) << error;
        watched_target = states.slot_path("1");
        previous = contents(watched_target);
        game.run_frame({});  // a new state to save over it
        file_syncs.clear();
    }
    void TearDown() override { refuse_file_syncs = false; }
    bool save() {
        return states.write_save(game, "1", std::vector<uint32_t>(320 * 224, 0x336699), 320, 224, 1.0, error);
    }

    DataFolder data;
    qv::StateManager states;
    FakeAdapter game;
    std::string error;
    std::string previous;
};

TEST_F(SaveSlotDurability, TheSlotHoldsThePreviousSaveUntilTheWholeNewOneIsOnTheDisk) {
    ASSERT_TRUE(save()) << error;
    const std::string saved = contents(watched_target);
    EXPECT_NE(saved, previous);
    ASSERT_EQ(file_syncs.size(), 1u);
    EXPECT_TRUE(file_syncs[0].target_at_sync == previous);
    EXPECT_EQ(file_syncs[0].size, off_t(saved.size()));
}

TEST_F(SaveSlotDurability, AFailedSaveLeavesThePreviousOneAsItWas) {
    const struct {
        const char* what;
        bool refuse_sync;
        bool folder_in_the_way;  // where the new file would be written first
    } failures[] = {{"the disk refuses to sync", true, false}, {"no file can be made", false, true}};
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.what);
        refuse_file_syncs = failure.refuse_sync;
        if (failure.folder_in_the_way) {
            ASSERT_TRUE(std::filesystem::create_directory(watched_target + ".tmp"));
        }
        EXPECT_FALSE(save());
        EXPECT_EQ(error, "Could not write " + watched_target);
        EXPECT_TRUE(contents(watched_target) == previous);
        refuse_file_syncs = false;
        std::filesystem::remove_all(watched_target + ".tmp");
    }
}
