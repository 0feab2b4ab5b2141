// The files a played session leaves in the data folder, checked by scripts/smoke after it has driven
// the real player: a screenshot of the game picture (not black, not the screen with its menus), the
// quick-save slot and slot 1 loading into the game and holding a game in play (so the coin and the
// start button reached it), settings.json with the display setting changed in the menus, and
// brakmor.nv. With a third argument, the screens scripts/smoke captured from Xvfb there (*.xwd) are
// checked and written beside them as PNG files, to be looked at.
//   smoke_check <data folder> <romset> [captures folder]
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <stb_image.h>

#include "adapter/brakmor_adapter.h"
#include "runtime/rc_memory.h"
#include "settings/json.h"
#include "state/state_manager.h"
#include "util/dir_list.h"
#include "util/files.h"
#include "util/paths.h"
#include "settings/settings.h"
#include "synthetic_game.h"
#include "util/png_writer.h"
#include "xwd_image.h"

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
    for (const char* slot : {"quick", "1"}) {
        double playtime = 0;
        check(states.read_save(adapter, slot, &playtime, error),
              std::string("slot ") + slot + " loads " + error);
        check(playtime > 1.0,
              std::string("slot ") + slot + " holds play time (" + std::to_string(playtime) + " s)");
        check(synthetic_game::in_play_with_score(main_ram),
              std::string("slot ") + slot + " holds a game in play");
        for (int i = 0; i < 10; ++i) adapter.run_frame({});
    }
}

void check_settings(const std::string& data_dir) {
    std::vector<uint8_t> bytes;
    check(qv::read_file(qv::path_join(data_dir, "settings.json"), bytes), "settings.json exists");
    const qv::Json settings = qv::parse_json(bytes);
    check(settings.is_object() && settings.contains("display") && settings.contains("input"),
          "settings.json holds the settings");
    const qv::Json* filter = qv::json_at_path(settings, "display.filter");
    check(filter && *filter == "linear", "the filter changed in the display page is saved");
}

// The screen as the player showed it: the whole window's size, a real picture (many colours), written
// as PNG beside the dump.
bool check_capture(const std::string& folder, const std::string& name, XwdImage& image) {
    std::vector<uint8_t> bytes;
    std::string error;
    const bool read =
        qv::read_file(qv::path_join(folder, name + ".xwd"), bytes) && read_xwd(bytes, image, error);
    check(read, "the screen of " + name + " was captured " + error);
    if (!read) return false;
    check(image.width == 1280 && image.height == 800, name + " is the whole screen (" +
                                                          std::to_string(image.width) + "x" +
                                                          std::to_string(image.height) + ")");
    const std::set<uint32_t> colours(image.pixels.begin(), image.pixels.end());
    check(colours.size() > 200,
          name + " shows a drawn screen (" + std::to_string(colours.size()) + " colours)");
    const std::string png = qv::path_join(folder, name + ".png");
    check(qv::save_png(png, image.pixels.data(), image.width, image.height, image.width), "wrote " + png);
    return true;
}

void check_captures(const std::string& folder) {
    XwdImage pause, about;
    if (!check_capture(folder, "pause_menu", pause) || !check_capture(folder, "about", about)) return;
    size_t differ = 0;
    for (size_t i = 0; i < pause.pixels.size() && i < about.pixels.size(); ++i)
        differ += pause.pixels[i] != about.pixels[i];
    check(differ > pause.pixels.size() / 4, "the pause menu and the About page are different screens");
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
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s <data folder> <romset> [captures folder]\n", argv[0]);
        return 2;
    }
    check_screenshot(argv[1]);
    check_save(argv[1], argv[2]);
    check_settings(argv[1]);
    check_eeprom(argv[1]);
    if (argc == 4) check_captures(argv[3]);
    return failures == 0 ? 0 : 1;
}
