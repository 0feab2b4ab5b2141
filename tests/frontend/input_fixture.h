// An input mapper attached to the game's inputs and the frontend's five actions, with SDL's game
// controller system running and the fake keyboard.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "adapter/brakmor_adapter.h"
#include "input/input_mapper.h"
#include "virtual_pad.h"

// Indices in the list: the game's 18 inputs, then the actions.
enum : size_t {
    P1_UP = 0,
    P1_DOWN,
    P1_LEFT,
    P1_RIGHT,
    P1_A,
    P1_B,
    P1_START,
    P1_COIN,
    P2_UP,
    P2_DOWN,
    P2_LEFT,
    P2_RIGHT,
    P2_A,
    P2_B,
    P2_START,
    P2_COIN,
    SERVICE,
    TEST_SWITCH,
    FE_QUICKSAVE,
    FE_QUICKLOAD,
    FE_SCREENSHOT,
    FE_FFWD,
    FE_REWIND,
    INPUT_COUNT
};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        BrakmorAdapter adapter;
        adapter.build_inputs();
        inputs = adapter.inputs();
        for (const char* id : {"fe.quicksave", "fe.quickload", "fe.screenshot", "fe.ffwd", "fe.rewind"})
            inputs.push_back({id, id, 0, int32_t(qv::InputKind::Button), ""});
        ASSERT_EQ(inputs.size(), size_t(INPUT_COUNT));
        FakeKeys::release_all();
        mapper.key_state = FakeKeys::state;
        mapper.attach(inputs);
    }
    void TearDown() override {
        for (SDL_GameController*& controller : mapper.controllers)
            controller = nullptr;  // SDL_Quit closes them
        SDL_Quit();
    }

    std::vector<uint8_t> poll(uint64_t frame = 0) {
        std::vector<uint8_t> pressed;
        mapper.poll(pressed, frame);
        return pressed;
    }
    void bind(size_t input, qv::Binding binding) { mapper.bindings[input].push_back(binding); }
    static void key(SDL_Scancode code, bool down) { FakeKeys::keys[code] = down; }

    std::vector<qv::InputDescriptor> inputs;
    qv::InputMapper mapper;
};
