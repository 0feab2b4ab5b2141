// Capturing a binding: a key, a button or an axis direction; Escape or six quiet seconds end it
// without one. Time comes from a test clock.
#include <gtest/gtest.h>

#include <vector>

#include "input_fixture.h"

namespace {

using qv::Binding;

struct CaptureTest : InputTest {
    void SetUp() override {
        InputTest::SetUp();
        now = 1000;
        mapper.ticks = [] { return now; };
    }
    std::vector<qv::UiEvent> send(const SDL_Event& e) {
        std::vector<qv::UiEvent> out;
        mapper.translate_event(e, out);
        return out;
    }
    static SDL_Event key(SDL_Scancode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        return e;
    }
    static SDL_Event button(int b) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = uint8_t(b);
        return e;
    }
    static SDL_Event axis(int a, int16_t value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = uint8_t(a);
        e.caxis.value = value;
        return e;
    }
    // Runs one capture of the event and returns what it bound.
    Binding capture(const SDL_Event& e) {
        mapper.start_capture();
        EXPECT_TRUE(send(e).empty());
        Binding out{Binding::Key, 999};
        EXPECT_TRUE(mapper.poll_capture(out));
        EXPECT_FALSE(mapper.capturing);
        EXPECT_TRUE(mapper.suppress_held);
        return out;
    }
    static inline uint64_t now = 0;
};

TEST_F(CaptureTest, KeysButtonsAndAxesAreCaptured) {
    struct Case {
        SDL_Event event;
        Binding expected;
    };
    const Case cases[] = {
        {key(SDL_SCANCODE_Z), {Binding::Key, SDL_SCANCODE_Z}},
        {key(SDL_SCANCODE_RETURN), {Binding::Key, SDL_SCANCODE_RETURN}},
        {button(SDL_CONTROLLER_BUTTON_Y), {Binding::Button, SDL_CONTROLLER_BUTTON_Y}},
        {button(SDL_CONTROLLER_BUTTON_START), {Binding::Button, SDL_CONTROLLER_BUTTON_START}},
        {axis(SDL_CONTROLLER_AXIS_RIGHTX, -30000), {Binding::AxisNegative, SDL_CONTROLLER_AXIS_RIGHTX}},
        {axis(SDL_CONTROLLER_AXIS_LEFTY, 26001), {Binding::AxisPositive, SDL_CONTROLLER_AXIS_LEFTY}},
        {axis(SDL_CONTROLLER_AXIS_LEFTY, -32768), {Binding::AxisNegative, SDL_CONTROLLER_AXIS_LEFTY}},
        // A pushed trigger is positive even where a platform reports it negative.
        {axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -30000),
         {Binding::AxisPositive, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}},
        {axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000),
         {Binding::AxisPositive, SDL_CONTROLLER_AXIS_TRIGGERLEFT}},
    };
    for (const Case& c : cases) {
        mapper.suppress_held = false;
        EXPECT_EQ(capture(c.event), c.expected) << qv::binding_label(c.expected);
    }
}

// A trigger pulled on a virtual pad, through SDL's event queue.
TEST_F(CaptureTest, APulledTriggerFromSdlsQueue) {
    VirtualPad pad;
    mapper.open_controllers();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    mapper.start_capture();
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    std::vector<qv::UiEvent> out;
    while (SDL_PollEvent(&e)) mapper.translate_event(e, out);
    EXPECT_TRUE(out.empty());
    Binding bound;
    ASSERT_TRUE(mapper.poll_capture(bound));
    EXPECT_EQ(bound, (Binding{Binding::AxisPositive, SDL_CONTROLLER_AXIS_TRIGGERLEFT}));
}

TEST_F(CaptureTest, SmallMovesAndTheGuideButtonAreNotCaptured) {
    mapper.start_capture();
    send(axis(SDL_CONTROLLER_AXIS_LEFTX, 26000));
    send(axis(SDL_CONTROLLER_AXIS_LEFTX, -26000));
    send(button(SDL_CONTROLLER_BUTTON_GUIDE));
    Binding out;
    EXPECT_FALSE(mapper.poll_capture(out));
    EXPECT_TRUE(mapper.capturing);
    // The last capture of a pass wins.
    send(key(SDL_SCANCODE_A));
    send(button(SDL_CONTROLLER_BUTTON_B));
    EXPECT_TRUE(mapper.poll_capture(out));
    EXPECT_EQ(out, (Binding{Binding::Button, SDL_CONTROLLER_BUTTON_B}));
}

// Escape ends a capture at once, also in the first seconds after start-up (where a start time of 0
// would not yet look six seconds old).
TEST_F(CaptureTest, EscapeCancelsAtOnce) {
    now = 1500;
    mapper.start_capture();
    mapper.last_from_pad = true;
    EXPECT_TRUE(send(key(SDL_SCANCODE_ESCAPE)).empty());
    EXPECT_TRUE(mapper.last_from_pad);  // capture keys do not change the hint style
    Binding out{Binding::Key, 5};
    EXPECT_TRUE(mapper.poll_capture(out));
    EXPECT_EQ(out, Binding{});
    EXPECT_FALSE(mapper.capturing);
    // The next capture starts clean.
    mapper.start_capture();
    EXPECT_FALSE(mapper.poll_capture(out));
    send(key(SDL_SCANCODE_ESCAPE));
    send(key(SDL_SCANCODE_X));  // pressed after Escape in the same pass: bound after all
    EXPECT_TRUE(mapper.poll_capture(out));
    EXPECT_EQ(out, (Binding{Binding::Key, SDL_SCANCODE_X}));
}

TEST_F(CaptureTest, SixQuietSecondsEndItWithoutABinding) {
    now = (uint64_t(1) << 32) - 2000;  // across the point where 32-bit ticks wrap
    mapper.start_capture();
    Binding out{Binding::Key, 5};
    now += 6000;
    EXPECT_FALSE(mapper.poll_capture(out));
    now += 1;
    EXPECT_TRUE(mapper.poll_capture(out));
    EXPECT_EQ(out, Binding{});
    EXPECT_TRUE(mapper.poll_capture(out));  // nothing running: done, out untouched
}

TEST_F(CaptureTest, NothingElseHappensWhileCapturing) {
    VirtualPad pad;
    mapper.open_controllers();
    mapper.start_capture();
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    std::vector<qv::UiEvent> out;
    mapper.nav_repeat(out);
    EXPECT_TRUE(out.empty());
    bind(P1_A, {Binding::Key, SDL_SCANCODE_Z});
    InputTest::key(SDL_SCANCODE_Z, true);
    EXPECT_EQ(poll()[P1_A], 0);
}

}  // namespace
