// The menu engine without drawing: the page stack, selection moves, value changes and event routing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "menu/menu.h"

namespace {

using qv::MenuItem;
using qv::UiEventType;

// Builds an event of the given type with both flag fields false; every test here sends only such
// events.
qv::UiEvent ev(UiEventType type) { return qv::UiEvent{type, false, false}; }

// Returns an owned page with the given title and rows, leaving its selection and scroll at the
// Page defaults so each test can set them before pushing.
std::unique_ptr<qv::Page> page_of(std::vector<MenuItem> rows, const std::string& title = "PAGE") {
    auto page = std::make_unique<qv::Page>();
    page->title = title;
    page->items = std::move(rows);
    return page;
}

// Takes the row by value and gives it a visibility test that always answers false, so selection
// moves and pushes must step over it.
MenuItem hidden(MenuItem item) {
    item.visible = [] { return false; };
    return item;
}

// An action row with an empty description and a null callback, for rows that are only selected,
// skipped or counted.
MenuItem action(const std::string& label) { return qv::make_action(label, "", nullptr); }

// A fresh menu starts fully settled (transition 1.0, forward). Pushing the first page moves its
// selection from 0 past the header and the hidden row to index 2, and restarts the slide at 0.
TEST(MenuStack, PushPlacesTheSelectionOnASelectableRow) {
    qv::Menu menu;
    EXPECT_EQ(menu.transition, 1.0);
    EXPECT_EQ(menu.direction, 1);
    menu.push(page_of({qv::make_header("H"), hidden(action("a")), action("b"), action("c")}));
    EXPECT_EQ(menu.pages.back()->selected, 2);
    EXPECT_EQ(menu.transition, 0.0);

    // A selection already on a selectable row is kept by push.
    auto kept = page_of({action("a"), action("b"), action("c")});
    kept->selected = 2;
    menu.push(std::move(kept));
    EXPECT_EQ(menu.pages.back()->selected, 2);

    auto headers = page_of({qv::make_header("A"), qv::make_header("B")});
    // Index 5 is past the end of this two-row page, yet push leaves it alone because no row can
    // take it.
    headers->selected = 5;
    menu.push(std::move(headers));
    EXPECT_EQ(menu.pages.back()->selected, 5);  // nothing selectable: left as it was
    EXPECT_EQ(menu.pages.size(), 3u);
}

// The size seen inside on_close is 1, so the page leaves the stack before its callback runs. Pop
// also slides backwards (direction -1) from 0.
TEST(MenuStack, PopClosesTheTopPageAfterTakingItOffTheStack) {
    qv::Menu menu;
    menu.push(page_of({action("root")}, "ROOT"));
    auto sub = page_of({action("x")}, "SUB");
    size_t pages_seen_by_on_close = 0;
    sub->on_close = [&] { pages_seen_by_on_close = menu.pages.size(); };
    menu.push(std::move(sub));
    menu.pop();
    EXPECT_EQ(pages_seen_by_on_close, 1u);
    ASSERT_EQ(menu.pages.size(), 1u);
    EXPECT_EQ(menu.pages.back()->title, "ROOT");
    EXPECT_EQ(menu.direction, -1);
    EXPECT_EQ(menu.transition, 0.0);
    menu.pop();
    menu.pop();  // empty: nothing
    EXPECT_TRUE(menu.pages.empty());
}

// A closing page's callback may open another page: that page stays on top, and the closing page is
// gone, not the one the callback opened.
TEST(MenuStack, APageOpenedByOnCloseStaysOnTop) {
    // Here on_close pushes a page. The callback's own push decides the final direction (1), and
    // the removed page is the closing one, not the new top.
    qv::Menu menu;
    menu.push(page_of({action("root")}, "ROOT"));
    auto picker = page_of({action("file")}, "BROWSER");
    bool alive_during_callback = false;
    picker->on_close = [&] {
        alive_during_callback = true;
        menu.push(page_of({action("ok")}, "CONFIRMED"));
    };
    menu.push(std::move(picker));
    menu.pop();
    EXPECT_TRUE(alive_during_callback);
    ASSERT_EQ(menu.pages.size(), 2u);
    EXPECT_EQ(menu.pages[0]->title, "ROOT");
    EXPECT_EQ(menu.pages[1]->title, "CONFIRMED");
    EXPECT_EQ(menu.direction, 1);
}

// Popping C runs its on_close, which pops B in turn. A stays as the only page, so each pop removes
// exactly one page.
TEST(MenuStack, AnOnCloseThatPopsTheNextPageLeavesTheRest) {
    qv::Menu menu;
    menu.push(page_of({action("a")}, "A"));
    menu.push(page_of({action("b")}, "B"));
    auto c = page_of({action("c")}, "C");
    c->on_close = [&] { menu.pop(); };
    menu.push(std::move(c));
    menu.pop();
    ASSERT_EQ(menu.pages.size(), 1u);
    EXPECT_EQ(menu.pages[0]->title, "A");
}

// Slots page: five rows, selection on the last one, scrolled, slide finished.
TEST(MenuStack, ReplaceTopKeepsOrResetsSelectionAndScroll) {
    qv::Menu menu;
    bool closed = false;
    auto slots = page_of({action("1"), action("2"), action("3"), action("4"), action("5")});
    slots->on_close = [&] { closed = true; };
    menu.push(std::move(slots));
    menu.pages.back()->selected = 4;
    menu.pages.back()->scroll = 33;
    menu.transition = 1.0;

    // Rebuilt in place with fewer rows: the selection clamps to the last row, nothing slides.
    menu.replace_top(page_of({action("1"), action("2"), action("3")}), true);
    // Replacing with keep set does not run the old page's on_close. The selection 4 clamps to 2,
    // the last of three rows, and scroll and transition carry over untouched.
    EXPECT_FALSE(closed);
    EXPECT_EQ(menu.pages.size(), 1u);
    EXPECT_EQ(menu.pages.back()->selected, 2);
    EXPECT_EQ(menu.pages.back()->scroll, 33);
    EXPECT_EQ(menu.transition, 1.0);

    // A kept selection on a header moves on to the next selectable row.
    menu.pages.back()->selected = 1;
    // Row 1 is now a header, so the kept selection 1 moves forward to row 2.
    menu.replace_top(page_of({action("1"), qv::make_header("H"), action("3")}), true);
    EXPECT_EQ(menu.pages.back()->selected, 2);

    // Without keep: back to the top, sliding in.
    menu.replace_top(page_of({action("a"), action("b")}), false);
    // Without keep, selection and scroll reset to 0, and the page slides in forwards like a push.
    EXPECT_EQ(menu.pages.back()->selected, 0);
    EXPECT_EQ(menu.pages.back()->scroll, 0);
    EXPECT_EQ(menu.transition, 0.0);
    EXPECT_EQ(menu.direction, 1);

    // A page without rows goes on as it is.
    auto empty = page_of({});
    empty->selected = 7;
    menu.transition = 0.5;
    // A page with no rows keeps its out-of-range selection 7, and even without keep the running
    // transition 0.5 is left as it was.
    menu.replace_top(std::move(empty), false);
    EXPECT_EQ(menu.pages.back()->selected, 7);
    EXPECT_EQ(menu.transition, 0.5);
}

TEST(MenuStack, TheTransitionTakesAboutAFifthOfASecond) {
    qv::Menu menu;
    menu.push(page_of({action("a")}));
    // After 0.1 s the value is 0.55, not 0.5, so the advance is not a plain five-per-second ramp.
    // A second 0.1 s ends it at exactly 1.0.
    menu.update(0.1);
    EXPECT_NEAR(menu.transition, 0.55, 1e-12);
    menu.update(0.1);
    EXPECT_EQ(menu.transition, 1.0);
}

TEST(MenuSelection, MovesWrapAndSkipHiddenRowsAndHeaders) {
    qv::Menu menu;
    // Indices: 0 header, 1 "a", 2 hidden "b", 3 "c", 4 header, 5 info row. The info row counts as
    // selectable.
    menu.push(page_of({qv::make_header("H"), action("a"), hidden(action("b")), action("c"),
                       qv::make_header("H2"), qv::make_info("i", nullptr)}));
    qv::Page& p = *menu.pages.back();
    struct Case {
        int from, delta, to;
    };
    // 1→3 skips the hidden row, 3→5 skips the header, and 5→1 and 1→5 wrap around past the leading
    // header.
    for (const Case& c : {Case{1, +1, 3}, Case{3, +1, 5}, Case{5, +1, 1}, Case{1, -1, 5}, Case{3, -1, 1}}) {
        p.selected = c.from;
        menu.move_selection(p, c.delta);
        EXPECT_EQ(p.selected, c.to) << c.from << " by " << c.delta;
    }
    qv::Page headers;
    headers.items = {qv::make_header("A"), qv::make_header("B")};
    headers.selected = 1;
    // With no selectable row, a move leaves the selection where it was.
    menu.move_selection(headers, +1);
    EXPECT_EQ(headers.selected, 1);
}

TEST(MenuAdjust, TogglesChoicesAndSliders) {
    qv::Menu menu;
    bool flag = false;
    MenuItem toggle = qv::make_toggle(
        "t", "", [&] { return flag; }, [&](bool v) { flag = v; });
    // A toggle flips whichever way it is adjusted: -1 turns it on, +1 turns it off.
    menu.adjust(toggle, -1);
    EXPECT_TRUE(flag);
    menu.adjust(toggle, +1);
    EXPECT_FALSE(flag);

    std::string value = "linear";
    MenuItem choice = qv::make_choice(
        "c", "", {{"nearest", "Nearest"}, {"linear", "Linear"}, {"sharp", "Sharp"}}, [&] { return value; },
        [&](const std::string& v) { value = v; });
    struct ChoiceCase {
        std::string from;
        int dir;
        std::string to;
    };
    // Choices step through the options and wrap at both ends. An unknown current value acts as the
    // first option: +1 gives "linear" and -1 wraps to "sharp".
    for (const ChoiceCase& c : {ChoiceCase{"linear", +1, "sharp"}, ChoiceCase{"sharp", +1, "nearest"},
                                ChoiceCase{"nearest", -1, "sharp"}, ChoiceCase{"bogus", +1, "linear"},
                                ChoiceCase{"bogus", -1, "sharp"}}) {
        value = c.from;
        menu.adjust(choice, c.dir);
        EXPECT_EQ(value, c.to) << c.from << " " << c.dir;
    }
    MenuItem no_options = qv::make_choice(
        "c", "", {}, [&] { return value; }, [&](const std::string&) { FAIL(); });
    menu.adjust(no_options, +1);

    double v = 0;
    MenuItem slider = qv::make_slider(
        "s", "", 0.0, 1.0, 0.05, [&] { return v; }, [&](double x) { v = x; });
    struct SliderCase {
        double from;
        int dir;
        double to;
    };
    // Results stay inside 0..1 and land on the step grid: 0.97 up stops at 1.0, and 0.32 lowered
    // by 0.05 comes out at 0.25, not 0.27.
    for (const SliderCase& c :
         {SliderCase{0.97, +1, 1.0}, SliderCase{0.0, -1, 0.0}, SliderCase{0.5, +1, 0.55},
          SliderCase{0.32, -1, 0.25}, SliderCase{1.0, +1, 1.0}}) {
        v = c.from;
        menu.adjust(slider, c.dir);
        EXPECT_NEAR(v, c.to, 1e-12) << c.from << " " << c.dir;
    }
    // Halfway values round away from zero.
    MenuItem halves = qv::make_slider(
        "h", "", -1.0, 1.0, 0.5, [&] { return v; }, [&](double x) { v = x; });
    // With step 0.5 from -1, 0.25 raised ends on 1.0 and -0.25 lowered ends on -1.0, the halfway
    // grid points being rounded outward.
    v = 0.25;
    menu.adjust(halves, +1);
    EXPECT_EQ(v, 1.0);
    v = -0.25;
    menu.adjust(halves, -1);
    EXPECT_EQ(v, -1.0);

    // A disabled row ignores adjustment, so flag stays false.
    toggle.enabled = [] { return false; };
    menu.adjust(toggle, +1);
    EXPECT_FALSE(flag);
}

// Rows: 0 counting action, 1 disabled action, 2 toggle, 3 slider (step 0.1, from 0.5), then ten
// plain rows 4..13, fourteen in all.
struct MenuEvents : ::testing::Test {
    MenuEvents() {
        MenuItem act = qv::make_action("Act", "", [this] { ++actions; });
        MenuItem disabled = qv::make_action("Off", "", [this] { ++actions; });
        disabled.enabled = [] { return false; };
        std::vector<MenuItem> rows = {
            act, disabled,
            qv::make_toggle(
                "T", "", [this] { return flag; }, [this](bool v) { flag = v; }),
            qv::make_slider(
                "S", "", 0, 1, 0.1, [this] { return value; }, [this](double v) { value = v; })};
        for (int i = 0; i < 10; ++i) rows.push_back(action("row " + std::to_string(i)));
        menu.push(page_of(std::move(rows), "ROOT"));
    }
    // handle writes back_at_root through the reference, so the fixture field shows what the last
    // event reported.
    bool send(UiEventType type) { return menu.handle(ev(type), back_at_root); }
    int& selected() { return menu.pages.back()->selected; }

