// Every page of the menus reached from the main menu, the pause menu and the game-files page, and left
// again, and a question answered, with the keyboard, with a controller and with the mouse. (What the
// pages do is tested once, with the keyboard, in the page tests.)
#include <gtest/gtest.h>

#include <vector>

#include "menu_driver.h"

namespace {

using qv::Frontend;

struct Route {
    std::vector<const char*> rows;  // opened one after the other
    const char* title;              // the page then on top
};

// From the main menu.
const Route MAIN_ROUTES[] = {
    {{"Load Game"}, "LOAD STATE"},
    {{"Display Settings"}, "DISPLAY SETTINGS"},
    {{"Display Settings", "CRT Effects"}, "CRT EFFECTS"},
    {{"Display Settings", "Choose Wallpaper Image..."}, "SELECT WALLPAPER"},
    {{"Audio Settings"}, "AUDIO SETTINGS"},
    {{"Controller Settings"}, "CONTROLLER SETTINGS"},
    {{"Controller Settings", "Player 1 Controls"}, "PLAYER 1 CONTROLS"},
    {{"Controller Settings", "Player 2 Controls"}, "PLAYER 2 CONTROLS"},
    {{"Controller Settings", "Frontend Hotkeys"}, "FRONTEND HOTKEYS"},
    {{"Controller Settings", "Controls Reference"}, "CONTROLS REFERENCE"},
    {{"Gameplay Settings"}, "GAMEPLAY SETTINGS"},
    {{"Gadgets"}, "GADGETS"},
    {{"ROM Selection"}, "SELECT GAME FILE"},
    {{"Extras"}, "EXTRAS"},
    {{"Extras", "Gadgets"}, "GADGETS"},
    {{"Extras", "Change Game File..."}, "SELECT GAME FILE"},
    {{"Extras", "Licences"}, "LICENCES"},
    {{"About"}, "ABOUT"},
};

// From the pause menu.
const Route PAUSE_ROUTES[] = {
    {{"Save State"}, "SAVE STATE"},
    {{"Load State"}, "LOAD STATE"},
    {{"Display Settings"}, "DISPLAY SETTINGS"},
    {{"Display Settings", "CRT Effects"}, "CRT EFFECTS"},
    {{"Audio Settings"}, "AUDIO SETTINGS"},
    {{"Controller Configuration"}, "CONTROLLER SETTINGS"},
    {{"Controller Configuration", "Frontend Hotkeys"}, "FRONTEND HOTKEYS"},
    {{"Gadgets"}, "GADGETS"},
    {{"Gameplay Settings"}, "GAMEPLAY SETTINGS"},
};

class MenuWalk : public ::testing::TestWithParam<Via> {
protected:
    // Opens the route's pages from the root, checks the page on top, and backs out to the root.
    void walk(const Route& route, const std::string& root) {
        MenuDriver menu(h, GetParam());
        for (const char* row : route.rows) ASSERT_TRUE(menu.open(row)) << row << " on " << h.top_title();
        EXPECT_EQ(h.top_title(), route.title);
        EXPECT_EQ(h.app->menu.pages.size(), route.rows.size() + 1);
        for (size_t n = 0; n < route.rows.size(); ++n) menu.back();
        EXPECT_EQ(h.top_title(), root) << route.title;
        EXPECT_EQ(h.app->menu.pages.size(), 1u);
    }
    AppHarness h;
};

TEST_P(MenuWalk, EveryPageOfTheMainMenu) {
    ASSERT_EQ(h.start_with_romset(), 0);
    h.pass();
    for (const Route& route : MAIN_ROUTES) {
        SCOPED_TRACE(route.title);
        walk(route, "MAIN MENU");
        EXPECT_EQ(h.app->mode, Frontend::MainMenu);
    }
}

TEST_P(MenuWalk, EveryPageOfThePauseMenu) {
    ASSERT_EQ(h.start_with_romset(), 0);
    h.pass();
    MenuDriver menu(h, GetParam());
    ASSERT_TRUE(menu.open("Start Game"));
    ASSERT_EQ(h.app->mode, Frontend::Playing);
    h.pass(3);
    h.tap(SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(h.top_title(), "PAUSED");
    for (const Route& route : PAUSE_ROUTES) {
        SCOPED_TRACE(route.title);
        walk(route, "PAUSED");
        EXPECT_EQ(h.app->mode, Frontend::Paused);
    }
    menu.back();  // Back at the pause menu's root resumes the game
    EXPECT_EQ(h.app->mode, Frontend::Playing);
}

TEST_P(MenuWalk, TheGameFilesPageAndItsBrowser) {
    ASSERT_EQ(h.start({}), 0);
    h.pass();
    ASSERT_EQ(h.top_title(), "GAME FILES NEEDED");
    walk({{"Browse for brakmor.zip..."}, "SELECT GAME FILE"}, "GAME FILES NEEDED");
    MenuDriver(h, GetParam()).back();  // there is nothing below this page
    EXPECT_EQ(h.top_title(), "GAME FILES NEEDED");
    EXPECT_EQ(h.app->mode, Frontend::NoContent);
    EXPECT_FALSE(h.app->dialog.open);
}

// Accepting a question chooses its selected button, "Cancel" at first, and going back cancels it;
// moved to the first button it runs what it asks about.
TEST_P(MenuWalk, AQuestionIsCancelledOrAnswered) {
    ASSERT_EQ(h.start_with_romset(), 0);
    h.pass();
    MenuDriver menu(h, GetParam());
    ASSERT_TRUE(menu.open("Extras"));
    const auto ask = [&] {
        ASSERT_TRUE(menu.open("Reset High Scores & Game Settings"));
        ASSERT_TRUE(h.app->dialog.open);
        EXPECT_EQ(h.app->dialog.selected, 1);
    };
    ask();
    menu.accept();
    ask();
    menu.back();
    EXPECT_FALSE(h.app->dialog.open);
    EXPECT_TRUE(h.app->notifications.empty());
    EXPECT_EQ(h.top_title(), "EXTRAS");
    ask();
    menu.left();  // the mouse cannot move it: a click chooses what the keys selected
    menu.accept();
    EXPECT_FALSE(h.app->dialog.open);
    ASSERT_EQ(h.app->notifications.size(), 1u);
    EXPECT_EQ(h.app->notifications[0].text, "High scores and settings reset");
}

INSTANTIATE_TEST_SUITE_P(, MenuWalk, ::testing::Values(Via::Keys, Via::Pad, Via::Mouse),
                         [](const auto& info) { return via_name(info.param); });

}  // namespace
