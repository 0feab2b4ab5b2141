// The Licences page's text and the full texts installed beside the program.
#include <gtest/gtest.h>

#include <set>

#include "pages/licences.h"
#include "util/dir_list.h"
#include "util/files.h"
#include "util/folders.h"
#include "util/paths.h"

// The page must name each linked library and font with their licences, and must point to the
// "licences" folder beside the program. It must not mention miniz or Musashi.
TEST(Licences, TextNamesWhatIsLinkedAndNothingElse) {
    const std::string text = qv::licences_text();
    for (const char* name :
         {"SDL2", "zlib", "libzip", "stb_truetype", "nlohmann/json", "Press Start 2P", "Rajdhani",
          "680x0 interpreter: own work", "SIL Open Font Licence 1.1", "not included"})
        EXPECT_NE(text.find(name), std::string::npos) << name;
    EXPECT_EQ(text.find("miniz"), std::string::npos);
    EXPECT_EQ(text.find("Musashi"), std::string::npos);
    EXPECT_NE(text.find("\"licences\" beside the program"), std::string::npos);
}

TEST(Licences, FullTextsLieBesideTheProgramWithTheirCopyrightLines) {
    const std::string folder = qv::licences_folder();
    std::set<std::string> named;
    for (const qv::LicenceEntry& entry : qv::licence_entries()) {
        // An entry with an empty file name has no full text to check.
        if (!*entry.file) continue;
        named.insert(entry.file);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(qv::read_file(qv::path_join(folder, entry.file), bytes)) << entry.file;
        const std::string text(bytes.begin(), bytes.end());
        EXPECT_NE(text.find("Copyright"), std::string::npos) << entry.file;
    }
    // Exactly seven distinct files are named, and the folder holds no file that is not one of
    // them.
    EXPECT_EQ(named.size(), 7u);
    for (const qv::DirEntry& file : qv::list_dir(folder, {}))
        EXPECT_TRUE(named.count(file.name)) << file.name;
}
