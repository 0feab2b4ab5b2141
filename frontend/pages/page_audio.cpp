// The "AUDIO SETTINGS" page: volume, mute, output device, latency and the driver in use.
#include "app/frontend.h"
#include "util/text_format.h"

#include <cstdlib>

namespace qv {

namespace {

// A new device or latency takes effect by closing the output and opening it again at its rate.
void reopen(Frontend* fe) {
    // The rate is read before close, so the output reopens at the rate it had.
    const int rate = fe->audio.rate;
    fe->audio.close();
    fe->audio.open(rate);
    // Settings are saved only after the output has been reopened with the new value.
    fe->save_settings();
}

}  // namespace

std::unique_ptr<Page> Frontend::page_audio() {
    auto page = std::make_unique<Page>();
    page->title = "AUDIO SETTINGS";
    // 0 to 100 in steps of 5. The slider's values sit on that grid, so the int conversion loses
    // nothing.
    page->items.push_back(make_slider(
        "Master Volume", "", 0, 100, 5, [this] { return double(audio.volume); },
        [this](double value) {
            audio.volume = int(value);
            save_settings();
        },
        [](double value) { return format("%d", int(value)); }));
    page->items.push_back(make_toggle(
        "Mute", "", [this] { return audio.mute; },
        [this](bool on) {
            audio.mute = on;
            save_settings();
        }));
    // The empty id stands for the system default; each device name serves as both id and text.
    std::vector<std::pair<std::string, std::string>> devices = {{"", "System default"}};
    for (const std::string& name : audio_devices()) devices.emplace_back(name, name);
    page->items.push_back(make_choice(
        "Output Device", "Takes effect immediately.", std::move(devices), [this] { return audio.device; },
        [this](const std::string& name) {
            audio.device = name;
            reopen(this);
        }));
    page->items.push_back(make_choice(
        "Latency",
        "Low reacts fastest but may crackle on slow systems. The queue is capped, so audio never drifts "
        "behind the picture.",
        {{"0", "Low (512 samples)"}, {"1", "Normal (1024)"}, {"2", "Safe (2048)"}},
        [this] { return std::to_string(audio.latency); },
        [this](const std::string& value) {
            // The ids "0", "1" and "2" become the stored latency. The getter turns it back with
            // to_string, so the current option matches.
            audio.latency = std::atoi(value.c_str());
            reopen(this);
        }));
    page->items.push_back(make_info("Audio driver", [this] {
        // A device_id of 0 is shown as "(no device)" after the driver's name.
        return audio_driver_name() + (audio.device_id == 0 ? " (no device)" : "");
    }));
    return page;
}

}  // namespace qv
