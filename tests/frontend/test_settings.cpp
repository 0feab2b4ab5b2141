// The layered settings store and its file.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "data_folder.h"
#include "sdl_log_capture.h"
#include "settings/display_ranges.h"
#include "settings/settings.h"

namespace {

using qv::Json;

// Reads the file in binary mode, with no newline translation, so the saved text can be compared
// byte for byte.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sets the user and profile layers directly instead of loading, so each test controls both layers
// exactly.
qv::Settings layered(const char* user, const char* profile) {
    qv::Settings settings;
    settings.user = Json::parse(user);
    settings.profile = Json::parse(profile);
    return settings;
}

}  // namespace

// An empty segment, as in "display..x", is looked up as the key "". A path through a non-object,
// such as "top" holding 5, gives nullptr, and so does a null root.
TEST(Settings, DottedKeysWalkObjectsOnly) {
    const Json root = Json::parse(R"({"display": {"filter": "linear", "": {"x": 1}}, "top": 5})");
    ASSERT_NE(qv::json_at_path(root, "display.filter"), nullptr);
    EXPECT_EQ(*qv::json_at_path(root, "display.filter"), "linear");
    EXPECT_EQ(*qv::json_at_path(root, "display..x"), 1);
    EXPECT_EQ(qv::json_at_path(root, "top.x"), nullptr);
    EXPECT_EQ(qv::json_at_path(root, "display.missing"), nullptr);
    EXPECT_EQ(qv::json_at_path(Json(), "top"), nullptr);
}

// The user layer is read first, and a value of the wrong type there falls through to the profile:
// filter 3 in the user layer gives the profile's "linear". When both layers have the wrong type,
// the fallback comes back.
TEST(Settings, ReadsPassOverValuesOfTheWrongType) {
    const qv::Settings settings =
        layered(R"({"display": {"filter": 3, "crt": 1, "vsync": false}, "audio": {"volume": "80"}})",
                R"({"display": {"filter": "linear", "crt": true, "zoom": 0.75}, "audio": {"volume": 55}})");
    EXPECT_EQ(settings.get_string("display.filter", "nearest"), "linear");
    EXPECT_TRUE(settings.get_bool("display.crt", false));  // the user's 1 is no boolean
    EXPECT_FALSE(settings.get_bool("display.vsync", true));
    EXPECT_EQ(settings.get_int("audio.volume", 100), 55);  // the user's "80" is no number
    EXPECT_EQ(settings.get_double("display.zoom", 1.0), 0.75);
    EXPECT_EQ(settings.get_string("display.zoom", "x"), "x");  // numbers are no strings

    const qv::Settings neither =
        layered(R"({"display": {"filter": 3}})", R"({"display": {"filter": false}})");
    EXPECT_EQ(neither.get_string("display.filter", "nearest"), "nearest");
}

// Fractions drop toward zero (-2.9 gives -2), and any value outside int saturates, including 1e12
// and the unsigned 18446744073709551615.
TEST(Settings, GetIntTruncatesTowardZeroAndSaturatesOutOfRange) {
    const struct {
        const char* json;
        int expected;
    } cases[] = {
        {"2.9", 2},
        {"-2.9", -2},
        {"7", 7},
        {"1e12", INT_MAX},
        {"-1e12", INT_MIN},
        {"3000000000", INT_MAX},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"18446744073709551615", INT_MAX},
    };
    for (const auto& c : cases) {
        qv::Settings settings;
        settings.user = Json::parse(std::string(R"({"n": )") + c.json + "}");
        EXPECT_EQ(settings.get_int("n", 0), c.expected) << c.json;
    }
}

// The user's "rewind": false is ignored. A profile value that is not a boolean ("gadgets": 0)
// counts as absent and gives the fallback.
TEST(Settings, FeaturesComeFromTheProfileOnly) {
    const qv::Settings settings =
        layered(R"({"features": {"rewind": false}})",
                R"({"features": {"rewind": true, "crt_shader": false, "gadgets": 0}})");
    EXPECT_TRUE(settings.feature_enabled("rewind", false));
    EXPECT_FALSE(settings.feature_enabled("crt_shader", true));
    EXPECT_TRUE(settings.feature_enabled("gadgets", true));  // not a boolean
    EXPECT_TRUE(settings.feature_enabled("missing", true));
}

// The string "oops" under "display" is replaced by an object so "mask" can go in. Setting "input"
// replaces its whole object, so "preset" is gone.
TEST(Settings, SetValueMakesObjectsOnTheWayAndReplacesWhole) {
    qv::Settings settings;
    settings.set_value("audio.volume", 80);
    EXPECT_EQ(settings.user, Json::parse(R"({"audio": {"volume": 80}})"));
    EXPECT_TRUE(settings.dirty);

    settings.user = Json::parse(R"({"display": "oops", "input": {"deadzone": 0.3, "preset": "stick"}})");
    settings.set_value("display.mask", "shadow");
    settings.set_value("input", Json::parse(R"({"deadzone": 0.5})"));
    EXPECT_EQ(settings.user, Json::parse(R"({"display": {"mask": "shadow"}, "input": {"deadzone": 0.5}})"));
}

