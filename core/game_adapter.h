// The boundary between a game and the frontend: value records and one interface.
// The frontend knows nothing of the board; everything it offers beyond plain play goes through the
// optional operations, whose default bodies mean "not supported".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct GameInfo {
    std::string id;  // names the data folder, the "game" key of save files, screenshot prefix
    std::string title;
    std::string platform;
    std::string year;
    std::string maker;
    double fps = 60.0;            // video refresh rate in Hz
    int32_t sample_rate = 48000;  // rate of what audio_samples delivers
    int32_t rotation = 0;         // default picture rotation in degrees
};

struct GadgetDef {
    std::string id;     // key passed to gadget_value
    std::string label;  // shown in the gadget list
};

struct GameFeatures {
    bool pause_menu = true;
    bool unused_flag_2 = true;  // set by games, read by no one
    bool save_states = false;
    bool unused_flag_4 = false;  // set by games, read by no one
    bool attract_preview = false;
    bool fast_forward = true;
    std::vector<GadgetDef> gadgets;
};

struct GadgetValue {
    std::string text;
    double value = 0.0;
    bool valid = false;
};

struct ContentSpec {
    std::string description;
    std::vector<std::string> file_names;  // searched for in the usual folders, e.g. "brakmor.zip"
    std::vector<std::string> extensions;  // with the dot, e.g. ".zip"
};

enum class InputKind : int32_t { Button = 0, Up, Down, Left, Right, Start, Coin, Service, Test };

struct InputDescriptor {
    std::string id;  // stable key such as "p1.up"; bindings are stored under it
    std::string label;
    int32_t player = 0;  // 0-based
    int32_t kind = static_cast<int32_t>(InputKind::Button);
    std::string short_label;  // button caption ("A"); empty for other kinds
};

struct VideoFrame {
    const uint32_t* pixels = nullptr;  // 0x00RRGGBB; valid until the next run_frame
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;   // bytes from one row to the next
    double aspect = 0.0;  // display aspect of the unrotated picture
    uint64_t reserved = 0;
};

struct CommandInfo {
    std::string id;
    std::string label;
    std::string description;
    bool in_game = false;  // acts on the running game
    bool confirm = false;  // ask before running
};

struct InfoRow {
    std::string label;
    std::string value;
};

class GameAdapter {
public:
    virtual ~GameAdapter() = default;

    virtual GameInfo info() const = 0;
    virtual GameFeatures features() const = 0;
    virtual ContentSpec content_spec() const = 0;
    virtual const std::vector<InputDescriptor>& inputs() const = 0;
    virtual bool load_content(const std::string& path, std::string& error) = 0;
    virtual void reset() = 0;
    // One byte per input in list order, nonzero = held; missing bytes read as released.
    virtual void run_frame(const std::vector<uint8_t>& pressed) = 0;
    virtual VideoFrame video_frame() const = 0;
    // Interleaved stereo frames (left, right); returns how many were copied, 0 when none wait.
    virtual int64_t audio_samples(int16_t* out, int max_frames) = 0;

    virtual bool save_state(std::vector<uint8_t>& /*out*/) { return false; }
    virtual bool load_state(const uint8_t* /*data*/, size_t /*size*/) { return false; }
    virtual void load_nvram(const std::string& /*dir*/) {}
    virtual void save_nvram(const std::string& /*dir*/) {}
    virtual bool gadget_value(const std::string& /*id*/, GadgetValue& /*out*/) { return false; }
    virtual std::vector<CommandInfo> commands() const { return {}; }
    virtual bool run_command(const std::string& /*id*/, std::string& /*message*/) { return false; }
    virtual void system_info(std::vector<InfoRow>& /*rows*/) const {}
};

}  // namespace qv
