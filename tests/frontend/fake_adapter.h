// A game adapter for the cases a real game does not produce on demand: a snapshot that cannot be
// made, a state that is rejected. Its state is a byte vector; each frame changes it.
#pragma once

#include <cstdint>
#include <vector>

#include "game_adapter.h"

class FakeAdapter final : public qv::GameAdapter {
public:
    qv::GameInfo info() const override { return {}; }
    qv::GameFeatures features() const override { return {}; }
    qv::ContentSpec content_spec() const override { return {}; }
    const std::vector<qv::InputDescriptor>& inputs() const override { return input_list; }
    bool load_content(const std::string&, std::string&) override { return true; }
    void reset() override { state.assign(state.size(), 0); }
    void run_frame(const std::vector<uint8_t>&) override {
        ++frames_run;
        for (size_t i = 0; i < state.size(); ++i) state[i] = uint8_t(state[i] * 31 + frames_run + i);
    }
    qv::VideoFrame video_frame() const override { return {}; }
    int64_t audio_samples(int16_t*, int) override { return 0; }

    bool save_state(std::vector<uint8_t>& out) override {
        ++saves;
        if (!can_save) return false;
        out = state;
        return true;
    }
    bool load_state(const uint8_t* data, size_t size) override {
        ++loads;
        if (!accepts) return false;
        state.assign(data, data + size);
        return true;
    }

    std::vector<qv::InputDescriptor> input_list;
    std::vector<uint8_t> state = std::vector<uint8_t>(4096, 7);
    bool can_save = true;
    bool accepts = true;
    int saves = 0;
    int loads = 0;
    uint64_t frames_run = 0;
};
