// Game controllers and a keyboard for input tests: SDL virtual joysticks of the game-controller type
// (buttons and axes numbered as SDL's controller buttons and axes), and a key state the mapper reads
// instead of SDL's, which events pushed in a headless test never change.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test Pad";
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index_, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(index_);
        EXPECT_NE(joystick_, nullptr) << SDL_GetError();
        // A virtual axis rests at 0, which SDL reads as a half-pulled trigger.
        axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
        axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    }
    ~VirtualPad() {
        SDL_JoystickClose(joystick_);
        SDL_JoystickDetachVirtual(index_);
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void button(int button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down);
        SDL_GameControllerUpdate();
    }
    // The joystick's raw value; a trigger reads (value + 32768) x 32767 / 65535 through the controller.
    void axis(int axis, int16_t value) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, value);
        SDL_GameControllerUpdate();
    }
    // The raw value that makes a trigger read `reading` (0 .. 32767).
    static int16_t trigger_raw(int reading) { return int16_t((reading * 65535 + 32766) / 32767 - 32768); }

private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

struct FakeKeys {
    static const uint8_t* state(int* numkeys) {
        if (numkeys) *numkeys = SDL_NUM_SCANCODES;
        return keys;
    }
    static void release_all() { std::memset(keys, 0, sizeof keys); }
    static inline uint8_t keys[SDL_NUM_SCANCODES] = {};
};
