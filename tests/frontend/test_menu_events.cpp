// Menu events from keys and controller buttons, stick and d-pad navigation with its repeat timing,
// and the controller combination that opens the pause menu. Time comes from a test clock.
#include <gtest/gtest.h>

#include <vector>

#include "input_fixture.h"

namespace {

using qv::UiEventType;

// Fixture for menu events: the mapper's clock reads the static now, starting at 1000, so each test
// sets the time directly.
struct MenuEventTest : InputTest {
    void SetUp() override {
        InputTest::SetUp();
        now = 1000;
        // now is a static member, so a lambda with no captures can read it.
        mapper.ticks = [] { return now; };
    }
    std::vector<qv::UiEvent> translate(const SDL_Event& e) {
        std::vector<qv::UiEvent> out;
        mapper.translate_event(e, out);
        return out;
    }
    // Builds a zero-initialised key-down event with the given repeat flag; no real key press is
    // involved.
    static SDL_Event key(SDL_Scancode code, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event button(int b) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = uint8_t(b);
        return e;
    }
    // nav_repeat reads the current stick and d-pad state at time now, and emits at most one
    // navigation event per call.
    std::vector<qv::UiEvent> nav() {
        std::vector<qv::UiEvent> out;
        mapper.nav_repeat(out);
        return out;
    }
    static inline uint64_t now = 0;
};

TEST_F(MenuEventTest, KeysMakeEventsAndRepeatsFollowTheirKind) {
    struct Case {
        SDL_Scancode code;
        bool repeat;
        int type;  // 0: no event
        bool event_repeat;
    };
    // Arrow keys pass their repeat flag on. Accept ignores a repeated Z. Prev and Next fire on
    // repeats but are never marked as repeats. Unmapped keys such as A give nothing.
    const Case cases[] = {
        {SDL_SCANCODE_UP, false, int(UiEventType::Up), false},
        {SDL_SCANCODE_DOWN, true, int(UiEventType::Down), true},
        {SDL_SCANCODE_LEFT, true, int(UiEventType::Left), true},
        {SDL_SCANCODE_RIGHT, false, int(UiEventType::Right), false},
        {SDL_SCANCODE_Z, false, int(UiEventType::Accept), false},
        {SDL_SCANCODE_Z, true, 0, false},
        {SDL_SCANCODE_RETURN, false, int(UiEventType::Accept), false},
        {SDL_SCANCODE_SPACE, false, int(UiEventType::Accept), false},
        {SDL_SCANCODE_KP_ENTER, false, int(UiEventType::Accept), false},
        {SDL_SCANCODE_X, false, int(UiEventType::Back), false},
        {SDL_SCANCODE_BACKSPACE, true, 0, false},
        {SDL_SCANCODE_ESCAPE, false, int(UiEventType::Menu), false},
        {SDL_SCANCODE_C, false, int(UiEventType::Secondary), false},
        {SDL_SCANCODE_DELETE, false, int(UiEventType::Secondary), false},
        {SDL_SCANCODE_Q, true, int(UiEventType::Prev), false},
        {SDL_SCANCODE_PAGEUP, false, int(UiEventType::Prev), false},
        {SDL_SCANCODE_E, true, int(UiEventType::Next), false},
        {SDL_SCANCODE_PAGEDOWN, true, int(UiEventType::Next), false},
        {SDL_SCANCODE_A, false, 0, false},
    };
    for (const Case& c : cases) {
        // Set before each case to show that every key event clears last_from_pad, even one that
        // makes no menu event.
        mapper.last_from_pad = true;
        const auto out = translate(key(c.code, c.repeat));
        EXPECT_FALSE(mapper.last_from_pad);
        if (c.type == 0) {
            EXPECT_TRUE(out.empty()) << SDL_GetScancodeName(c.code);
            continue;
        }
        ASSERT_EQ(out.size(), 1u) << SDL_GetScancodeName(c.code);
        EXPECT_EQ(int(out[0].type), c.type) << SDL_GetScancodeName(c.code);
        EXPECT_EQ(out[0].repeat, c.event_repeat) << SDL_GetScancodeName(c.code);
        EXPECT_FALSE(out[0].from_pad);
    }
}

TEST_F(MenuEventTest, ControllerButtonsMakeEventsFromThePad) {
    struct Case {
        int button, type;
    };
    // Only A, B, X, Start and the shoulders make events; d-pad navigation comes from nav_repeat
    // instead.
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, int(UiEventType::Accept)},
        {SDL_CONTROLLER_BUTTON_B, int(UiEventType::Back)},
        {SDL_CONTROLLER_BUTTON_X, int(UiEventType::Secondary)},
        {SDL_CONTROLLER_BUTTON_START, int(UiEventType::Menu)},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, int(UiEventType::Prev)},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, int(UiEventType::Next)},
        {SDL_CONTROLLER_BUTTON_Y, 0},
        {SDL_CONTROLLER_BUTTON_BACK, 0},
        {SDL_CONTROLLER_BUTTON_GUIDE, 0},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, 0},
        {SDL_CONTROLLER_BUTTON_PADDLE1, 0},
    };
    for (const Case& c : cases) {
        // Cleared before each case to show that every button press sets last_from_pad, even one
        // that makes no event.
        mapper.last_from_pad = false;
        const auto out = translate(button(c.button));
        EXPECT_TRUE(mapper.last_from_pad);
        if (c.type == 0) {
            EXPECT_TRUE(out.empty()) << c.button;
            continue;
        }
        ASSERT_EQ(out.size(), 1u) << c.button;
        EXPECT_EQ(int(out[0].type), c.type);
        EXPECT_FALSE(out[0].repeat);
        EXPECT_TRUE(out[0].from_pad);
    }
    SDL_Event motion{};
    motion.type = SDL_CONTROLLERAXISMOTION;
    motion.caxis.value = 32000;
    // Axis motion makes no event here; stick navigation is read by nav_repeat.
    EXPECT_TRUE(translate(motion).empty());
    EXPECT_STREQ(qv::ui_event_name(int(UiEventType::Accept)), "Accept");
    EXPECT_STREQ(qv::ui_event_name(int(UiEventType::Back)), "Back");
    // Menu has no name, so ui_event_name gives an empty string.
    EXPECT_STREQ(qv::ui_event_name(int(UiEventType::Menu)), "");
}