    qv::Menu menu;
    bool back_at_root = false;
    int actions = 0;
    bool flag = false;
    double value = 0.5;
};

TEST_F(MenuEvents, EachRowKindAnswersItsEvents) {
    selected() = 0;
    // Left and Right on an action, and Accept on a disabled one, still count as handled though
    // nothing runs.
    EXPECT_TRUE(send(UiEventType::Left));
    EXPECT_TRUE(send(UiEventType::Right));
    EXPECT_EQ(actions, 0);  // Left and Right do nothing on an action
    EXPECT_TRUE(send(UiEventType::Accept));
    EXPECT_EQ(actions, 1);
    selected() = 1;
    EXPECT_TRUE(send(UiEventType::Accept));
    EXPECT_EQ(actions, 1);  // disabled
    selected() = 2;
    send(UiEventType::Accept);
    EXPECT_TRUE(flag);
    send(UiEventType::Left);
    EXPECT_FALSE(flag);
    selected() = 3;
    send(UiEventType::Accept);
    EXPECT_EQ(value, 0.5);  // Accept leaves a slider alone
    send(UiEventType::Right);
    EXPECT_NEAR(value, 0.6, 1e-12);
    // Secondary has no meaning on a slider row and comes back unhandled.
    EXPECT_FALSE(send(UiEventType::Secondary));
    EXPECT_FALSE(back_at_root);
}

TEST_F(MenuEvents, PrevAndNextMoveSixRowsWrapping) {
    selected() = 0;
    // Next jumps six rows: 0→6→12, then 12+6=18 wraps over fourteen rows to 4. Prev from 4 wraps
    // back to 12.
    send(UiEventType::Next);
    EXPECT_EQ(selected(), 6);
    send(UiEventType::Next);
    send(UiEventType::Next);
    EXPECT_EQ(selected(), 4);  // 12, then wrapping past row 13 to 4
    send(UiEventType::Prev);
    EXPECT_EQ(selected(), 12);
    send(UiEventType::Down);
    send(UiEventType::Up);
    EXPECT_EQ(selected(), 12);
}

TEST_F(MenuEvents, BackAtTheRootIsReportedAndBackOnASubPagePops) {
    // Back on the only page is handled and reported as back-at-root, but the page stays.
    EXPECT_TRUE(send(UiEventType::Back));
    EXPECT_TRUE(back_at_root);
    EXPECT_EQ(menu.pages.size(), 1u);
    bool closed = false;
    auto sub = page_of({action("x")});
    sub->on_close = [&] { closed = true; };
    menu.push(std::move(sub));
    // On a sub-page, Menu acts as Back: it pops the page, runs its on_close, and does not report
    // the root.
    EXPECT_TRUE(send(UiEventType::Menu));
    EXPECT_FALSE(back_at_root);
    EXPECT_TRUE(closed);
    EXPECT_EQ(menu.pages.size(), 1u);
}

TEST_F(MenuEvents, APagesOwnHandlerSeesEventsFirst) {
    std::vector<UiEventType> seen;
    // The page's handler sees every event first. Returning true for Accept consumes it, so the
    // action never runs, while Down goes on to the menu's own move.
    menu.pages.back()->on_event = [&](const qv::UiEvent& e) {
        seen.push_back(e.type);
        return e.type == UiEventType::Accept;
    };
    selected() = 0;
    EXPECT_TRUE(send(UiEventType::Accept));
    EXPECT_EQ(actions, 0);  // consumed
    send(UiEventType::Down);
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(MenuEvents, AnActionMayReplaceThePageThatHoldsIt) {
    // The action replaces the very page whose row is being accepted, and handle still reports the
    // event handled with the new page on top.
    menu.pages.back()->items[0].action = [this] { menu.replace_top(page_of({action("new")}, "NEW"), false); };
    selected() = 0;
    EXPECT_TRUE(send(UiEventType::Accept));
    EXPECT_EQ(menu.pages.back()->title, "NEW");
}

TEST(MenuRouting, PagesWithoutRowsAndAnEmptyStack) {
    qv::Menu menu;
    bool back = true;
    // With an empty stack nothing is handled, and the flag passed in as true is reset to false.
    EXPECT_FALSE(menu.handle(ev(UiEventType::Accept), back));
    EXPECT_FALSE(back);
    menu.push(page_of({}));
    // A page without rows still claims Secondary and Back, and Back reports the root.
    EXPECT_TRUE(menu.handle(ev(UiEventType::Secondary), back));
    EXPECT_TRUE(menu.handle(ev(UiEventType::Back), back));
    EXPECT_TRUE(back);
}

}  // namespace
