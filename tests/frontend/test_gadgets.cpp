// Gadgets: the list, the layout JSON with its limits, and the panels on the software renderer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gadgets/gadgets.h"
#include "test_screen.h"
#include "theme/theme.h"

namespace {

using nlohmann::json;

// Three game gadgets, in the order in which they must follow the built-ins. ScoreGame and the
// tests share this list, so build always sees the same features.
qv::GameFeatures game_features() {
    qv::GameFeatures features;
    features.gadgets = {{"score", "1P Score"}, {"hiscore", "High Score"}, {"score2", "2P Score"}};
    return features;
}

// A game whose scores are known, and whose second player's score is not available.
struct ScoreGame : qv::GameAdapter {
    qv::GameInfo info() const override { return {}; }
    qv::GameFeatures features() const override { return game_features(); }
    qv::ContentSpec content_spec() const override { return {}; }
    const std::vector<qv::InputDescriptor>& inputs() const override { return list; }
    bool load_content(const std::string&, std::string&) override { return true; }
    void reset() override {}
    void run_frame(const std::vector<uint8_t>&) override {}
    qv::VideoFrame video_frame() const override { return {}; }
    int64_t audio_samples(int16_t*, int) override { return 0; }
    // Counts each call in asked. It reports "score2" as unavailable by returning false, and fills
    // in "00012340" for "score" and "00050000" for any other id.
    bool gadget_value(const std::string& id, qv::GadgetValue& out) override {
        ++asked;
        if (id == "score2") return false;
        out = {id == "score" ? "00012340" : "00050000", 0.0, true};
        return true;
    }
    // The descriptors that inputs() returns, filled in by the GadgetDraw fixture.
    std::vector<qv::InputDescriptor> list;
    int asked = 0;
};

TEST(GadgetLayout, BuiltInsThenTheGamesGadgets) {
    qv::Gadgets g;
    g.build(game_features(), json());
    // Seven gadgets: the four built-ins first, then the game's three in feature order.
    ASSERT_EQ(g.list.size(), 7u);
    const char* ids[] = {"input", "fps", "frametime", "playtime", "score", "hiscore", "score2"};
    const char* labels[] = {"INPUT", "FPS", "FRAME TIME", "PLAY TIME", "1P Score", "High Score", "2P Score"};
    // The built-ins sit in a left column at x 0.02 and the game gadgets in a right column at x
    // 0.8. The game column steps down by 0.11.
    const double ys[] = {0.55, 0.06, 0.17, 0.3, 0.06, 0.17, 0.28};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(g.list[i].id, ids[i]);
        EXPECT_EQ(g.list[i].label, labels[i]);
        EXPECT_FALSE(g.list[i].on);
        EXPECT_DOUBLE_EQ(g.list[i].x, i < 4 ? 0.02 : 0.8);
        EXPECT_NEAR(g.list[i].y, ys[i], 1e-12);
        EXPECT_EQ(g.list[i].scale, 1.0);
        EXPECT_EQ(g.list[i].from_game, i >= 4);
    }
    EXPECT_TRUE(g.enabled);
    // find matches ids exactly, case included, and returns a pointer into list, or nullptr when
    // nothing matches.
    EXPECT_EQ(g.find("hiscore"), &g.list[5]);
    EXPECT_EQ(g.find("HISCORE"), nullptr);
}

