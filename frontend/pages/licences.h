// What this build is made of and under which licences, for the Licences page. The full texts lie in
// the folder "licences" beside the program (put there by the build, cmake/Licences.cmake).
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

// The folder beside the program that holds the full texts.
std::string licences_folder();

}  // namespace qv
