// Where the Licences page finds the full texts: beside the program, else where an install puts them;
// and the real player, built and installed, has them there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "pages/licences.h"
#include "scratch_dir.h"
#include "util/paths.h"

namespace {

namespace fs = std::filesystem;

// Every full text the page names is in the folder.
void expect_texts_in(const std::string& folder) {
    for (const qv::LicenceEntry& entry : qv::licence_entries()) {
        if (!*entry.file) continue;
        EXPECT_TRUE(qv::is_regular_file(qv::path_join(folder, entry.file))) << folder << " " << entry.file;
    }
}

TEST(LicencesFolder, BesideTheProgramFirstThenTheInstalledDocumentation) {
    const struct {
        bool beside, installed;
        const char* found;
    } cases[] = {
        {true, true, "bin/licences"},
        {true, false, "bin/licences"},
        {false, true, "share/doc/brakmor/licences"},
        {false, false, "bin/licences"},  // named on the page all the same
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.beside) + std::to_string(c.installed));
        testsupport::ScratchDir root;
        fs::create_directories(root / "bin");
        if (c.beside) fs::create_directories(root / "bin/licences");
        if (c.installed) fs::create_directories(root / "share/doc/brakmor/licences");
        EXPECT_EQ(qv::licences_folder_in((root / "bin").string() + "/"), (root / c.found).string());
    }
}

TEST(LicencesFolder, ThePlayerHasItsTextsBesideIt) { expect_texts_in(qv::path_join(PLAYER_DIR, "licences")); }

TEST(LicencesFolder, AnInstallPutsThePlayerAndItsTextsWhereThePageLooks) {
    testsupport::ScratchDir prefix;
    const std::string command = std::string("\"") + CMAKE_COMMAND + "\" --install \"" + BUILD_DIR +
                                "\" --prefix \"" + prefix.path().string() + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_TRUE(qv::is_regular_file((prefix / "bin/brakmor").string()));
    const std::string folder = qv::licences_folder_in((prefix / "bin").string() + "/");
    EXPECT_EQ(folder, (prefix / "share/doc/brakmor/licences").string());
    expect_texts_in(folder);
}

}  // namespace
