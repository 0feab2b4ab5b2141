// The embedded game profile and the two profile files that patch it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "data_folder.h"
#include "embedded_assets.h"
#include "sdl_log_capture.h"
#include "settings/profile.h"
#include "settings/settings.h"
#include "util/folders.h"

namespace {

using qv::Json;

// Parses the embedded text afresh on each call; this is the reference the patching tests compare
// against.
Json embedded() { return Json::parse(assets::profile_text()); }

// A profile file in the "profiles" folder next to the test program, removed afterwards. The game id
// is the process's own, so parallel tests never read each other's file.
class ProgramProfile {
public:
    // The id includes getpid(), and the file goes under base_dir()/profiles/, the program-folder
    // layer that load_profile reads.
    explicit ProgramProfile(const std::string& text)
        : id("profile-test-" + std::to_string(getpid())), path(qv::base_dir() + "profiles/" + id + ".json") {
        write_text(path, text);
    }
    ~ProgramProfile() {
        // The error_code overloads keep cleanup from throwing when the file or folder is already
        // gone.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        std::filesystem::remove(std::filesystem::path(path).parent_path(), ignored);  // only when empty
    }
    std::string id;
    std::string path;
};

}  // namespace

TEST(Profile, TheEmbeddedProfileIsPrintedAsTheLibraryPrintsIt) {
    const std::string text = assets::profile_text();
    // The fixed size and the exact round trip through dump_json with indent 2 plus a newline mean
    // any edit to the embedded text must keep the library's own formatting.
    EXPECT_EQ(text.size(), 9392u);
    EXPECT_EQ(qv::dump_json(embedded(), 2) + "\n", text);
}

TEST(Profile, TheEmbeddedProfileHoldsTheGamesDefaults) {
    const Json profile = embedded();
    // Eleven top-level keys; an added or removed key fails here first.
    EXPECT_EQ(profile.size(), 11u);
    EXPECT_EQ(profile["game_id"], "brakmor");
    EXPECT_EQ(profile["title"], "Brakmor");
    EXPECT_EQ(profile["platform"], "Arcade");
    EXPECT_EQ(profile["theme"], "azure");
    EXPECT_EQ(profile["display"], Json::parse(R"({"aspect_ratio": "4:3", "integer_scaling": true,
                                                  "filter": "nearest", "orientation": "auto"})"));
    for (const char* feature :
         {"save_states", "rewind", "gadgets", "crt_shader", "attract_preview", "fast_forward"})
        EXPECT_EQ(profile["features"][feature], true) << feature;
    EXPECT_EQ(profile["content"]["search_paths"].size(), 5u);
    EXPECT_EQ(profile["control_preset_names"]["stick"], "Arcade stick / fight pad");

    // The presets' bindings are checked where the input mapper applies them (test_input_presets.cpp).
    const Json& presets = profile["control_presets"];
    EXPECT_EQ(presets.size(), 3u);
    for (const char* preset : {"default", "triggers", "stick"})
        EXPECT_EQ(presets[preset].size(), 18u) << preset;

    const Json& items = profile["gadgets"]["items"];
    EXPECT_EQ(profile["gadgets"]["enabled"], true);
    EXPECT_EQ(items.size(), 7u);
    EXPECT_EQ(items["input"], Json::parse(R"({"on": true, "x": 0.04, "y": 0.62, "scale": 1.0})"));
    EXPECT_EQ(items["score2"], Json::parse(R"({"on": false, "x": 0.8, "y": 0.32, "scale": 1.0})"));
}

// The layering runs embedded text, then the program-folder file, then the data-folder file. The
// theme ends as "mono" from the data folder, and the title as "Patched" from the program folder.
// In display, zoom is added by the program file and filter is deleted by the data file's null.
// Keys no patch mentions, such as control_presets, stay as embedded.
TEST(Profile, TheDataFolderFilePatchesTheProgramFolderFileWhichPatchesTheEmbeddedText) {
    DataFolder data;
    ProgramProfile program(R"({"theme": "crimson", "title": "Patched", "display": {"zoom": 0.8}})");
    write_text(data.pref(program.id) + "profile.json", R"({"theme": "mono", "display": {"filter": null}})");
    Json profile;
    EXPECT_TRUE(qv::load_profile(profile, program.id, assets::profile_text()));
    EXPECT_EQ(profile["theme"], "mono");
    EXPECT_EQ(profile["title"], "Patched");
    EXPECT_EQ(profile["display"], Json::parse(R"({"aspect_ratio": "4:3", "integer_scaling": true,
                                                  "orientation": "auto", "zoom": 0.8})"));
    EXPECT_EQ(profile["control_presets"], embedded()["control_presets"]);
}

// A program-folder file whose JSON is an array is skipped with exactly one log line, yet the
// data-folder patch still applies on top of the embedded profile.
TEST(Profile, AProfileFileThatIsNoObjectIsLoggedAndIgnored) {
    DataFolder data;
    ProgramProfile program("[ ]");
    write_text(data.pref(program.id) + "profile.json", R"({"theme": "mono"})");
    SdlLogCapture log;
    Json profile;
    qv::load_profile(profile, program.id, assets::profile_text());
    EXPECT_EQ(profile["theme"], "mono");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "profile " + program.path + " is not valid JSON - ignored");
}

// Both unparsable text and a non-object give an empty object. feature_enabled then falls back to
// the default passed in, here true.
TEST(Profile, AnEmbeddedTextThatDoesNotParseGivesAnEmptyProfile) {
    DataFolder data;
    Json profile;
    qv::load_profile(profile, "brakmor", "{broken");
    EXPECT_EQ(profile, Json::object());
    qv::load_profile(profile, "brakmor", "[1]");
    EXPECT_EQ(profile, Json::object());
    qv::Settings settings;
    settings.profile = profile;
    EXPECT_TRUE(settings.feature_enabled("rewind", true));
}
