// A save file that cannot be read, on the slots pages: listed as damaged on both, never taken for an
// empty slot nor replaced without the question a save gets; and the load page's delete button.
#include <gtest/gtest.h>

#include <functional>

#include "menu_driver.h"
#include "text_on_screen.h"
#include "util/files.h"

namespace {

using qv::Frontend;
using Bytes = std::vector<uint8_t>;

// The file with its header replaced by another text.
Bytes with_header(const Bytes& file, const std::string& header) {
    const uint32_t length =
        uint32_t(file[4]) | uint32_t(file[5]) << 8 | uint32_t(file[6]) << 16 | uint32_t(file[7]) << 24;
    Bytes out(file.begin(), file.begin() + 4);
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(header.size() >> (8 * i)));
    out.insert(out.end(), header.begin(), header.end());
    out.insert(out.end(), file.begin() + 8 + length, file.end());
    return out;
}

struct Damage {
    const char* what;
    std::function<Bytes(const Bytes&)> apply;
};

const Damage DAMAGES[] = {
    {"cut to half its size",
     [](const Bytes& file) { return Bytes(file.begin(), file.begin() + std::ptrdiff_t(file.size() / 2)); }},
    {"a header of wrong types",
     [](const Bytes& file) {
         return with_header(
             file, R"({"date":20240501,"format":1,"game":"brakmor","playtime":"75","th":112,"tw":160})");
     }},
};

struct DamagedSaves : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(h.start_with_romset(), 0);
        h.pass();
        ASSERT_TRUE(m.open("Start Game"));
        h.pass(20);
        h.tap(SDL_SCANCODE_ESCAPE);
        ASSERT_EQ(h.top_title(), "PAUSED");
    }
    // Slot 1 written from the pause menu's save page, then damaged; back at the pause menu.
    void save_and_damage_slot_1(const Damage& damage) {
        ASSERT_TRUE(m.open("Save State"));
        ASSERT_TRUE(m.open("Slot 1"));
        if (h.app->dialog.open) {  // a save is there already
            h.tap(SDL_SCANCODE_LEFT);
            m.accept();
        }
        m.back();
        ASSERT_EQ(h.top_title(), "PAUSED");
        const Bytes damaged = damage.apply(slot_1());
        ASSERT_TRUE(qv::write_file_atomic(h.pref("saves/slot_1.qvs"), damaged.data(), damaged.size()));
    }
    Bytes slot_1() {
        Bytes bytes;
        qv::read_file(h.pref("saves/slot_1.qvs"), bytes);
        return bytes;
    }
    // The selected row as the page shows it: its value, then its description.
    std::pair<std::string, std::string> selected_row() {
        const qv::Page& page = *h.app->menu.top();
        const qv::MenuItem& row = page.items[size_t(page.selected)];
        return {row.value_text ? row.value_text() : "", row.description};
    }
    // Whether the picture panel beside the rows (the right half of the screen) shows the text, in the
    // panel's type.
    bool panel_shows(const std::string& text) {
        h.pass();
        qv::Gfx& g = h.app->gfx;
        return shows_text(g, h.screen(), {g.w / 2, 0, g.w / 2, g.h}, 1, 24 * g.scale, text);
    }
    AppHarness h;
    MenuDriver m{h, Via::Keys};
};

const std::pair<std::string, std::string> DAMAGED_ROW = {"damaged", "Save file is damaged."};

TEST_F(DamagedSaves, AreListedOnBothPagesAndReplacedOnlyOnYes) {
    for (const Damage& damage : DAMAGES) {
        SCOPED_TRACE(damage.what);
        save_and_damage_slot_1(damage);
        const Bytes damaged = slot_1();

        // Loading it says why, and leaves it.
        ASSERT_TRUE(m.open("Load State"));
        ASSERT_TRUE(m.select("Slot 1"));
        EXPECT_EQ(selected_row(), DAMAGED_ROW);
        EXPECT_TRUE(panel_shows("DAMAGED"));
        m.accept();
        EXPECT_EQ(h.app->mode, Frontend::Paused);
        EXPECT_EQ(h.top_title(), "LOAD STATE");
        ASSERT_FALSE(h.app->notifications.empty());
        EXPECT_EQ(h.app->notifications.back().text, "Save file is damaged.");
        EXPECT_TRUE(h.app->notifications.back().error);
        EXPECT_EQ(slot_1(), damaged);
        m.back();

        // Writing over it asks first: "Cancel" keeps it, "Overwrite" replaces it with a save.
        ASSERT_TRUE(m.open("Save State"));
        ASSERT_TRUE(m.select("Slot 1"));
        EXPECT_EQ(selected_row(), DAMAGED_ROW);
        EXPECT_TRUE(panel_shows("DAMAGED"));
        m.accept();
        ASSERT_TRUE(h.app->dialog.open);
        EXPECT_EQ(h.app->dialog.title, "Overwrite");
        m.accept();  // "Cancel" is preselected
        EXPECT_EQ(slot_1(), damaged);
        m.accept();
        ASSERT_TRUE(h.app->dialog.open);
        h.tap(SDL_SCANCODE_LEFT);
        m.accept();
        EXPECT_NE(slot_1(), damaged);
        EXPECT_TRUE(h.app->states.read_slot_info("1").exists);
        m.back();
    }
}

TEST_F(DamagedSaves, AreDeletedWithTheButtonTheHintBarNames) {
    // The glyph drawn in the hint bar for the input in use: on a key cap (0.8 of the hint size), or on
    // the controller's face button (0.85).
    struct Case {
        Via via;
        std::function<void()> press_delete;
        const char* glyph;
        double glyph_size;
    };
    const Case cases[] = {
        {Via::Keys, [&] { h.tap(SDL_SCANCODE_DELETE); }, "Del", 0.8},
        {Via::Pad, [&] { m.press(SDL_CONTROLLER_BUTTON_X); }, "X", 0.85},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(via_name(c.via));
        save_and_damage_slot_1(DAMAGES[0]);
        MenuDriver input_in_use(h, c.via);
        ASSERT_TRUE(input_in_use.open("Load State"));
        const qv::Page& page = *h.app->menu.top();
        EXPECT_EQ(page.subtitle, "Choose a save");
        ASSERT_EQ(page.hints.size(), 1u);
        EXPECT_EQ(page.hints[0].key_glyph, "Del");
        EXPECT_EQ(page.hints[0].pad_glyph, "X");
        ASSERT_TRUE(input_in_use.select("Slot 1"));
        h.pass();
        qv::Gfx& g = h.app->gfx;
        const int bar = int(62 * g.scale);
        EXPECT_TRUE(
            shows_text(g, h.screen(), {0, g.h - bar, g.w, bar}, 1, c.glyph_size * 20 * g.scale, c.glyph));
        c.press_delete();
        ASSERT_TRUE(h.app->dialog.open);
        EXPECT_EQ(h.app->dialog.title, "Delete");
        h.tap(SDL_SCANCODE_LEFT);
        m.accept();
        EXPECT_FALSE(h.exists("saves/slot_1.qvs"));
        // Nothing left to delete: no delete button in the hint bar.
        EXPECT_EQ(h.app->menu.top()->items[0].label, "No saves yet");
        EXPECT_TRUE(h.app->menu.top()->hints.empty());
        m.back();
    }
}

}  // namespace
