// File URLs handed to the system's file manager.
#include <gtest/gtest.h>

#include <filesystem>

#include "util/file_url.h"

TEST(FileUrl, AbsolutePathsAreEscapedNotDoubledInSlashes) {
    const struct {
        const char* path;
        const char* url;
    } cases[] = {
        {"/home/user/data/", "file:///home/user/data/"},
        {"/tmp/My Saves/#1 100%", "file:///tmp/My%20Saves/%231%20100%25"},
        {"/tmp/a?b&c=d", "file:///tmp/a%3Fb%26c%3Dd"},
        {"/tmp/caf\xc3\xa9", "file:///tmp/caf%C3%A9"},
        {"/tmp/x-y_z.~1", "file:///tmp/x-y_z.~1"},
    };
    for (const auto& c : cases) EXPECT_EQ(qv::file_url(c.path), c.url) << c.path;
}

// A relative path is joined to the working folder. The exact URL is compared only when that folder
// holds none of " #%", which would be escaped.
TEST(FileUrl, RelativePathsBecomeAbsolute) {
    const std::string cwd = std::filesystem::current_path().generic_string();
    const std::string url = qv::file_url("screenshots");
    EXPECT_EQ(url.rfind("file:///", 0), 0u) << url;
    EXPECT_EQ(url.substr(url.size() - 12), "/screenshots") << url;
    EXPECT_EQ(url.find("//", 8), std::string::npos) << url;
    if (cwd.find_first_of(" #%") == std::string::npos) {
        EXPECT_EQ(url, "file://" + cwd + "/screenshots");
    }
}
