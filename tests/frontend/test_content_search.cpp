// The order in which the content search tries paths.
#include <gtest/gtest.h>

#include "app/content_search.h"

namespace {

using Strings = std::vector<std::string>;

// The folders come in this order: the program folder and its "roms", the AppImage's folder, a
// fixed list under the home folder, then the profile's search paths in their given order. A
// leading "~/" becomes the home folder, and relative entries such as "roms" stay as written.
// Non-strings (7, null) are skipped, and repeats such as Downloads are kept.
TEST(ContentSearch, FoldersInOrderWithTheProfileSearchPaths) {
    const qv::Json profile = qv::parse_json(
        R"({"content": {"search_paths": ["~/Downloads", "roms", 7, "/games", "~/x/y", null]}})");
    EXPECT_EQ(qv::content_folders("/opt/player/", "/home/u", "/apps/Player.AppImage", profile),
              (Strings{"/opt/player/", "/opt/player/roms", "/apps", "/home/u/Downloads", "/home/u/roms",
                       "/home/u/Emulation/roms/arcade", "/home/u/Emulation/roms/mame",
                       "/home/u/Emulation/roms/fbneo", "/home/u/Documents", "/home/u/Downloads", "roms",
                       "/games", "/home/u/x/y"}));
}

// Without an AppImage path the fixed list has eight folders. search_paths may be an array, an
// object or a single string; anything else adds nothing. An object's values come in key order, so
// "a" comes before "b" even though it is written second.
TEST(ContentSearch, SearchPathsAsObjectSingleValueOrAbsent) {
    const Strings fixed = qv::content_folders("/p/", "/h", nullptr, qv::Json());
    ASSERT_EQ(fixed.size(), 8u);  // no AppImage folder
    struct Case {
        const char* profile;
        Strings extra;
    };
    const Case cases[] = {
        {R"({"content": {"search_paths": {"b": "/two", "a": "/one"}}})",
         {"/one", "/two"}},  // the object's key order
        {R"({"content": {"search_paths": "~/only"}})", {"/h/only"}},
        {R"({"content": {"search_paths": null}})", {}},
        {R"({"content": {"search_paths": 5}})", {}},
        {R"({"content": "~/Downloads"})", {}},
        {R"([1, 2])", {}},
    };
    for (const Case& c : cases) {
        Strings expected = fixed;
        expected.insert(expected.end(), c.extra.begin(), c.extra.end());
        EXPECT_EQ(qv::content_folders("/p/", "/h", nullptr, qv::parse_json(c.profile)), expected)
            << c.profile;
    }
}

// After the given and remembered paths, the candidates cover each folder in turn. Each name is
// tried directly and inside a folder named after its stem (the name without its extension), so
// "noext" becomes "noext/noext".
TEST(ContentSearch, CandidatesTryEachNameAndItsStemFolder) {
    EXPECT_EQ(qv::content_candidates("/given.zip", "/remembered", {"brakmor.zip", "noext"}, {"/a", "/b"}),
              (Strings{"/given.zip", "/remembered", "/a/brakmor.zip", "/a/brakmor/brakmor.zip", "/a/noext",
                       "/a/noext/noext", "/b/brakmor.zip", "/b/brakmor/brakmor.zip", "/b/noext",
                       "/b/noext/noext"}));
    // Empty paths are left out; the same path twice is tried twice.
    EXPECT_EQ(qv::content_candidates("", "", {"g.zip"}, {"/a"}), (Strings{"/a/g.zip", "/a/g/g.zip"}));
    // No duplicates are removed.
    EXPECT_EQ(qv::content_candidates("/same", "/same", {}, {"/a"}), (Strings{"/same", "/same"}));
}

}  // namespace
