// The cabinet's inputs and how a frame's pressed bytes become the board's two input words.
#include <algorithm>

#include "adapter/brakmor_adapter.h"
#include "bus/io_ports.h"

namespace {

// One row per player input; mask is its bit in that player's input word, and short_label is empty
// for directions, start and coin.
struct PlayerInput {
    const char* id;
    const char* label;
    qv::InputKind kind;
    uint16_t mask;
    const char* short_label;
};

// The same table serves both players.
constexpr PlayerInput PLAYER_INPUTS[] = {
    {"up", "Up", qv::InputKind::Up, INPUT_UP, ""},
    {"down", "Down", qv::InputKind::Down, INPUT_DOWN, ""},
    {"left", "Left", qv::InputKind::Left, INPUT_LEFT, ""},
    {"right", "Right", qv::InputKind::Right, INPUT_RIGHT, ""},
    {"a", "Button A (Shot)", qv::InputKind::Button, INPUT_BUTTON_A, "A"},
    {"b", "Button B (Lock-on Laser)", qv::InputKind::Button, INPUT_BUTTON_B, "B"},
    {"start", "Start", qv::InputKind::Start, INPUT_START, ""},
    {"coin", "Insert Coin", qv::InputKind::Coin, INPUT_COIN, ""},
};

}  // namespace

void BrakmorAdapter::add_input(const std::string& id, const std::string& label, int32_t player,
                               qv::InputKind kind, uint16_t mask, const std::string& short_label) {
    // input_list and masks grow in step, so index i names the same input in both, which
    // input_words_for relies on.
    input_list.push_back({id, label, player, static_cast<int32_t>(kind), short_label});
    masks.push_back(mask);
}

// Adds 18 inputs: player 1's eight, player 2's eight, then service and test under player 0;
// calling it again would append a second copy.
void BrakmorAdapter::build_inputs() {
    for (int32_t player = 0; player < 2; ++player) {
        const std::string id_prefix = player == 0 ? "p1." : "p2.";
        const std::string label_prefix = player == 0 ? "" : "P2 ";
        for (const PlayerInput& input : PLAYER_INPUTS)
            add_input(id_prefix + input.id, label_prefix + input.label, player, input.kind, input.mask,
                      input.short_label);
    }
    add_input("service", "Service Credit", 0, qv::InputKind::Service, INPUT_SERVICE);
    add_input("test", "Test Switch (service menu)", 0, qv::InputKind::Test, INPUT_TEST);
}

void BrakmorAdapter::input_words_for(const std::vector<uint8_t>& pressed, uint16_t words[2]) {
    words[0] = words[1] = 0;
    // A pressed vector shorter or longer than the list is read only as far as both reach.
    const size_t count = std::min(pressed.size(), input_list.size());
    for (size_t i = 0; i < count; ++i)
        if (pressed[i]) words[input_list[i].player & 1] |= masks[i];

    // The board sees every press of a coin input as the same short pulse, however long it is held; a
    // new press restarts it.
    for (int p = 0; p < 2; ++p) {
        const bool raw_coin = words[p] & INPUT_COIN;
        // On the frame of the press the raw coin bit is kept, then the pulse holds it, so a press
        // shows for COIN_PULSE_FRAMES + 1 frames, released early or held.
        if (raw_coin && !coin_held[p]) {
            coin_held[p] = true;
            coin_pulse[p] = COIN_PULSE_FRAMES;
            continue;
        }
        coin_held[p] = raw_coin;
        words[p] &= uint16_t(~INPUT_COIN);
        if (coin_pulse[p] > 0) {
            words[p] |= INPUT_COIN;
            --coin_pulse[p];
        }
    }

    // Test and service come from frame counters rather than the pressed bytes, and hold their bits
    // in word 0 for that many frames.
    if (test_timer > 0) {
        --test_timer;
        words[0] |= INPUT_TEST;
    }
    if (service_timer > 0) {
        --service_timer;
        words[0] |= INPUT_SERVICE;
    }
}
