// The screen as drawn by the application, read back from the renderer: the game picture where the
// presenter puts it, the surround by the border setting, the pause box, the preview box and a save's
// picture on the load page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "app_harness.h"
#include "menu_driver.h"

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

// The load page's picture panel shows the selected save's picture: its thumbnail, scaled into the
// frame drawn around it in the theme's panel edge colour.
TEST_F(AppScreen, TheLoadPageShowsTheSelectedSavesPicture) {
    h.tap(SDL_SCANCODE_RETURN);
    h.pass(40);
    h.app->save_slot("1");
    h.pass(60);  // the automatic slot, listed above it, holds another picture
    h.app->return_to_main_menu();
    MenuDriver m(h, Via::Keys);
    ASSERT_TRUE(m.open("Load Game"));
    ASSERT_TRUE(m.select("Slot 1"));
    FakeClock::advance_seconds(3);  // the notifications are gone
    h.pass();
    const std::vector<uint32_t> screen = h.screen();
    const qv::Gfx& g = h.app->gfx;

    // The frame: the columns right of the menu with long runs of the edge colour (longer than any
    // star of the backdrop), then the rows where it crosses them.
    const SDL_Color edge = h.app->theme().panel_edge;
    const uint32_t edge_rgb = uint32_t(edge.r) << 16 | uint32_t(edge.g) << 8 | edge.b;
    const auto is_edge = [&](int x, int y) { return screen[size_t(y) * g.w + x] == edge_rgb; };
    std::vector<int> long_runs;
    for (int x = g.w / 2; x < g.w; ++x) {
        int n = 0;
        for (int y = 0; y < g.h; ++y) n += is_edge(x, y);
        if (n >= 32) long_runs.push_back(x);
    }
    ASSERT_FALSE(long_runs.empty());
    const int x0 = long_runs.front(), x1 = long_runs.back();
    std::vector<int> crossings;
    for (int y = 0; y < g.h; ++y) {
        int n = 0;
        for (int x = x0; x <= x1; ++x) n += is_edge(x, y);
        if (n > (x1 - x0) / 2) crossings.push_back(y);
    }
    ASSERT_FALSE(crossings.empty());
    const int y0 = crossings.front(), y1 = crossings.back();
    ASSERT_GT(x1, x0 + 16);
    ASSERT_GT(y1, y0 + 16);
    const SDL_Rect picture{x0 + 4, y0 + 4, x1 - x0 + 1 - 8, y1 - y0 + 1 - 8};

    const qv::SlotInfo* slot = nullptr;
    for (const qv::SlotInfo& s : h.app->states.slots)
        if (s.name == "1") slot = &s;
    ASSERT_TRUE(slot && !slot->thumbnail.empty());
    // The thumbnail's pixels at their centres; a few may fall between two of different colours.
    int samples = 0, alike = 0;
    for (int ty = 0; ty < slot->th; ty += 3)
        for (int tx = 0; tx < slot->tw; tx += 3) {
            const int x = picture.x + int((tx + 0.5) * picture.w / slot->tw);
            const int y = picture.y + int((ty + 0.5) * picture.h / slot->th);
            const uint32_t shown = screen[size_t(y) * g.w + x],
                           saved = slot->thumbnail[size_t(ty) * slot->tw + tx];
            int diff = 0;
            for (int shift : {16, 8, 0})
                diff = std::max(diff, std::abs(int(shown >> shift & 0xFF) - int(saved >> shift & 0xFF)));
            ++samples;
            alike += diff <= 24;
        }
    EXPECT_GT(alike, samples * 9 / 10);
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
