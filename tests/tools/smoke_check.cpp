// The files a played session leaves in the data folder, checked by scripts/smoke after it has driven
// the real player: a screenshot of the game picture (not black, not the screen with its menus), the
// quick-save slot loading into the game, settings.json and brakmor.nv.
//   smoke_check <data folder> <romset>
#include <cstdio>
#include <string>
#include <vector>

#include <stb_image.h>

#include "adapter/brakmor_adapter.h"
#include "settings/json.h"
#include "state/state_manager.h"
#include "util/dir_list.h"
#include "util/files.h"
#include "util/paths.h"

namespace {

int failures = 0;

void check(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    if (!ok) ++failures;
}

void check_screenshot(const std::string& data_dir) {
    const std::vector<qv::DirEntry> shots = qv::list_dir(qv::path_join(data_dir, "screenshots"), {".png"});
    check(!shots.empty(), "a screenshot was written");
    if (shots.empty()) return;
    int w = 0, h = 0, channels = 0;
    unsigned char* rgb = stbi_load(shots[0].path.c_str(), &w, &h, &channels, 3);
    check(rgb != nullptr, shots[0].name + " decodes");
    if (!rgb) return;
    // The game's own picture, turned upright: 224 x 320, not the 1280 x 800 screen around it.
    check(w == 224 && h == 320,
          "the screenshot is the game picture (" + std::to_string(w) + "x" + std::to_string(h) + ")");
    size_t lit = 0;
    for (size_t i = 0; i < size_t(w) * h; ++i) lit += (rgb[3 * i] | rgb[3 * i + 1] | rgb[3 * i + 2]) > 16;
    check(lit > size_t(w) * h / 20,
          "the screenshot shows a picture (" + std::to_string(lit) + " lit pixels)");
    stbi_image_free(rgb);
}

void check_save(const std::string& data_dir, const std::string& romset) {
    BrakmorAdapter adapter;
    adapter.build_inputs();
    std::string error;
    check(adapter.load_content(romset, error), "the romset loads " + error);
    qv::StateManager states;
    states.set_location(data_dir, "brakmor");
    double playtime = 0;
    check(states.read_save(adapter, "quick", &playtime, error), "the quick-save slot loads " + error);
    check(playtime > 1.0, "the quick save holds play time (" + std::to_string(playtime) + " s)");
    for (int i = 0; i < 10; ++i) adapter.run_frame({});
}

void check_settings(const std::string& data_dir) {
    std::vector<uint8_t> bytes;
    check(qv::read_file(qv::path_join(data_dir, "settings.json"), bytes), "settings.json exists");
    const qv::Json settings = qv::parse_json(bytes);
    check(settings.is_object() && settings.contains("display") && settings.contains("input"),
          "settings.json holds the settings");
}

void check_eeprom(const std::string& data_dir) {
    std::vector<uint8_t> bytes;
    check(qv::read_file(qv::path_join(data_dir, "brakmor.nv"), bytes) && bytes.size() == 128,
          "brakmor.nv holds 128 bytes");
    bool written = false;
    for (uint8_t b : bytes) written |= b != 0xFF && b != 0x00;
    check(written, "brakmor.nv holds what the game wrote");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <data folder> <romset>\n", argv[0]);
        return 2;
    }
    check_screenshot(argv[1]);
    check_save(argv[1], argv[2]);
    check_settings(argv[1]);
    check_eeprom(argv[1]);
    return failures == 0 ? 0 : 1;
}