// A held direction: one event at once, the next after 380 ms, then one every 90 ms.
TEST_F(MenuEventTest, AHeldStickRepeatsAfterADelay) {
    VirtualPad pad;
    mapper.open_controllers();
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -30000);
    mapper.last_from_pad = false;
    struct Step {
        uint64_t at;
        bool event, repeat;
    };
    // Trace: first event at 1000, repeat at 1380 (380 ms later), nothing at 1469. The repeat at
    // 1475 comes late, and the next one is due at 1475 + 90 = 1565, so each wait counts from the
    // last event sent.
    for (const Step& s :
         {Step{1000, true, false}, Step{1379, false, false}, Step{1380, true, true}, Step{1469, false, false},
          Step{1475, true, true}, Step{1564, false, false}, Step{1565, true, true}}) {
        now = s.at;
        const auto out = nav();
        ASSERT_EQ(out.size(), s.event ? 1u : 0u) << s.at;
        if (!s.event) continue;
        EXPECT_EQ(out[0].type, UiEventType::Up);
        EXPECT_EQ(out[0].repeat, s.repeat) << s.at;
        EXPECT_TRUE(out[0].from_pad);
    }
    EXPECT_TRUE(mapper.last_from_pad);
    // Another direction starts over; letting go and pushing again is a new first event.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    // Switching from up to right is a first event at 1570; the 380 ms delay restarts, so 1700
    // gives nothing.
    now = 1570;
    ASSERT_EQ(nav().size(), 1u);
    now = 1700;
    EXPECT_TRUE(nav().empty());
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    // With the stick centred nothing is held and no event comes.
    EXPECT_TRUE(nav().empty());
    // The d-pad counts as a direction too; pressing it after a release is a new first event, not a
    // repeat.
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    const auto out = nav();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, UiEventType::Down);
    EXPECT_FALSE(out[0].repeat);
}

// Ticks are 64-bit: 49.7 days after start-up, where a 32-bit count wraps, a held direction still
// waits its 380 ms instead of repeating on every pass.
TEST_F(MenuEventTest, NavigationTimingSurvivesThe32BitWrap) {
    VirtualPad pad;
    mapper.open_controllers();
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    // Starting 100 ms before 2^32, the 380 ms wait ends at 2^32 + 280, past the point where a
    // 32-bit count would wrap.
    now = (uint64_t(1) << 32) - 100;
    ASSERT_EQ(nav().size(), 1u);
    now += 16;
    EXPECT_TRUE(nav().empty());
    now += 16;
    EXPECT_TRUE(nav().empty());
    now = (uint64_t(1) << 32) + 280;
    EXPECT_EQ(nav().size(), 1u);
}