TEST(GadgetLayout, ProfileThenUserLayoutsWithTheirLimits) {
    qv::Gadgets g;
    const json profile = {{"gadgets",
                           {{"enabled", true},
                            {"items",
                             {{"input", {{"on", true}, {"x", 0.04}}},
                              {"score", {{"on", true}, {"x", 1.5}, {"y", -0.2}, {"scale", 0.1}}},
                              {"nonsense", {{"on", true}}}}}}}};
    // The out-of-range values are clamped: x 1.5 becomes 0.98, y -0.2 becomes 0.0 and scale 0.1
    // becomes 0.5. The unknown id "nonsense" is ignored.
    g.build(game_features(), profile);
    EXPECT_TRUE(g.find("input")->on);
    EXPECT_DOUBLE_EQ(g.find("input")->x, 0.04);
    EXPECT_DOUBLE_EQ(g.find("score")->x, 0.98);
    EXPECT_DOUBLE_EQ(g.find("score")->y, 0.0);
    EXPECT_DOUBLE_EQ(g.find("score")->scale, 0.5);

    // The user's layout: wrong types are passed over, "enabled" alone keeps every position.
    g.from_json({{"items", {{"score", {{"on", "yes"}, {"x", "left"}, {"scale", 3}}}, {"fps", 7}}}});
    EXPECT_TRUE(g.find("score")->on);
    EXPECT_DOUBLE_EQ(g.find("score")->x, 0.98);
    EXPECT_DOUBLE_EQ(g.find("score")->scale, 2.5);
    g.from_json({{"enabled", false}});
    EXPECT_FALSE(g.enabled);
    EXPECT_TRUE(g.find("input")->on);
    // A non-boolean "enabled" and an "items" array are both ignored, so enabled stays false.
    g.from_json({{"enabled", "no"}, {"items", json::array()}});
    EXPECT_FALSE(g.enabled);
    g.from_json(json::array({1, 2}));
    g.from_json(json("text"));
    // Roots that are not objects change nothing, and the list keeps its seven gadgets.
    EXPECT_EQ(g.list.size(), 7u);

    // Written back: exactly the gadgets of the list.
    const json out = g.to_json();
    EXPECT_EQ(out["enabled"], false);
    EXPECT_EQ(out["items"].size(), 7u);
    EXPECT_FALSE(out["items"].contains("nonsense"));
    EXPECT_EQ(out["items"]["score"], (json{{"on", true}, {"x", 0.98}, {"y", 0.0}, {"scale", 2.5}}));

    qv::Gadgets again;
    again.build(game_features(), json());
    again.from_json(out);
    // Reading the output into a freshly built list and writing it again gives back the same JSON.
    EXPECT_EQ(again.to_json(), out);
}

struct GadgetDraw : ::testing::Test {
    GadgetDraw() : screen(1100, 720), theme(qv::builtin_themes()[0]) {
        gadgets.build(game_features(), json());
        // Player 1 has four directions, two buttons and Start. Only "Shot" has a short label.
        for (auto [kind, label, short_label] : {std::tuple{qv::InputKind::Up, "Up", ""},
                                                {qv::InputKind::Down, "Down", ""},
                                                {qv::InputKind::Left, "Left", ""},
                                                {qv::InputKind::Right, "Right", ""},
                                                {qv::InputKind::Button, "Shot", "A"},
                                                {qv::InputKind::Button, "Bomb", ""},
                                                {qv::InputKind::Start, "Start", ""}})
            game.list.push_back({"p1", label, 0, int32_t(kind), short_label});
        // A player 2 button (player 1 in the descriptor) lets the input panel be checked for
        // showing player 1 only.
        game.list.push_back({"p2.a", "P2 Shot", 1, int32_t(qv::InputKind::Button), "A"});
        // One state byte per descriptor, all released, in list order: bytes[1] is Down, bytes[3]
        // is Right and bytes[4] is Shot.
        bytes.assign(game.list.size(), 0);
        // stats points at the fixture's own bytes, list and game, so it is valid only while the
        // fixture lives and the fixture must not be copied.
        stats = qv::GadgetStats{59.94, 3.5, 3599.9, &bytes, &game.list, &game};
    }
    // Whether the panel of gadget `id` left anything at its top-left area.
    bool drawn(const std::string& id) {
        const qv::Gadget& g = *gadgets.find(id);
        // The x and y fractions are scaled to the 1100 x 720 screen. A 20 x 20 box, 2 px right of
        // and 20 px below the panel's origin, is checked for any pixel that differs from the
        // cleared colour.
        return screen.ink(0, SDL_Rect{int(1100 * g.x) + 2, int(720 * g.y) + 20, 20, 20}).w > 0;
    }
    // Clearing first keeps panels from an earlier draw from counting. arrange -1 arranges nothing;
    // any other value is an index into list (0 is input, 2 is frametime, 6 is score2).
    void draw(int arrange = -1) {
        screen.clear(0);
        gadgets.draw(screen.gfx, theme, stats, arrange);
    }

