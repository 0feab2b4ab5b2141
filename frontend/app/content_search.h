// Where the game's content is looked for: the command-line path, the remembered path, then each of
// the game's file names in the usual folders and the profile's search paths.
#pragma once

#include <string>
#include <vector>

#include "settings/json.h"

namespace qv {

// The folders searched, in order: the program's folder and its "roms", the AppImage's folder, the
// home folder's Downloads, roms, Emulation/roms/{arcade,mame,fbneo}, Documents, then the profile's
// "content"."search_paths" ("~/" meaning the home folder).
std::vector<std::string> content_folders(const std::string& program_dir, const std::string& home,
                                         const char* appimage, const Json& profile);

// Every candidate path in the order they are tried: first_path and remembered_path when not empty,
// then for each folder and each file name F/name and F/<stem>/name (stem: the name up to its first '.').
std::vector<std::string> content_candidates(const std::string& first_path, const std::string& remembered_path,
                                            const std::vector<std::string>& file_names,
                                            const std::vector<std::string>& folders);

}  // namespace qv
