// A test's own per-user data folder: HOME and XDG_DATA_HOME point into a scratch folder for the
// test's lifetime, so SDL's preference path and the home folder land there.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "scratch_dir.h"

class DataFolder {
public:
    DataFolder() {
        setenv("HOME", (root / "home").c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    }

    std::string home() const { return (root / "home").string(); }
    // Where SDL puts the data folder of the game id: XDG_DATA_HOME/Marquetide/<id>/.
    std::string pref(const std::string& game_id) const {
        return (root / "data" / "Marquetide" / game_id).string() + "/";
    }
    std::string path(const std::string& name) const { return (root / name).string(); }

    testsupport::ScratchDir root;
};

// Writes a file of a test's own, making its folder first.
inline void write_text(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}
