// What this build is made of and under which licences, for the Licences page. The full texts lie in
// the folder "licences" beside the program (put there by the build, cmake/Licences.cmake), or, for an
// installed program, in the documentation folder that the install rule names from its bin folder.
#pragma once

#include <string>
#include <vector>

namespace qv {

struct LicenceEntry {
    const char* component;
    const char* licence;
    const char* file;  // the full text in the licences folder; empty for our own work
};

// Every component the program links or carries, in the order the page lists them.
const std::vector<LicenceEntry>& licence_entries();

// The page's text: one line per component, the note on the game's data, and where the full texts are.
std::string licences_text();

// The folder of the full texts for a program in program_dir: "licences" beside it, else where the
// install rule puts them (share/doc/brakmor/licences beside its bin folder); the first that exists,
// or the first when neither does.
std::string licences_folder_in(const std::string& program_dir);

// The folder of this program's full texts.
std::string licences_folder();

}  // namespace qv