// The expected text has two-space indents, keys in sorted order whatever the insertion order
// (audio, content, ui), UTF-8 bytes written as they are rather than escaped, and no newline at the
// end.
TEST(Settings, SavesIndentedSortedUtf8WithoutFinalNewlineAndOnlyWhenChanged) {
    DataFolder data;
    qv::Settings settings;
    settings.load(data.path("settings.json"));
    settings.set_value("ui.theme", "mono");
    settings.set_value("audio.volume", 80);
    settings.set_value("content.path", "/home/player/R\xC3\xB6ms/brakmor.zip");
    settings.save();
    EXPECT_FALSE(settings.dirty);
    EXPECT_EQ(contents(data.path("settings.json")),
              "{\n  \"audio\": {\n    \"volume\": 80\n  },\n  \"content\": {\n    \"path\": "
              "\"/home/player/R\xC3\xB6ms/brakmor.zip\"\n  },\n  \"ui\": {\n    \"theme\": \"mono\"\n  }\n}");

    // With dirty now false, save writes nothing, so the deleted file stays gone.
    std::filesystem::remove(data.path("settings.json"));
    settings.save();  // nothing changed since
    EXPECT_FALSE(std::filesystem::exists(data.path("settings.json")));
}

TEST(Settings, AFileNameThatIsNotUtf8IsSavedInsteadOfStoppingTheProgram) {
    DataFolder data;
    qv::Settings settings;
    settings.load(data.path("settings.json"));
    settings.set_value("content.path", "/roms/caf\xE9.zip");  // Latin-1 bytes from a Linux file name
    settings.save();
    EXPECT_FALSE(settings.dirty);
    qv::Settings again;
    again.load(data.path("settings.json"));
    // The lone byte 0xE9 is not valid UTF-8 and comes back as EF BF BD, the UTF-8 form of the
    // replacement character U+FFFD.
    EXPECT_EQ(again.get_string("content.path", ""), "/roms/caf\xEF\xBF\xBD.zip");
}

// The parent folder does not exist, so the write fails and dirty stays true for a later save to
// retry.
TEST(Settings, AFailedSaveStaysDirty) {
    DataFolder data;
    qv::Settings settings;
    settings.load(data.path("missing-folder/settings.json"));
    settings.set_value("a", 1);
    settings.save();
    EXPECT_TRUE(settings.dirty);
}

// For each case, load copies the original text to path + ".bad", logs exactly one line naming that
// copy, and starts from an empty user object. A later save then rewrites only settings.json.
TEST(Settings, ADamagedFileIsKeptAsBadBeforeTheDefaultsReplaceIt) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"damaged JSON", "{\"audio\": {\"volume\": 80,"},
        {"an array", "[1, 2]"},
        {"nesting too deep to print", std::string(100000, '[') + std::string(100000, ']')},
        {"comments", "{\"a\": 1 /* no */}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DataFolder data;
        const std::string path = data.path("settings.json");
        write_text(path, c.text);
        SdlLogCapture log;
        qv::Settings settings;
        settings.load(path);
        EXPECT_EQ(settings.user, Json::object());
        EXPECT_EQ(contents(path + ".bad"), c.text);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("settings.json.bad"), std::string::npos) << log.lines[0];

        settings.set_value("audio.volume", 100);
        settings.save();
        EXPECT_EQ(contents(path + ".bad"), c.text);  // the save replaces only settings.json
        EXPECT_EQ(contents(path), "{\n  \"audio\": {\n    \"volume\": 100\n  }\n}");
    }
}

// Both a missing file and an empty one give an empty object, and neither leaves a .bad copy or
// marks the settings dirty.
TEST(Settings, AMissingOrEmptyFileGivesAnEmptyLayerAndNothingIsKept) {
    DataFolder data;
    qv::Settings settings;
    settings.load(data.path("settings.json"));
    EXPECT_EQ(settings.user, Json::object());
    EXPECT_EQ(settings.path, data.path("settings.json"));
    write_text(data.path("settings.json"), "");
    settings.load(data.path("settings.json"));
    EXPECT_EQ(settings.user, Json::object());
    EXPECT_FALSE(std::filesystem::exists(data.path("settings.json.bad")));
    EXPECT_FALSE(settings.dirty);
}

// Out-of-range numbers are pulled to the menu's bounds: zoom -3 gives 0.5 and gamma 1e300 gives
// 1.6. A value that is not a number, such as "big", gives the fallback.
TEST(Settings, DisplayValuesAreKeptInsideTheRangesTheMenusOffer) {
    const struct {
        const char* key;
        const char* json;
        double fallback, expected;
    } cases[] = {
        {"display.zoom", "-3", 1.0, 0.5},          {"display.zoom", "0.75", 1.0, 0.75},
        {"display.gamma", "1e300", 1.0, 1.6},      {"display.brightness", "0.1", 1.0, 0.5},
        {"display.scanlines", "7", 0.45, 1.0},     {"display.curvature", "-0.5", 0.0, 0.0},
        {"display.mask_strength", "2", 0.35, 1.0}, {"display.glow", "0.3", 0.0, 0.3},
        {"display.zoom", "\"big\"", 0.9, 0.9},
    };
    for (const auto& c : cases) {
        qv::Settings settings;
        // c.key + 8 skips the eight characters of "display.", so the remaining key is nested under
        // "display".
        settings.user = Json::parse(std::string(R"({"display": {")") + (c.key + 8) + "\": " + c.json + "}}");
        EXPECT_EQ(qv::get_display_double(settings, c.key, c.fallback), c.expected) << c.key << " " << c.json;
    }
    qv::Settings settings;
    // A non-finite value gives the fallback 0.9 rather than zoom's lower bound of 0.5.
    settings.set_value("display.zoom", -std::numeric_limits<double>::infinity());
    EXPECT_EQ(qv::get_display_double(settings, "display.zoom", 0.9), 0.9);
}
