// Collects what SDL_Log writes while it is in scope.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

class SdlLogCapture {
public:
    // Keeps the previous output function and data so the destructor can reinstall them.
    SdlLogCapture() {
        SDL_LogGetOutputFunction(&previous_, &previous_data_);
        SDL_LogSetOutputFunction(&SdlLogCapture::record, this);
    }
    ~SdlLogCapture() { SDL_LogSetOutputFunction(previous_, previous_data_); }

    std::vector<std::string> lines;

private:
    // self is the capture passed when it was registered.
    static void record(void* self, int, SDL_LogPriority, const char* message) {
        static_cast<SdlLogCapture*>(self)->lines.push_back(message);
    }
    SDL_LogOutputFunction previous_ = nullptr;
    void* previous_data_ = nullptr;
};
