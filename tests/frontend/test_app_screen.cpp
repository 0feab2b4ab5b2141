// The screen as drawn by the application, read back from the renderer: the game picture where the
// presenter puts it, the surround by the border setting, the pause box and the preview box.
#include <gtest/gtest.h>

#include <set>

#include "app_harness.h"

namespace {

using qv::Frontend;

struct AppScreen : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(h.start_with_romset(), 0);
        h.pass(30);
    }
    // The picture's pixel that lands on output pixel (x, y) of the rectangle, with nearest filtering.
    uint32_t picture_at(const SDL_Rect& rect, int x, int y) {
        const qv::Presenter& p = h.app->presenter;
        const int fx = (x - rect.x) * p.frame_w / rect.w;
        const int fy = (y - rect.y) * p.frame_h / rect.h;
        return p.pixels[size_t(fy) * p.frame_w + fx] & 0xFFFFFF;
    }
    AppHarness h;
};

TEST_F(AppScreen, PlayShowsThePictureWhereThePresenterPutsIt) {
    h.tap(SDL_SCANCODE_RETURN);
    h.pass(60);
    const SDL_Rect dest = h.app->presenter.dest_rect(h.app->gfx.w, h.app->gfx.h);
    ASSERT_GT(dest.w, 0);
    std::set<uint32_t> shown;
    for (int i = 1; i < 8; ++i) {
        // Sample inside the picture, away from the edges between source pixels.
        const int x = dest.x + dest.w * i / 8 + 1, y = dest.y + dest.h * i / 8 + 1;
        EXPECT_EQ(h.pixel(x, y), picture_at(dest, x, y)) << x << "," << y;
        shown.insert(h.pixel(x, y));
    }
    // A picture, not one flat colour that an empty screen and an empty picture would share.
    EXPECT_GE(shown.size(), 4u);
}

TEST_F(AppScreen, TheBorderSettingDecidesTheSurround) {
    h.tap(SDL_SCANCODE_RETURN);
    const SDL_Rect dest = h.app->presenter.dest_rect(h.app->gfx.w, h.app->gfx.h);
    ASSERT_GT(dest.x, 20);  // a turned picture leaves room at the sides
    h.app->gadgets.enabled = false;
    h.app->presenter.border = "black";
    h.pass();
    EXPECT_EQ(h.pixel(dest.x / 2, h.app->gfx.h / 3), 0x000000u);
    h.app->presenter.border = "theme";
    h.pass();
    EXPECT_NE(h.pixel(dest.x / 2, h.app->gfx.h / 3), 0x000000u);  // the dimmed backdrop
}

TEST_F(AppScreen, PausingShrinksThePictureIntoTheBoxBesideTheMenu) {
    h.tap(SDL_SCANCODE_RETURN);
    h.pass(10);
    h.tap(SDL_SCANCODE_ESCAPE);
    h.pass(12);  // the animation takes about nine screens
    EXPECT_DOUBLE_EQ(h.app->pause_anim, 1.0);
    const SDL_Rect box = h.app->preview_box();
    const SDL_Rect dest = h.app->presenter.dest_rect(h.app->gfx.w, h.app->gfx.h);
    EXPECT_GT(box.x, dest.x);  // to the right, beside the menu
    // Inside the box the picture shows at 0.85 opacity: close to the picture, not the backdrop.
    const int x = box.x + box.w / 2 + 1, y = box.y + box.h / 2 + 1;
    const uint32_t shown = h.pixel(x, y), picture = picture_at(box, x, y);
    for (int shift : {16, 8, 0}) EXPECT_NEAR(int(shown >> shift & 0xFF), int(picture >> shift & 0xFF), 45);
    // Resuming snaps it back at once.
    h.tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(h.app->pause_anim, 0.0);
}

TEST_F(AppScreen, TheMainMenuShowsTheAttractPreviewOrReady) {
    const SDL_Rect box = h.app->preview_box();
    const int x = box.x + box.w / 2 + 1, y = box.y + box.h / 4 + 1;
    const uint32_t preview = h.pixel(x, y);
    h.app->features.attract_preview = false;
    h.pass();
    // The "READY" box: the theme's background gradient, the same on every frame.
    const uint32_t ready = h.pixel(x, y);
    h.pass(5);
    EXPECT_EQ(h.pixel(x, y), ready);
    EXPECT_NE(ready, preview);
}

TEST_F(AppScreen, TheDialogDimsTheScreen) {
    const auto brightness = [&] {
        double sum = 0;
        for (uint32_t c : h.screen()) sum += (c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF);
        return sum;
    };
    const double before = brightness();
    h.app->alert("Could not load", "romset: nothing");
    h.pass();
    EXPECT_LT(brightness(), 0.6 * before);
    h.tap(SDL_SCANCODE_RETURN);  // OK
    EXPECT_FALSE(h.app->dialog.open);
}

}  // namespace
