// The modal dialog: confirmations and alerts, its event rules, and its buttons on screen.
#include <gtest/gtest.h>

#include "test_screen.h"
#include "theme/theme.h"
#include "ui/dialog.h"

namespace {

using qv::UiEventType;

// Wraps a bare event type in a UiEvent with both flags false.
void send(qv::Dialog& d, UiEventType type) { d.handle(qv::UiEvent{type, false, false}); }

// A confirmation lists its action button first and Cancel second, and starts on Cancel (index 1).
// An immediate Accept therefore closes without running the action. Prev and Secondary neither move
// the selection nor close the dialog.
TEST(Dialog, AConfirmationStartsOnCancel) {
    qv::Dialog d;
    int deleted = 0;
    d.show_confirm(
        "Delete", "Delete slot 3?", [&] { ++deleted; }, "Delete");
    EXPECT_TRUE(d.open);
    EXPECT_EQ(d.buttons, (std::vector<std::string>{"Delete", "Cancel"}));
    EXPECT_EQ(d.selected, 1);
    send(d, UiEventType::Accept);
    EXPECT_FALSE(d.open);
    EXPECT_EQ(deleted, 0);

    d.show_confirm(
        "Delete", "Delete slot 3?", [&] { ++deleted; }, "Delete");
    send(d, UiEventType::Left);
    EXPECT_EQ(d.selected, 0);
    send(d, UiEventType::Prev);  // ignored
    send(d, UiEventType::Secondary);
    EXPECT_TRUE(d.open);
    send(d, UiEventType::Accept);
    EXPECT_EQ(deleted, 1);
}

// The dialog starts on 1. Right and Down step forward and Left and Up step back, wrapping at both
// ends, so the expected selections run 0, 1, 0, 1, 0.
TEST(Dialog, SelectionWrapsBothWays) {
    qv::Dialog d;
    d.show_confirm("Reset", "Reset?", nullptr, "Yes");
    struct Case {
        UiEventType type;
        int selected;
    };
    for (const Case& c : {Case{UiEventType::Right, 0}, Case{UiEventType::Down, 1}, Case{UiEventType::Up, 0},
                          Case{UiEventType::Left, 1}, Case{UiEventType::Left, 0}}) {
        send(d, c.type);
        EXPECT_EQ(d.selected, c.selected);
    }
    send(d, UiEventType::Accept);  // an empty action: nothing to run
    EXPECT_FALSE(d.open);
}

// Menu on a confirmation reports Cancel (1) to on_choice even though the action button is
// selected, then closes. An alert has only OK and clears on_choice; Right cannot leave index 0,
// and Back closes it.
TEST(Dialog, BackChoosesCancelOfAConfirmationAndJustClosesAnAlert) {
    qv::Dialog d;
    std::vector<int> choices;
    d.show_confirm(
        "Quit", "Quit?", [] {}, "Quit");
    d.on_choice = [&](int i) { choices.push_back(i); };
    d.selected = 0;
    send(d, UiEventType::Menu);
    EXPECT_EQ(choices, std::vector<int>{1});
    EXPECT_FALSE(d.open);

    d.show_alert("Could not load", "Missing files.");
    EXPECT_EQ(d.buttons, std::vector<std::string>{"OK"});
    EXPECT_FALSE(d.on_choice);
    send(d, UiEventType::Right);
    EXPECT_EQ(d.selected, 0);
    send(d, UiEventType::Back);
    EXPECT_FALSE(d.open);
}

// show_alert replaces the pending confirmation and drops its action, so Accept on OK never runs
// it.
TEST(Dialog, OpeningReplacesTheOldDialogWithoutRunningIt) {
    qv::Dialog d;
    bool ran = false;
    d.show_confirm(
        "Reset", "Reset?", [&] { ran = true; }, "Yes");
    d.show_alert("Saved", "Done.");
    d.selected = 0;
    send(d, UiEventType::Accept);
    EXPECT_FALSE(ran);
}

// The dialog must close before the chosen action runs; otherwise the alert the action opens would
// be shut straight away.
TEST(Dialog, AChoiceMayOpenTheNextDialog) {
    qv::Dialog d;
    d.show_confirm(
        "Reset", "Reset controls?", [&] { d.show_alert("Reset", "Controls reset."); }, "Yes");
    d.selected = 0;
    send(d, UiEventType::Accept);
    EXPECT_TRUE(d.open);
    EXPECT_EQ(d.message, "Controls reset.");
    EXPECT_EQ(d.buttons.size(), 1u);
}

// The message has three lines, counting the empty one, so the box is 3 × 28 + 120 + 50 = 254 high
// and 620 wide, with its corner at (240, 233). The shade is black at alpha 170 over white: 255 ×
// 85 / 255 = 85. Cancel sits 30 in from the right edge and the action button 160 + 14 further
// left. A closed dialog draws nothing.
TEST(Dialog, DrawnCentredWithTheSelectedButtonInTheAccent) {
    TestScreen screen(1100, 720);
    screen.clear(0xFFFFFF);
    const qv::Theme theme = qv::builtin_themes()[0];
    qv::Dialog d;
    d.show_confirm(
        "DELETE", "Delete slot 3?\n\nThis cannot be undone.", [] {}, "Delete");
    d.draw(screen.gfx, theme);
    // The shade: white under black at 170.
    EXPECT_NEAR(red(screen.pixel(5, 5)), 85, 2);
    // Three lines: a box of (3 x 28 + 120) + 50 = 254 high, 620 wide, centred.
    const double bx = (1100 - 620) / 2.0, by = (720 - 254) / 2.0;
    EXPECT_EQ(screen.pixel(int(bx + 300), int(by + 1)), 0xE8B33Au);  // the accent bar on top
    const double buttons_y = by + 254 - 62 + 30;
    const uint32_t cancel = screen.pixel(int(bx + 620 - 30 - 150), int(buttons_y));
    const uint32_t yes = screen.pixel(int(bx + 620 - 30 - 160 - 14 - 150), int(buttons_y));
    EXPECT_EQ(cancel, 0xE8B33Au);
    EXPECT_NE(yes, 0xE8B33Au);
    d.open = false;
    screen.clear(0xFFFFFF);
    d.draw(screen.gfx, theme);
    EXPECT_EQ(screen.pixel(5, 5), 0xFFFFFFu);
}

}  // namespace
