// The frontend's actions while playing: quick save and load, screenshots, fast-forward and rewind;
// and a binding captured by the loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string_view>

#include "app_harness.h"
#include "util/files.h"

namespace {

namespace fs = std::filesystem;
using qv::Frontend;

struct AppHotkeys : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(h.start_with_romset(), 0);
        h.tap(SDL_SCANCODE_RETURN);  // "Start Game"
        ASSERT_EQ(h.app->mode, Frontend::Playing);
    }
    size_t picture_hash() {
        const qv::VideoFrame frame = h.app->adapter->video_frame();
        return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(frame.pixels),
                                                              size_t(frame.stride) * frame.height));
    }
    bool notified(const std::string& text) {
        for (const qv::Notification& n : h.app->notifications)
            if (n.text == text) return true;
        return false;
    }
    AppHarness h;
};

TEST_F(AppHotkeys, QuickSaveAndQuickLoad) {
    h.tap(SDL_SCANCODE_F8);
    EXPECT_TRUE(notified("Quick slot is empty"));
    h.pass(20);
    h.tap(SDL_SCANCODE_F5);
    EXPECT_TRUE(h.exists("saves/slot_quick.qvs"));
    EXPECT_TRUE(notified("Quick save"));
    const double saved_playtime = h.app->playtime;
    h.pass(30);
    h.tap(SDL_SCANCODE_F8);
    EXPECT_TRUE(notified("Quick load"));
    EXPECT_EQ(h.app->mode, Frontend::Playing);
    EXPECT_LT(h.app->playtime, saved_playtime + 3 * h.period_seconds());
}

TEST_F(AppHotkeys, ScreenshotsWithinOneSecondAllKeepTheirFiles) {
    h.pass(10);
    for (int i = 0; i < 3; ++i) h.tap(SDL_SCANCODE_F12);
    EXPECT_TRUE(notified("Screenshot saved"));
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(h.pref("screenshots"))) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.rfind("brakmor-", 0), 0u) << name;
        ++files;
    }
    EXPECT_EQ(files, 3u);
}

TEST(ScreenshotPath, NumbersNamesThatAreTaken) {
    testsupport::ScratchDir dir;
    const std::string folder = dir.path().string();
    EXPECT_EQ(qv::screenshot_path(folder, "g", "20240102-030405"), folder + "/g-20240102-030405.png");
    for (const char* taken : {"g-20240102-030405.png", "g-20240102-030405-2.png"})
        ASSERT_TRUE(qv::write_file_atomic(folder + "/" + taken, "x", 1));
    EXPECT_EQ(qv::screenshot_path(folder, "g", "20240102-030405"), folder + "/g-20240102-030405-3.png");
}

TEST_F(AppHotkeys, TheScreenshotIsTheGamePictureAlone) {
    h.pass(10);
    h.tap(SDL_SCANCODE_ESCAPE);  // the pause menu is open; the file still holds only the picture
    h.app->take_screenshot();
    std::vector<uint8_t> png;
    ASSERT_TRUE(fs::exists(h.pref("screenshots")));
    const fs::path file = fs::directory_iterator(h.pref("screenshots"))->path();
    ASSERT_TRUE(qv::read_file(file.string(), png));
    // The PNG's size fields: the game's own picture turned by 90 degrees.
    ASSERT_GT(png.size(), 24u);
    const auto be32 = [&](size_t at) {
        return uint32_t(png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]);
    };
    EXPECT_EQ(be32(16), 224u);
    EXPECT_EQ(be32(20), 320u);
}

TEST_F(AppHotkeys, FastForwardRunsFfSpeedFramesPerPeriod) {
    h.pass(5);
    const uint64_t start = h.app->frame_count;
    h.key(SDL_SCANCODE_TAB, true);
    h.pass();  // the tick that sees Tab held
    EXPECT_TRUE(h.app->fast_forwarding);
    h.pass();
    EXPECT_EQ(h.app->frame_count, start + 1 + uint64_t(h.app->ff_speed));
    h.key(SDL_SCANCODE_TAB, false);
    h.pass();
    EXPECT_FALSE(h.app->fast_forwarding);
}

TEST_F(AppHotkeys, RewindStepsBackThreeFramesPerPeriod) {
    h.app->states.rewind_enabled = true;
    h.app->states.clear_rewind();
    std::map<uint64_t, size_t> pictures;  // the picture after each frame of play
    while (h.app->frame_count < 30) {
        h.pass();
        pictures[h.app->frame_count] = picture_hash();
    }
    ASSERT_EQ(h.app->frame_count, 30u);
    h.key(SDL_SCANCODE_BACKSPACE, true);
    h.pass();  // frame 31 runs; its hotkeys start rewinding
    pictures[31] = picture_hash();
    ASSERT_TRUE(h.app->rewinding);
    const double playtime = h.app->playtime;
    h.pass();  // back to the snapshot after frame 30, then one frame
    EXPECT_EQ(picture_hash(), pictures[31]);
    h.pass();  // the snapshot after frame 27, then one frame
    EXPECT_EQ(picture_hash(), pictures[28]);
    EXPECT_EQ(h.app->playtime, playtime);
    h.key(SDL_SCANCODE_BACKSPACE, false);
    h.pass();  // the tick that sees the release
    EXPECT_FALSE(h.app->rewinding);
    h.pass();
    EXPECT_GT(h.app->playtime, playtime);
}

TEST_F(AppHotkeys, ACapturedKeyReplacesTheOldKeyAndLeavesOtherInputs) {
    h.tap(SDL_SCANCODE_ESCAPE);
    // Player 1's button A gets the key that quick save had.
    h.app->capture_index = 4;
    h.app->capture_label = h.app->inputs[4].label;
    h.app->input.capturing = true;
    h.app->input.capture_cancelled = false;
    h.app->input.captured = {};
    h.app->input.capture_start = FakeClock::ticks_ms();
    h.key(SDL_SCANCODE_F5, true);
    h.pass();
    EXPECT_FALSE(h.app->input.capturing);
    h.key(SDL_SCANCODE_F5, false);
    const std::vector<qv::Binding>& a = h.app->input.bindings[4];
    EXPECT_EQ(std::count(a.begin(), a.end(), qv::Binding{qv::Binding::Key, SDL_SCANCODE_F5}), 1);
    EXPECT_EQ(
        std::count_if(a.begin(), a.end(), [](const qv::Binding& b) { return b.kind == qv::Binding::Key; }),
        1);
    EXPECT_TRUE(h.app->input.bindings[18].empty());  // quick save, player 1 too, lost F5
    EXPECT_EQ(h.top_title(), "PAUSED");              // the key did nothing else
    // Saved at once.
    const qv::Json* saved = qv::json_at_path(h.app->settings.user, "input.bindings");
    ASSERT_TRUE(saved && saved->contains("p1.a"));
    EXPECT_NE((*saved)["p1.a"].dump().find("F5"), std::string::npos);
    EXPECT_FALSE(h.app->settings.dirty);
}

}  // namespace
