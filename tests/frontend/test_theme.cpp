// The built-in themes and theme files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data_folder.h"
#include "theme/theme.h"

namespace {

using qv::Json;

// Compares all four channels, alpha included, one field at a time.
bool same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

::testing::AssertionResult colors_equal(const qv::Theme& a, const qv::Theme& b) {
    // Lists the eleven colour fields as pointers to members; a failure reports the index into this
    // array, so reordering it changes what a reported index means. The name and backdrop are not
    // compared.
    const SDL_Color qv::Theme::*fields[] = {
        &qv::Theme::background, &qv::Theme::background2,    &qv::Theme::panel,   &qv::Theme::panel_edge,
        &qv::Theme::accent,     &qv::Theme::accent2,        &qv::Theme::accent3, &qv::Theme::text,
        &qv::Theme::text_dim,   &qv::Theme::highlight_text, &qv::Theme::alert};
    for (size_t i = 0; i < std::size(fields); ++i)
        if (!same(a.*fields[i], b.*fields[i]))
            return ::testing::AssertionFailure() << "colour " << i << " differs";
    return ::testing::AssertionSuccess();
}

class ThemeFiles : public ::testing::Test {
protected:
    // The temporary stream flushes and closes at the end of the statement, before load reads the
    // folder.
    void add(const std::string& name, const std::string& text) { std::ofstream(folder + "/" + name) << text; }
    std::vector<qv::Theme> load() {
        std::vector<qv::Theme> themes;
        qv::load_themes(themes, folder);
        return themes;
    }
    void SetUp() override { std::filesystem::create_directories(folder); }

    DataFolder data;
    // Initialised from data, which is declared first and so already exists. SetUp creates the
    // folder before any add writes into it.
    std::string folder = data.path("themes");
};

}  // namespace

// With no theme folder only the four built-ins remain, in this order. An unknown id, or even an
// empty list, yields a theme with id arcade_gold.
TEST(Theme, BuiltInThemes) {
    std::vector<qv::Theme> themes;
    qv::load_themes(themes, "/no/such/folder");
    EXPECT_EQ(qv::theme_ids(themes), (std::vector<std::string>{"arcade_gold", "crimson", "azure", "mono"}));
    const qv::Theme& azure = qv::find_theme(themes, "azure");
    EXPECT_EQ(azure.name, "Azure Circuit");
    EXPECT_TRUE(same(azure.background2, {0x0B, 0x18, 0x30, 255}));
    EXPECT_TRUE(same(azure.panel, {0x0B, 0x12, 0x22, 215}));
    EXPECT_TRUE(same(azure.highlight_text, {0x03, 0x10, 0x1F, 255}));
    EXPECT_TRUE(same(azure.alert, {0xFF, 0x4A, 0x4A, 255}));
    EXPECT_EQ(azure.backdrop, "stars");
    EXPECT_EQ(qv::theme_name(themes, "crimson"), "Crimson Cabinet");
    EXPECT_EQ(qv::find_theme(themes, "unknown").id, "arcade_gold");
    EXPECT_EQ(qv::find_theme({}, "mono").id, "arcade_gold");
}

// Only strings of seven or nine characters that start with '#' are parsed; other lengths, a
// missing '#', and non-strings give the fallback. Bad digits at the right length do not fall back:
// "#12ZZ56" gives blue 0x12 and opaque alpha.
TEST(Theme, ColourStrings) {
    const SDL_Color fallback = {1, 2, 3, 4};
    const struct {
        Json value;
        SDL_Color expected;
    } cases[] = {
        {"#FF8000", {0xFF, 0x80, 0x00, 255}},
        {"#ff800040", {0xFF, 0x80, 0x00, 0x40}},
        {"#12ZZ56", {0, 0, 0x12, 255}},
        {"#ABC", fallback},
        {"FF8000", fallback},
        {"#FF80001", fallback},
        {"#-12345", {0, 0, 0, 255}},
        {"#0x1234", {0, 0, 0, 255}},
        {12, fallback},
        {Json(), fallback},
    };
    for (const auto& c : cases) EXPECT_TRUE(same(qv::parse_color(c.value, fallback), c.expected)) << c.value;
}

