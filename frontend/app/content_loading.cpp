// Loading the game's content and finding it.
#include <cstdlib>

#include "app/content_search.h"
#include "app/frontend.h"
#include "util/folders.h"
#include "util/paths.h"

namespace qv {

namespace {

// A path as the player names it: its file name, or the whole path when it ends in a separator.
std::string shown_name(const std::string& path) {
    const std::string name = path_filename(path);
    return name.empty() ? path : name;
}

}  // namespace

bool Frontend::open_content(const std::string& path) {
    std::string error;
    const bool ok = adapter->load_content(path, error);
    if (ok) {
        content_loaded = true;
        content_path = path;
        last_error.clear();
        adapter->load_nvram(data_dir);
        adapter->reset();
        settings.set_value("content.path", Json(path));
        settings.save();
    } else {
        last_error = shown_name(path) + ": " + error;
    }
    return ok;
}

bool Frontend::find_content(const std::string& first_path, std::string* first_path_problem) {
    const std::vector<std::string> folders =
        content_folders(base_dir(), home_dir(), std::getenv("APPIMAGE"), settings.profile);
    const std::vector<std::string> candidates =
        content_candidates(first_path, content_path, content_spec.file_names, folders);
    for (size_t i = 0; i < candidates.size(); ++i) {
        const std::string& candidate = candidates[i];
        // What went wrong with the path the user named, to tell them whatever loads instead.
        const bool named = i == 0 && !first_path.empty();
        if (!is_regular_file(candidate) && !is_directory(candidate)) {
            if (named) {
                // Kept for the game-files page like the error of any failed load.
                last_error = "Not found: " + candidate;
                if (first_path_problem) *first_path_problem = "Not found: " + shown_name(candidate);
            }
            continue;
        }
        if (open_content(candidate)) return true;
        if (named && first_path_problem) *first_path_problem = "Could not load " + last_error;
    }
    return false;
}

void Frontend::search_again() {
    if (find_content("")) go_main_menu();
    else
        notify("Not found", true);
}

void Frontend::load_picked_content(const std::string& path) {
    if (open_content(path)) go_main_menu();
    else
        alert("Could not load", last_error);
}

void Frontend::pick_content() {
    const std::string start = content_path.empty() ? home_dir() : path_parent(content_path);
    menu.push(page_browser(start, content_spec.extensions, "SELECT GAME FILE",
                           [this](const std::string& path) { replace_content(path); }));
}

void Frontend::replace_content(const std::string& path) {
    // The running game's EEPROM is written before other content replaces it.
    if (content_loaded) adapter->save_nvram(data_dir);
    if (open_content(path)) {
        notify("Loaded " + path_filename(path), false);
        go_main_menu();
    } else {
        alert("Could not load", last_error);
    }
}

}  // namespace qv