TEST_F(MenuEventTest, TheStickDecidesByItsDominantAxisAndTheFirstPadWins) {
    VirtualPad first, second;
    mapper.open_controllers();
    ASSERT_EQ(mapper.controller_count(), 2);
    struct Case {
        int16_t x, y;
        int direction;
    };
    // Directions are 1 up, 2 down, 3 left, 4 right. The threshold is strict: -20001 is up, -20000
    // is nothing. (-25000, -20001) is left because x is larger. A 25000 tie goes to x. -32768
    // works on both axes.
    for (const Case& c :
         {Case{0, -20001, 1}, Case{0, -20000, 0}, Case{0, 25000, 2}, Case{-25000, -20001, 3},
          Case{-20001, -25000, 1}, Case{25000, 25000, 4}, Case{-32768, 0, 3}, Case{0, -32768, 1}}) {
        first.axis(SDL_CONTROLLER_AXIS_LEFTX, c.x);
        first.axis(SDL_CONTROLLER_AXIS_LEFTY, c.y);
        EXPECT_EQ(mapper.stick_direction(), c.direction) << c.x << "," << c.y;
    }
    first.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    first.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    // With the first pad idle, the second pad's d-pad is used.
    second.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_EQ(mapper.stick_direction(), 4);
    // The first pad's d-pad then wins over the second's.
    first.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    EXPECT_EQ(mapper.stick_direction(), 1);
    first.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);  // up is tested first
    EXPECT_EQ(mapper.stick_direction(), 1);
}

TEST_F(MenuEventTest, TheMenuCombinationFiresOncePerPress) {
    VirtualPad first, second;
    mapper.open_controllers();
    struct Case {
        const char* combo;
        std::vector<int> buttons;
    };
    // Each combination is named by its buttons joined with "+", one to three of them.
    const Case cases[] = {
        {"back+start", {SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_START}},
        {"l3+r3", {SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK}},
        {"guide", {SDL_CONTROLLER_BUTTON_GUIDE}},
        {"lb+rb+start",
         {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
          SDL_CONTROLLER_BUTTON_START}},
    };
    for (const Case& c : cases) {
        mapper.menu_combo = c.combo;
        // All buttons but the last are held on the second pad, so a combination counts on any open
        // pad.
        for (size_t i = 0; i + 1 < c.buttons.size(); ++i) second.button(c.buttons[i], true);
        EXPECT_FALSE(mapper.menu_combo_pressed()) << c.combo;  // not complete yet
        second.button(c.buttons.back(), true);
        EXPECT_TRUE(mapper.menu_combo_pressed()) << c.combo;
        EXPECT_FALSE(mapper.menu_combo_pressed()) << c.combo;  // still held: no second press
        // Releasing one button and pressing it again makes a new press.
        second.button(c.buttons.front(), false);
        EXPECT_FALSE(mapper.menu_combo_pressed()) << c.combo;
        second.button(c.buttons.front(), true);
        EXPECT_TRUE(mapper.menu_combo_pressed()) << c.combo;
        for (int b : c.buttons) second.button(b, false);
        EXPECT_FALSE(mapper.menu_combo_pressed());
    }
    // With "select+start" set, back and start held on the first pad never fire.
    mapper.menu_combo = "select+start";
    first.button(SDL_CONTROLLER_BUTTON_BACK, true);
    first.button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_FALSE(mapper.menu_combo_pressed());
}

// Through SDL's own queue: a pushed key and a press on a virtual pad come back as events that
// translate into menu events.
TEST_F(MenuEventTest, EventsFromSdlsQueue) {
    VirtualPad pad;
    mapper.open_controllers();
    SDL_Event drain;
    // Events left from opening the pad are drained first, so only the two below are counted.
    while (SDL_PollEvent(&drain)) {
    }
    SDL_Event down = key(SDL_SCANCODE_PAGEDOWN);
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    pad.button(SDL_CONTROLLER_BUTTON_B, true);
    std::vector<qv::UiEvent> out;
    // The events come back in the order they happened: the pushed key first, then the pad button.
    for (SDL_Event e; SDL_PollEvent(&e);) mapper.translate_event(e, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].type, UiEventType::Next);
    EXPECT_FALSE(out[0].from_pad);
    EXPECT_EQ(out[1].type, UiEventType::Back);
    EXPECT_TRUE(out[1].from_pad);
    EXPECT_TRUE(mapper.last_from_pad);
}

// A device-added event makes no menu event, but it reopens the controllers, so the pad created
// before it is now counted.
TEST_F(MenuEventTest, HotPluggingReopensTheControllers) {
    EXPECT_EQ(mapper.controller_count(), 0);
    VirtualPad pad;
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    EXPECT_TRUE(translate(added).empty());
    EXPECT_EQ(mapper.controller_count(), 1);
}

}  // namespace