    TestScreen screen;
    qv::Theme theme;
    qv::Gadgets gadgets;
    ScoreGame game;
    std::vector<uint8_t> bytes;
    qv::GadgetStats stats;
};

TEST_F(GadgetDraw, OnlyPanelsThatAreOnOrArrangedAreDrawn) {
    gadgets.find("fps")->on = true;
    draw();
    EXPECT_TRUE(drawn("fps"));
    EXPECT_FALSE(drawn("frametime"));
    draw(2);  // arranging the frame time panel, which is off
    EXPECT_TRUE(drawn("frametime"));
    const qv::Gadget& ft = *gadgets.find("frametime");
    EXPECT_EQ(screen.pixel(int(1100 * ft.x) - 2, int(720 * ft.y) + 30), 0xFF5C39u);  // the accent2 outline
    gadgets.enabled = false;
    draw();
    EXPECT_FALSE(drawn("fps"));
    draw(0);  // while arranging, the panels that are on show anyway
    EXPECT_TRUE(drawn("fps"));
    EXPECT_TRUE(drawn("input"));
}

TEST_F(GadgetDraw, AnUnavailableGameValueHidesItsPanelUnlessArranged) {
    gadgets.find("score")->on = true;
    gadgets.find("score2")->on = true;
    draw();
    EXPECT_TRUE(drawn("score"));
    // score2's value is unavailable, so its panel is hidden even though it is on.
    EXPECT_FALSE(drawn("score2"));
    draw(6);
    EXPECT_TRUE(drawn("score2"));
    // With no adapter, game gadgets have no values, so their panels are hidden too.
    stats.adapter = nullptr;
    draw();
    EXPECT_FALSE(drawn("score"));
}

TEST_F(GadgetDraw, ValueTextsAreMeasuredAsFormatted) {
    gadgets.find("playtime")->on = true;
    draw();
    const qv::Gadget& p = *gadgets.find("playtime");
    const int X = int(1100 * p.x), Y = int(720 * p.y);
    // The colour sampled inside the panel is passed as the background, so the rectangle bounds
    // only the value's text.
    const SDL_Rect value = screen.ink(screen.pixel(X + 190, Y + 60), SDL_Rect{X + 10, Y + 28, 180, 36});
    // 3599.9 s is 59:59.
    EXPECT_NEAR(value.w, screen.gfx.measure(1, 30, "59:59"), 3);
}

TEST_F(GadgetDraw, TheInputDisplayShowsPlayerOnesStickAndButtons) {
    qv::Gadget& input = *gadgets.find("input");
    input.on = true;
    const double X = 1100 * input.x, Y = 720 * input.y;
    const int cx = int(X + 44), cy = int(Y + 72);
    draw();
    EXPECT_EQ(screen.pixel(cx, cy), 0x8D8A99u);  // the knob at rest, text_dim
    bytes[1] = 1;                                // down
    bytes[3] = 1;                                // right
    bytes[4] = 1;                                // the first button
    draw();
    // 0.55 × 26 = 14.3, which truncates to 14, so Down and Right together move the knob 14 px down
    // and 14 px right.
    const int shift = int(0.55 * 26);
    EXPECT_EQ(screen.pixel(cx + shift, cy + shift), 0xE8B33Au);  // knob pushed down-right, in the accent
    // Buttons from X + 92, 30 apart: pressed in accent2 (away from the caption in the middle).
    EXPECT_EQ(screen.pixel(int(X + 92 + 12 - 8), cy + 4), 0xFF5C39u);
    // The second button, Bomb, is not pressed: its colour must be neither accent2 nor the empty
    // background.
    const uint32_t idle = screen.pixel(int(X + 122 + 12 - 8), cy + 4);
    EXPECT_NE(idle, 0xFF5C39u);
    EXPECT_NE(idle, 0u);
    // Two buttons only: player 2's is not shown, nor is Start.
    const uint32_t panel = screen.pixel(int(X + 195), cy);
    // No ink differs from the panel colour where a third button would sit.
    EXPECT_EQ(screen.ink(panel, SDL_Rect{int(X + 152), cy - 14, 40, 28}).w, 0);
}

}  // namespace
