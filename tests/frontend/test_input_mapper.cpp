// Polling the inputs: keys and virtual controllers, autofire, opposite directions, held inputs.
#include "input_fixture.h"

namespace {

using qv::Binding;

}  // namespace

// Tests how the input mapper turns held keys and virtual controller state into one pressed flag
// per input on each poll. Each test binds inputs through the fixture, sets fake key or VirtualPad
// state, and compares the vector from poll(), indexed by input number, with the expected flags.
// Autofire periods, cancelling of opposite directions, the suppress_held and capturing flags, and
// stick and trigger thresholds all act on that vector. The tests create each VirtualPad before
// calling open_controllers, and a player reads only the pad in its own slot. The first test checks
// attach: every input starts with an empty binding list and zero autofire, so nothing reads
// pressed.
TEST_F(InputTest, AttachGivesEveryInputAnEmptyListAndNoAutofire) {
    EXPECT_EQ(mapper.descriptors, &inputs);
    EXPECT_EQ(mapper.bindings.size(), size_t(INPUT_COUNT));
    EXPECT_EQ(mapper.turbo, std::vector<int>(INPUT_COUNT, 0));
    EXPECT_FALSE(mapper.any_bound_input_held());
    EXPECT_EQ(poll(), std::vector<uint8_t>(INPUT_COUNT, 0));
    EXPECT_EQ(mapper.controller_count(), 0);
    EXPECT_FALSE(mapper.last_from_pad);
}

// The expected patterns are on where frame modulo period is below half the period: 2 gives 1010, 3
// gives on at frames 0, 3 and 6, 4 gives 1100. Periods of 0, 1 or below read held on every frame.
TEST_F(InputTest, AutofirePeriods) {
    const struct {
        int period;
        const char* pattern;  // frames 0 .. 7
    } cases[] = {{0, "11111111"}, {1, "11111111"}, {2, "10101010"},
                 {3, "10010010"}, {4, "11001100"}, {-5, "11111111"}};
    bind(P1_A, {Binding::Key, SDL_SCANCODE_Z});
    key(SDL_SCANCODE_Z, true);
    for (const auto& c : cases) {
        // The same held key is polled under each period in turn, with the frame number passed
        // explicitly, so the pattern depends only on the frame.
        mapper.turbo[P1_A] = c.period;
        std::string pattern;
        for (uint64_t frame = 0; frame < 8; ++frame) pattern += char('0' + poll(frame)[P1_A]);
        EXPECT_EQ(pattern, c.pattern) << "period " << c.period;
    }
}

// Up with down, or left with right, held by the same player both read released; other directions
// of that player and the other player's inputs are untouched.
TEST_F(InputTest, OppositeDirectionsOfOnePlayerCancel) {
    const struct {
        std::vector<size_t> held;
        std::vector<size_t> seen;
    } cases[] = {
        {{P1_LEFT, P1_RIGHT}, {}},
        {{P1_UP, P1_DOWN, P1_LEFT}, {P1_LEFT}},
        {{P1_UP, P2_DOWN}, {P1_UP, P2_DOWN}},
        {{P2_LEFT, P2_RIGHT, P1_RIGHT}, {P1_RIGHT}},
        {{P1_UP, P1_RIGHT}, {P1_UP, P1_RIGHT}},
    };
    const SDL_Scancode keys[] = {SDL_SCANCODE_A, SDL_SCANCODE_B, SDL_SCANCODE_C, SDL_SCANCODE_D,
                                 SDL_SCANCODE_E, SDL_SCANCODE_F, SDL_SCANCODE_G, SDL_SCANCODE_H,
                                 SDL_SCANCODE_I, SDL_SCANCODE_J, SDL_SCANCODE_K, SDL_SCANCODE_L};
    // Each input from P1_UP through P2_RIGHT gets the letter at its own index in keys, so a case
    // names held inputs and the matching keys follow.
    for (size_t input = P1_UP; input <= P2_RIGHT; ++input) bind(input, {Binding::Key, keys[input]});
    for (const auto& c : cases) {
        // Keys from the previous case are released so they cannot leak into this one.
        FakeKeys::release_all();
        for (size_t input : c.held) key(keys[input], true);
        std::vector<uint8_t> expected(INPUT_COUNT, 0);
        for (size_t input : c.seen) expected[input] = 1;
        EXPECT_EQ(poll(), expected) << ::testing::PrintToString(c.held);
    }
}