// A theme with only an id takes its name from the id and its colours and backdrop from themes[0],
// and it is appended after the four built-ins at index 4.
TEST_F(ThemeFiles, AFileWithOnlyAnIdCopiesTheFirstTheme) {
    add("night.json", R"({"id": "night"})");
    const std::vector<qv::Theme> themes = load();
    ASSERT_EQ(themes.size(), 5u);
    const qv::Theme& night = themes[4];
    EXPECT_EQ(night.id, "night");
    EXPECT_EQ(night.name, "night");
    EXPECT_TRUE(colors_equal(night, themes[0]));
    EXPECT_EQ(night.backdrop, "grid");
}

// Colours not given come from the "mono" base, and "text": 5 is not a string, so mono's text
// colour stays. The alert colour remains 0xFF4A4A even though the file gives "#000000".
TEST_F(ThemeFiles, BaseColoursNameAndBackdrop) {
    add("red.json", R"({"id": "red", "base": "mono", "name": "Red Mono", "backdrop": "stripes",
                        "colors": {"accent": "#FF000080", "panel": "#102030", "text": 5, "alert": "#000000"}})");
    const std::vector<qv::Theme> themes = load();
    const qv::Theme& red = qv::find_theme(themes, "red");
    const qv::Theme& mono = qv::find_theme(themes, "mono");
    EXPECT_EQ(red.name, "Red Mono");
    EXPECT_EQ(red.backdrop, "stripes");
    EXPECT_TRUE(same(red.accent, {0xFF, 0, 0, 0x80}));
    EXPECT_TRUE(same(red.panel, {0x10, 0x20, 0x30, 255}));  // seven characters: opaque
    EXPECT_TRUE(same(red.text, mono.text));
    EXPECT_TRUE(same(red.alert, {0xFF, 0x4A, 0x4A, 255}));
    EXPECT_TRUE(same(red.accent2, mono.accent2));
}

// Files are read in name order, and a base must already be loaded. a.json names "second" before
// b.json is read, so "first" copies themes[0]. c.json bases on "second", itself based on crimson,
// so "third" matches themes[1]. d.json's "crimson" is appended, but lookup finds the built-in
// first.
TEST_F(ThemeFiles, FilesAreReadInSortedOrderAndNeverReplaceAnEarlierTheme) {
    add("a.json", R"({"id": "first", "base": "second"})");  // b.json is not read yet
    add("b.json", R"({"id": "second", "base": "crimson"})");
    add("c.json", R"({"id": "third", "base": "second"})");
    add("d.json", R"({"id": "crimson", "name": "Fake"})");
    const std::vector<qv::Theme> themes = load();
    EXPECT_EQ(qv::theme_ids(themes), (std::vector<std::string>{"arcade_gold", "crimson", "azure", "mono",
                                                               "first", "second", "third", "crimson"}));
    EXPECT_TRUE(colors_equal(qv::find_theme(themes, "first"), themes[0]));
    EXPECT_TRUE(colors_equal(qv::find_theme(themes, "third"), themes[1]));
    EXPECT_EQ(qv::theme_name(themes, "crimson"), "Crimson Cabinet");
}

// Rejected are text that is not JSON, a non-object, a missing or non-string id, a wrongly typed
// base, name, backdrop or colors, nesting too deep, a file not ending in .json, and a folder named
// like one; only the built-ins remain.
TEST_F(ThemeFiles, FilesThatAreNoThemeAreSkipped) {
    add("1.json", "not json");
    add("2.json", "[1]");
    add("3.json", R"({"name": "no id"})");
    add("4.json", R"({"id": 7})");
    add("5.json", R"({"id": "x", "base": 3})");
    add("6.json", R"({"id": "x", "name": ["a"]})");
    add("7.json", R"({"id": "x", "backdrop": false})");
    add("8.json", R"({"id": "x", "colors": "#FFFFFF"})");
    add("9.json", std::string(1000, '{'));
    add("ok.txt", R"({"id": "not a json file"})");
    std::filesystem::create_directories(folder + "/dir.json");
    EXPECT_EQ(load().size(), 4u);
}
