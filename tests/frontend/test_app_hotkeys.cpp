// The frontend's actions while playing: quick save and load, screenshots, fast-forward and rewind;
// and a binding captured by the loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string_view>

#include "app_harness.h"
#include "binding_labels.h"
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

// A quick load ends the tick it is pressed in with the saved play time, the picture of the frame after
// the save (one silent frame runs from the loaded state) and an empty rewind buffer: snapshots of
// the game before the load must never be restored after it.
TEST_F(AppHotkeys, QuickSaveAndQuickLoad) {
    h.app->states.rewind_enabled = true;
    h.tap(SDL_SCANCODE_F8);
    EXPECT_TRUE(notified("Quick slot is empty"));
    h.pass(20);
    h.key(SDL_SCANCODE_F5, true);
    h.pass();  // its frame runs, then the save is made
    EXPECT_TRUE(h.exists("saves/slot_quick.qvs"));
    EXPECT_TRUE(notified("Quick save"));
    const double saved_playtime = h.app->playtime;
    h.key(SDL_SCANCODE_F5, false);
    h.pass();
    const size_t after_save = picture_hash();
    h.pass(30);
    ASSERT_FALSE(h.app->states.snapshots.empty());

    h.key(SDL_SCANCODE_F8, true);
    h.pass();  // its frame runs, then the load and its one silent frame
    EXPECT_TRUE(notified("Quick load"));
    EXPECT_EQ(h.app->mode, Frontend::Playing);
    EXPECT_EQ(h.app->playtime, saved_playtime);
    EXPECT_EQ(picture_hash(), after_save);
    EXPECT_TRUE(h.app->states.snapshots.empty());
    EXPECT_EQ(h.app->states.total, 0u);
    h.key(SDL_SCANCODE_F8, false);
    h.pass();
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

// Rewind keeps a snapshot whenever a period's frames step over a multiple of three: at four frames a
// period while fast-forwarding, every period does, so each leaves exactly one snapshot.
TEST_F(AppHotkeys, FastForwardRunsFfSpeedFramesPerPeriodAndEachPeriodKeepsOneSnapshot) {
    h.app->states.rewind_enabled = true;
    h.app->ff_speed = 4;
    h.pass(5);
    h.key(SDL_SCANCODE_TAB, true);
    h.pass();  // the tick that sees Tab held
    EXPECT_TRUE(h.app->fast_forwarding);
    h.app->states.clear_rewind();
    const uint64_t start = h.app->frame_count;
    constexpr int PERIODS = 9;
    h.pass(PERIODS);
    EXPECT_EQ(h.app->frame_count, start + PERIODS * 4);
    EXPECT_EQ(h.app->states.snapshots.size(), size_t(PERIODS));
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

// A binding captured in the loop replaces only the bindings of its own class on its input (a key a
// key, a button a button, an axis direction any axis direction), leaves the others in their order,
// and is taken away from player 1's other inputs and the frontend actions, never from player 2's.
TEST_F(AppHotkeys, ACapturedBindingReplacesOnlyTheBindingsOfItsClass) {
    using qv::Binding;
    const Binding key_z{Binding::Key, SDL_SCANCODE_Z}, key_x{Binding::Key, SDL_SCANCODE_X},
        key_k{Binding::Key, SDL_SCANCODE_K}, key_up{Binding::Key, SDL_SCANCODE_UP},
        key_right{Binding::Key, SDL_SCANCODE_RIGHT}, key_w{Binding::Key, SDL_SCANCODE_W},
        key_f5{Binding::Key, SDL_SCANCODE_F5}, pad_a{Binding::Button, SDL_CONTROLLER_BUTTON_A},
        pad_b{Binding::Button, SDL_CONTROLLER_BUTTON_B},
        pad_up{Binding::Button, SDL_CONTROLLER_BUTTON_DPAD_UP},
        pad_right{Binding::Button, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
        left_up{Binding::AxisNegative, SDL_CONTROLLER_AXIS_LEFTY},
        right_down{Binding::AxisPositive, SDL_CONTROLLER_AXIS_RIGHTY};
    using Lists = std::map<std::string, std::vector<Binding>>;
    // The "default" preset's lists before each capture; the frontend actions' keys are the defaults.
    const struct {
        const char* what;
        const char* input;
        Binding pressed;
        Lists after;  // the lists of the input and of every input that held the captured binding
    } cases[] = {
        {"a key replaces the key", "p1.a", key_f5, {{"p1.a", {pad_a, key_f5}}, {"fe.quicksave", {}}}},
        {"a button replaces the button",
         "p1.a",
         pad_b,
         {{"p1.a", {key_z, pad_b}}, {"p1.b", {key_x}}, {"p2.b", {key_k, pad_b}}}},
        {"a positive axis direction replaces a negative one",
         "p1.up",
         right_down,
         {{"p1.up", {key_up, pad_up, right_down}}}},
        {"a negative axis direction replaces a positive one",
         "p1.right",
         left_up,
         {{"p1.right", {key_right, pad_right, left_up}},
          {"p1.up", {key_up, pad_up}},
          {"p2.up", {key_w, pad_up, left_up}}}},
    };
    VirtualPad& pad = h.pad();
    h.tap(SDL_SCANCODE_ESCAPE);
    const std::vector<std::vector<Binding>> defaults = h.app->input.bindings;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.app->input.bindings = defaults;
        h.app->capture_index = input_index(*h.app, c.input);
        h.app->input.start_capture();
        const auto press = [&](bool down) {
            if (c.pressed.kind == Binding::Key) h.key(SDL_Scancode(c.pressed.code), down);
            else if (c.pressed.kind == Binding::Button)
                pad.button(c.pressed.code, down);
            else
                pad.axis(c.pressed.code,
                         down ? (c.pressed.kind == Binding::AxisPositive ? 32767 : -32768) : 0);
            h.pass();
        };
        press(true);
        press(false);
        EXPECT_FALSE(h.app->input.capturing);
        for (const auto& [id, list] : c.after)
            EXPECT_EQ(binding_labels(h.app->input.bindings[input_index(*h.app, id)]), binding_labels(list))
                << id;
        EXPECT_EQ(h.top_title(), "PAUSED");  // what ended the capture did nothing else
        // Saved at once.
        const qv::Json* saved = qv::json_at_path(h.app->settings.user, "input.bindings");
        ASSERT_TRUE(saved);
        EXPECT_EQ((*saved)[c.input], h.app->input.to_json()["bindings"][c.input]);
        EXPECT_FALSE(h.app->settings.dirty);
    }
}

}  // namespace