// With suppress_held set, polls read all zeros until a poll finds no bound input held; only then
// does the flag clear.
TEST_F(InputTest, AfterAMenuNothingIsSeenUntilEveryBoundInputIsReleased) {
    bind(P1_A, {Binding::Key, SDL_SCANCODE_Z});
    bind(P1_START, {Binding::Key, SDL_SCANCODE_1});
    mapper.suppress_held = true;
    key(SDL_SCANCODE_Z, true);
    EXPECT_EQ(poll(), std::vector<uint8_t>(INPUT_COUNT, 0));
    key(SDL_SCANCODE_1, true);
    key(SDL_SCANCODE_Z, false);
    EXPECT_EQ(poll(), std::vector<uint8_t>(INPUT_COUNT, 0));
    // Start went down before Z came up, so a bound input was held on every poll and suppression
    // stays on.
    EXPECT_TRUE(mapper.suppress_held);
    key(SDL_SCANCODE_1, false);
    // X is unbound, so holding it does not keep suppression on; this poll clears the flag yet
    // still reads nothing, because no bound input is down.
    key(SDL_SCANCODE_X, true);  // not bound
    EXPECT_EQ(poll(), std::vector<uint8_t>(INPUT_COUNT, 0));
    EXPECT_FALSE(mapper.suppress_held);
    key(SDL_SCANCODE_Z, true);
    EXPECT_EQ(poll()[P1_A], 1);
}

TEST_F(InputTest, WhileCapturingEverythingReadsReleased) {
    bind(P1_A, {Binding::Key, SDL_SCANCODE_Z});
    key(SDL_SCANCODE_Z, true);
    mapper.capturing = true;
    EXPECT_EQ(poll(), std::vector<uint8_t>(INPUT_COUNT, 0));
    mapper.capturing = false;
    EXPECT_EQ(poll()[P1_A], 1);
}

// Scancodes are valid from 0 up to SDL_NUM_SCANCODES - 1; -1 and SDL_NUM_SCANCODES read not held
// instead of indexing the key state.
TEST_F(InputTest, AKeyCodeOutsideTheKeyboardStateIsNeverHeld) {
    FakeKeys::keys[SDL_NUM_SCANCODES - 1] = 1;
    EXPECT_TRUE(mapper.binding_active({Binding::Key, SDL_NUM_SCANCODES - 1}, 0));
    EXPECT_FALSE(mapper.binding_active({Binding::Key, SDL_NUM_SCANCODES}, 0));
    EXPECT_FALSE(mapper.binding_active({Binding::Key, -1}, 0));
}

TEST_F(InputTest, AutofireOnAVirtualPadButton) {
    VirtualPad pad;
    mapper.open_controllers();
    bind(P1_A, {Binding::Button, SDL_CONTROLLER_BUTTON_A});
    mapper.turbo[P1_A] = 4;
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    std::string pattern;
    // Frames 100 to 107 with period 4: 100 mod 4 is 0, so the pattern matches the one starting at
    // frame 0.
    for (uint64_t frame = 100; frame < 108; ++frame) pattern += char('0' + poll(frame)[P1_A]);
    EXPECT_EQ(pattern, "11001100");
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    // Once released, the button reads 0 even on frame 100, where autofire would be on.
    EXPECT_EQ(poll(100)[P1_A], 0);
}

