// Folders, environment and time stamps.
#include <SDL.h>
#include <gtest/gtest.h>

#include <regex>

#include "data_folder.h"
#include "env_value.h"
#include "util/folders.h"
#include "util/paths.h"
#include "util/time_stamp.h"

TEST(Folders, HomeFolderFallsBackFromHomeToUserprofileToDot) {
    const struct {
        const char* home;
        const char* userprofile;
        const char* expected;
    } cases[] = {{"/h", "/u", "/h"}, {nullptr, "/u", "/u"}, {nullptr, nullptr, "."}, {"", "/u", ""}};
    for (const auto& c : cases) {
        EnvValue home("HOME", c.home), profile("USERPROFILE", c.userprofile);
        EXPECT_EQ(qv::home_dir(), c.expected);
    }
}

TEST(Folders, HandheldDetection) {
    const struct {
        const char* steam_deck;
        bool expected;
    } decks[] = {{nullptr, false}, {"0", false}, {"1", true}, {"10", true}, {"", false}};
    for (const auto& c : decks) {
        EnvValue deck("SteamDeck", c.steam_deck);
        EXPECT_EQ(qv::is_steam_deck(), c.expected) << (c.steam_deck ? c.steam_deck : "(unset)");
    }
    {
        EnvValue wayland("GAMESCOPE_WAYLAND_DISPLAY", nullptr), ui("SteamGamepadUI", nullptr);
        EXPECT_FALSE(qv::is_gamescope());
    }
    {
        // Unlike SteamDeck, an empty SteamGamepadUI still counts: here presence is enough, and
        // either of the two variables will do.
        EnvValue wayland("GAMESCOPE_WAYLAND_DISPLAY", nullptr), ui("SteamGamepadUI", "");
        EXPECT_TRUE(qv::is_gamescope());
    }
    {
        EnvValue wayland("GAMESCOPE_WAYLAND_DISPLAY", "gamescope-0"), ui("SteamGamepadUI", nullptr);
        EXPECT_TRUE(qv::is_gamescope());
    }
}

TEST(Folders, PreferenceFolderIsMadeUnderTheDataHome) {
    DataFolder data;
    // The preference folder is both returned and created, at the place that DataFolder expects.
    const std::string pref = qv::pref_dir("brakmor");
    EXPECT_EQ(pref, data.pref("brakmor"));
    EXPECT_TRUE(qv::is_directory(pref));
    const std::string base = qv::base_dir();
    ASSERT_FALSE(base.empty());
    // The base folder ends in '/', so a name can be appended to it directly.
    EXPECT_EQ(base.back(), '/');
}

TEST(Folders, BrowseRootsStartAtHomeAndDownloads) {
    EnvValue home("HOME", "/home/player");
    const std::vector<std::string> roots = qv::browse_roots();
    // There are three roots in a fixed order: the home folder, its Downloads folder, and then the
    // file system root.
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0], "/home/player");
    EXPECT_EQ(roots[1], "/home/player/Downloads");
    EXPECT_EQ(roots[2], "/");
}

TEST(Paths, JoinSplitAndTest) {
    const struct {
        const char *a, *b, *joined;
    } joins[] = {{"/a", "b", "/a/b"}, {"/a/", "b", "/a/b"}, {"/a", "/b", "/b"}, {"", "b", "b"}};
    for (const auto& c : joins) EXPECT_EQ(qv::path_join(c.a, c.b), c.joined);
    EXPECT_EQ(qv::path_filename("/saves/slot_1.qvs"), "slot_1.qvs");
    // A path that ends in '/' has an empty file name.
    EXPECT_EQ(qv::path_filename("/saves/"), "");
    EXPECT_EQ(qv::path_parent("/saves/slot_1.qvs"), "/saves");
    // Multibyte UTF-8 names are split only at '/'.
    EXPECT_EQ(qv::path_filename("/m\xC3\xBCsica/r\xC3\xB6m.zip"), "r\xC3\xB6m.zip");

    DataFolder data;
    // The path is two levels deep under a missing folder with a non-ASCII name, and
    // make_directories creates every level.
    const std::string nested = qv::path_join(data.path("x"), "\xC3\xA9t\xC3\xA9/deep");
    EXPECT_FALSE(qv::is_directory(nested));
    EXPECT_TRUE(qv::make_directories(nested));
    EXPECT_TRUE(qv::is_directory(nested));
    EXPECT_FALSE(qv::is_regular_file(nested));
    EXPECT_FALSE(qv::is_regular_file(data.path("missing")));
}

TEST(TimeStamps, LayoutsOfSlotDatesAndScreenshotNames) {
    EnvValue tz("TZ", "UTC0");
    // With TZ set to UTC0 and reloaded by tzset, local time is UTC, so 0 gives the epoch and
    // 1700000000 gives 2023-11-14 22:13:20.
    tzset();
    EXPECT_EQ(qv::local_time_text(0, "%Y-%m-%d %H:%M"), "1970-01-01 00:00");
    EXPECT_EQ(qv::local_time_text(1700000000, "%Y%m%d-%H%M%S"), "20231114-221320");
    // The current time cannot be pinned, so only the layout is checked.
    EXPECT_TRUE(std::regex_match(qv::timestamp_text(), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d)")));
    EXPECT_TRUE(std::regex_match(qv::timestamp_compact(), std::regex(R"(\d{8}-\d{6})")));
}
