// Toasts: at most four, newest last, expiring after 2.8 s, their marker in the alert or accent colour.
#include <gtest/gtest.h>

#include "test_screen.h"
#include "theme/theme.h"
#include "ui/notifications.h"

namespace {

TEST(Notifications, AFifthPushesOutTheOldest) {
    std::vector<qv::Notification> list;
    for (int i = 1; i <= 5; ++i) qv::add_notification(list, "n" + std::to_string(i), i == 3, 10.0 + i);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.front().text, "n2");
    EXPECT_EQ(list.back().text, "n5");
    EXPECT_TRUE(list[1].error);
    EXPECT_EQ(list[1].time, 13.0);
}

TEST(Notifications, DrawnUntilTheirTimeIsUp) {
    TestScreen screen(1100, 720);
    const qv::Theme theme = qv::builtin_themes()[0];
    std::vector<qv::Notification> list;
    qv::add_notification(list, "Quick save", false, 10.0);
    qv::draw_notifications(screen.gfx, theme, list, 12.79);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_GT(screen.ink(0, SDL_Rect{0, 0, 1100, 200}).w, 0);
    screen.clear(0);
    qv::draw_notifications(screen.gfx, theme, list, 12.81);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(screen.ink(0, SDL_Rect{0, 0, 1100, 720}).w, 0);
}

// The marker bar is #FF4A4A for errors, whatever the theme, and the accent for information; the
// oldest toast is the top one.
TEST(Notifications, MarkersShowErrorsInTheAlertColour) {
    TestScreen screen(1100, 720);
    qv::Theme theme = qv::builtin_themes()[2];
    theme.accent = qv::rgb(0x00FF00);
    std::vector<qv::Notification> list;
    qv::add_notification(list, "Could not save", true, 5.0);
    qv::add_notification(list, "Screenshot saved", false, 5.5);
    qv::draw_notifications(screen.gfx, theme, list, 6.5);  // both settled and fully shown
    auto marker = [&](const qv::Notification& n, int row) {
        const double bw = 50 + screen.gfx.measure(1, 24, n.text);
        return screen.pixel(int((1100 - bw) / 2 + 17), int(0.06 * 720 + 50 * row + 20));
    };
    EXPECT_EQ(marker(list[0], 0), 0xFF4A4Au);
    EXPECT_EQ(marker(list[1], 1), 0x00FF00u);
}

// A message naming a long path is set smaller or cut, never drawn past the screen's edges.
TEST(Notifications, ALongTextStaysOnTheScreen) {
    TestScreen screen(800, 500);
    std::vector<qv::Notification> list;
    qv::add_notification(list,
                         "Could not load brakmor.zip: Cannot open /" + std::string(300, 'x') + "/brakmor.zip",
                         true, 0.0);
    qv::draw_notifications(screen.gfx, qv::builtin_themes()[0], list, 1.0);
    const SDL_Rect ink = screen.ink(0, SDL_Rect{0, 0, 800, 500});
    EXPECT_GT(ink.x, 0);
    EXPECT_LT(ink.x + ink.w, 800);
}

TEST(Notifications, SlideInAndFadeOut) {
    TestScreen screen(1100, 720);
    const qv::Theme theme = qv::builtin_themes()[0];
    std::vector<qv::Notification> list;
    qv::add_notification(list, "Quick save", true, 0.0);
    const double bw = 50 + screen.gfx.measure(1, 24, "Quick save");
    const int mx = int((1100 - bw) / 2 + 17);
    // Settled at 0.06 H after 0.2 s, fading over the last third of a second.
    qv::draw_notifications(screen.gfx, theme, list, 1.0);
    EXPECT_EQ(red(screen.pixel(mx, int(0.06 * 720) + 13)), 0xFF);
    screen.clear(0);
    qv::draw_notifications(screen.gfx, theme, list, 2.8 - 1.0 / 6);
    EXPECT_NEAR(red(screen.pixel(mx, int(0.06 * 720) + 13)), 127, 3);
    screen.clear(0);
    // 0.05 s in: 8.4 px above its place and at 0.3 of full strength.
    qv::draw_notifications(screen.gfx, theme, list, 0.05);
    EXPECT_NEAR(red(screen.pixel(mx, int(0.06 * 720) + 13)), 76, 3);
    EXPECT_LT(red(screen.pixel(mx, int(0.06 * 720) + 23)), 10);
}

}  // namespace