// Cancelling works across kinds of binding: a d-pad left and a stick right on one player cancel,
// while up is unaffected.
TEST_F(InputTest, OppositeDirectionsOnAVirtualPad) {
    VirtualPad pad;
    mapper.open_controllers();
    bind(P1_LEFT, {Binding::Button, SDL_CONTROLLER_BUTTON_DPAD_LEFT});
    bind(P1_RIGHT, {Binding::AxisPositive, SDL_CONTROLLER_AXIS_LEFTX});
    bind(P1_UP, {Binding::Button, SDL_CONTROLLER_BUTTON_DPAD_UP});
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    std::vector<uint8_t> pressed = poll();
    EXPECT_EQ(pressed[P1_LEFT], 0);
    EXPECT_EQ(pressed[P1_RIGHT], 0);
    EXPECT_EQ(pressed[P1_UP], 1);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    pressed = poll();
    // With the d-pad left released, the stick alone drives right.
    EXPECT_EQ(pressed[P1_RIGHT], 1);
}

// Deadzone 0.3 makes the stick threshold 0.3 × 32767 = 9830.1, so 9830 stays inside and 9831 is
// active; the same holds mirrored for the negative half.
TEST_F(InputTest, StickAndTriggerThresholdsAreStrict) {
    VirtualPad pad;
    mapper.open_controllers();
    mapper.deadzone = 0.3;  // 9830 of 32767
    const Binding right{Binding::AxisPositive, SDL_CONTROLLER_AXIS_LEFTX};
    const Binding left{Binding::AxisNegative, SDL_CONTROLLER_AXIS_LEFTX};
    const Binding trigger{Binding::AxisPositive, SDL_CONTROLLER_AXIS_TRIGGERRIGHT};
    const struct {
        int16_t value;
        bool right, left;
    } sticks[] = {{9830, false, false},
                  {9831, true, false},
                  {-9830, false, false},
                  {-9831, false, true},
                  {0, false, false}};
    for (const auto& c : sticks) {
        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, c.value);
        EXPECT_EQ(mapper.binding_active(right, 0), c.right) << c.value;
        EXPECT_EQ(mapper.binding_active(left, 0), c.left) << c.value;
    }
    // Triggers use a strict threshold of 8000; trigger_raw gives the raw value for which SDL
    // reports exactly the reading, as the ASSERT checks.
    for (int reading : {8000, 8001}) {
        pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, VirtualPad::trigger_raw(reading));
        ASSERT_EQ(SDL_GameControllerGetAxis(mapper.controllers[0], SDL_CONTROLLER_AXIS_TRIGGERRIGHT),
                  reading);
        EXPECT_EQ(mapper.binding_active(trigger, 0), reading > 8000);
    }
    mapper.deadzone = 0.9;  // triggers keep their own threshold
    // 8001 still counts at deadzone 0.9, where the stick threshold would be about 29490.
    EXPECT_TRUE(mapper.binding_active(trigger, 0));
}

// controller_name gives the pad's name for an open slot and "-" for an empty slot, out to slot 7.
TEST_F(InputTest, EachPlayerUsesTheControllerInItsSlot) {
    VirtualPad first;
    mapper.open_controllers();
    EXPECT_EQ(mapper.controller_count(), 1);
    EXPECT_TRUE(mapper.last_from_pad);
    EXPECT_EQ(mapper.controller_name(0), "Test Pad");
    EXPECT_EQ(mapper.controller_name(1), "-");
    EXPECT_EQ(mapper.controller_name(7), "-");

    // Two bindings on one input: either source sets it.
    bind(P2_A, {Binding::Button, SDL_CONTROLLER_BUTTON_A});
    bind(P2_A, {Binding::Key, SDL_SCANCODE_J});
    first.button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(poll()[P2_A], 0);  // player 2 has no controller: keys only
    key(SDL_SCANCODE_J, true);
    EXPECT_EQ(poll()[P2_A], 1);
    key(SDL_SCANCODE_J, false);

    VirtualPad second;
    // open_controllers is called again to pick up the second pad, which takes slot 1 and so serves
    // player 2.
    mapper.open_controllers();
    EXPECT_EQ(mapper.controller_count(), 2);
    // The first pad's A is still held, but it belongs to slot 0, and the pad in slot 1 is idle.
    EXPECT_EQ(poll()[P2_A], 0);
    second.button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(poll()[P2_A], 1);
    // The second pad's A is bound to P2_A, so a bound input counts as held.
    EXPECT_TRUE(mapper.any_bound_input_held());
}
