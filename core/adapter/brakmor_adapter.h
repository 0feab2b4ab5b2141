// Brakmor on the Selvo Q7 System board, as the frontend sees it: the game's inputs, one board frame
// per call, the picture and the sound, exact save states, the EEPROM file, the scores on screen, the
// operator commands and the About rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game_adapter.h"

class BrakmorAdapter final : public qv::GameAdapter {
public:
    // Fills the input list; called once by the program before the adapter is handed on.
    void build_inputs();
    void add_input(const std::string& id, const std::string& label, int32_t player, qv::InputKind kind,
                   uint16_t mask, const std::string& short_label = {});

    qv::GameInfo info() const override;
    qv::GameFeatures features() const override;
    qv::ContentSpec content_spec() const override;
    const std::vector<qv::InputDescriptor>& inputs() const override { return input_list; }
    bool load_content(const std::string& path, std::string& error) override;
    void reset() override;
    void run_frame(const std::vector<uint8_t>& pressed) override;
    qv::VideoFrame video_frame() const override;
    int64_t audio_samples(int16_t* out, int max_frames) override;
    bool save_state(std::vector<uint8_t>& out) override;
    bool load_state(const uint8_t* data, size_t size) override;
    void load_nvram(const std::string& dir) override;
    void save_nvram(const std::string& dir) override;
    bool gadget_value(const std::string& id, qv::GadgetValue& out) override;
    std::vector<qv::CommandInfo> commands() const override;
    bool run_command(const std::string& id, std::string& message) override;
    void system_info(std::vector<qv::InfoRow>& rows) const override;

private:
    // How long the adapter holds its timed switches, in frames after the one that starts them. A loaded
    // state can hold no more than these.
    static constexpr int32_t COIN_PULSE_FRAMES = 5;  // after the frame of the press: 6 frames in all
    static constexpr int32_t TEST_SWITCH_FRAMES = 10;
    static constexpr int32_t SERVICE_SWITCH_FRAMES = 6;

    // The board's input words for this frame from the frontend's bytes, with the coin pulses and the
    // timed cabinet switches applied.
    void input_words_for(const std::vector<uint8_t>& pressed, uint16_t words[2]);
    void clear_switch_state();

    std::vector<qv::InputDescriptor> input_list;
    std::vector<uint16_t> masks;  // the input-word bit of each input, parallel to input_list
    bool loaded = false;          // a romset has loaded; never cleared
    int32_t coin_pulse[2] = {};   // per player: frames left of the coin pulse
    bool coin_held[2] = {};       // per player: the coin input was held in the previous frame
    int32_t test_timer = 0;       // frames left of the test switch
    int32_t service_timer = 0;    // frames left of the service switch
};
