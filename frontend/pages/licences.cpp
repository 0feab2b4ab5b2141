/*
 * Builds the Licences page's text from a fixed table of components and finds the folder holding
 * the full licence texts. licences_text writes one line per table entry, adds a note on the game's
 * data, then names the folder found by licences_folder. When that folder is the one beside the
 * program, it is named in words rather than as a path. licences_folder_in tries the folder beside
 * the program, then the installed location, and returns the first of the two when neither exists.
 */
#include "pages/licences.h"

#include "util/folders.h"
#include "util/paths.h"

namespace qv {

const std::vector<LicenceEntry>& licence_entries() {
    // Built once on the first call; the local static is initialised only once.
    static const std::vector<LicenceEntry> entries = {
        {"Frontend and board model", "own work", ""},
        {"680x0 interpreter", "own work", ""},
        {"SDL2", "zlib licence", "SDL2.txt"},
        {"zlib", "zlib licence", "zlib.txt"},
        {"libzip", "BSD 3-clause licence", "libzip.txt"},
        {"stb_truetype, stb_image and friends", "MIT licence or public domain", "stb.txt"},
        {"nlohmann/json", "MIT licence", "nlohmann-json.txt"},
        {"Font \"Press Start 2P\"", "SIL Open Font Licence 1.1", "OFL-PressStart2P.txt"},
        {"Font \"Rajdhani\"", "SIL Open Font Licence 1.1", "OFL-Rajdhani.txt"},
    };
    return entries;
}

std::string licences_text() {
    std::string text;
    for (const LicenceEntry& entry : licence_entries())
        text += std::string(entry.component) + ": " + entry.licence + "\n";
    text += "The game's data is not included; it is the property of its owners.\n";
    const std::string folder = licences_folder();
    // The folder beside the program is built the same way as in licences_folder_in, so string
    // equality picks the wording in words.
    text += "\nThe full texts, with their copyright notices, are in " +
            (folder == path_join(base_dir(), "licences")
                 ? std::string("the folder \"licences\" beside the program.")
                 : folder + ".");
    return text;
}

std::string licences_folder_in(const std::string& program_dir) {
    const std::string beside = path_join(program_dir, "licences");
    if (is_directory(beside)) return beside;
    // lexically_normal folds out "." and ".." steps, so the path shown and tested is in plain
    // form.
    const std::string installed =
        utf8_path(native_path(path_join(program_dir, INSTALLED_LICENCES)).lexically_normal());
    return is_directory(installed) ? installed : beside;
}

std::string licences_folder() { return licences_folder_in(base_dir()); }

}  // namespace qv
