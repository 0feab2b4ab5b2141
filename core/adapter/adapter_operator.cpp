// What the operator can do from the menus (the game's service menu, a service credit, a factory
// reset of the EEPROM) and what the About page says about the board.
#include <cstdio>

#include "adapter/brakmor_adapter.h"
#include "eeprom/eeprom.h"
#include "romset/romset.h"
#include "runtime/page_table.h"

namespace {

// The program-code rows tell the truth about this build: with no translated pages linked, or with
// pages made from another program ROM than the one loaded, every instruction of the game runs in
// the interpreter.
std::string program_code_row() {
    if (rc_translated_instruction_count == 0)
        return "Motorola 68EC020 run by the built-in 680x0 interpreter (no translated code in this build)";
    if (!rc_translated_pages_in_use())
        return "Motorola 68EC020 run by the built-in 680x0 interpreter (this build's translated code was "
               "made "
               "from another program ROM)";
    return "Motorola 68EC020 statically recompiled to native code";
}

std::string translation_row() {
    std::string row = std::to_string(rc_translated_instruction_count) + " instructions native, " +
                      std::to_string(rc_interpreted_instruction_count) + " via interpreter";
    if (rc_translated_instruction_count == 0) row += " (the interpreter runs every instruction)";
    else if (!rc_translated_pages_in_use())
        row += " (not used with this program ROM)";
    return row;
}

}  // namespace

std::vector<qv::CommandInfo> BrakmorAdapter::commands() const {
    return {
        {"service", "Service Menu (Test Mode)",
         "The game's own operator menu: difficulty, lives, extends, sound test, input test. Exit it from "
         "inside the menu.",
         true, false},
        {"service_coin", "Insert Service Credit",
         "Adds a credit through the service switch (not counted as a coin).", true, false},
        {"factory", "Reset High Scores & Game Settings",
         "Erases the board's EEPROM so the game re-initialises it with factory defaults, then restarts.",
         false, true},
    };
}

bool BrakmorAdapter::run_command(const std::string& id, std::string& message) {
    if (!loaded) {
        message = "Game not loaded";
        return false;
    }
    if (id == "service") {
        test_timer = TEST_SWITCH_FRAMES;
        message = "Opening the service menu...";
        return true;
    }
    if (id == "service_coin") {
        service_timer = SERVICE_SWITCH_FRAMES;
        message = "Service credit added";
        return true;
    }
    if (id == "factory") {
        // The file keeps the old contents until the next save_nvram writes the erased chip.
        eeprom_fill();
        reset();
        message = "High scores and settings reset";
        return true;
    }
    return false;
}

void BrakmorAdapter::system_info(std::vector<qv::InfoRow>& rows) const {
    char fingerprint[9];
    std::snprintf(fingerprint, sizeof fingerprint, "%08X", unsigned(romset_fingerprint));
    rows.push_back({"Romset", std::string("brakmor (Ver 2.3O 1994/01/20), fingerprint ") + fingerprint});
    rows.push_back({"Program code", program_code_row()});
    rows.push_back({"Translation", translation_row()});
    rows.push_back({"Video", "Lumaris: 4 playfields, sprites, pivot/text, line effects, 320x224 @ 58.94 Hz"});
    rows.push_back(
        {"Sound", "68000 + Ensoniq ES5505 (32 voices), 44.1 kHz stereo; ES5510 effects DSP not emulated"});
    rows.push_back({"Saving", "EEPROM high scores; exact save states"});
}
