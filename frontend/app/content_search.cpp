// The candidate paths of the content search.
#include "app/content_search.h"

#include "settings/settings.h"
#include "util/paths.h"

namespace qv {

std::vector<std::string> content_folders(const std::string& program_dir, const std::string& home,
                                         const char* appimage, const Json& profile) {
    // The program's folder comes first, so its files are tried before those of every other folder.
    std::vector<std::string> folders = {program_dir, path_join(program_dir, "roms")};
    if (appimage) folders.push_back(path_parent(appimage));
    for (const char* under_home : {"Downloads", "roms", "Emulation/roms/arcade", "Emulation/roms/mame",
                                   "Emulation/roms/fbneo", "Documents"})
        folders.push_back(path_join(home, under_home));

    // A profile that is not an object, or a null search_paths, adds no folders.
    const Json* paths = profile.is_object() ? json_at_path(profile, "content.search_paths") : nullptr;
    if (!paths || paths->is_null()) return folders;
    std::vector<const Json*> elements;
    // An array or object gives each of its values; a lone value is taken as a one-element list, so
    // "search_paths": "/x" also works.
    if (paths->is_array() || paths->is_object()) {
        for (const Json& element : *paths) elements.push_back(&element);
    } else {
        elements.push_back(paths);
    }
    for (const Json* element : elements) {
        // Entries that are not strings are skipped without notice.
        if (!element->is_string()) continue;
        const std::string& path = element->get_ref<const std::string&>();
        // Only a leading "~/" is expanded: "~/games" becomes home/games, while "~" alone or
        // "~user/x" stays as written.
        folders.push_back(path.rfind("~/", 0) == 0 ? path_join(home, path.substr(2)) : path);
    }
    return folders;
}

std::vector<std::string> content_candidates(const std::string& first_path, const std::string& remembered_path,
                                            const std::vector<std::string>& file_names,
                                            const std::vector<std::string>& folders) {
    std::vector<std::string> candidates;
    if (!first_path.empty()) candidates.push_back(first_path);
    if (!remembered_path.empty()) candidates.push_back(remembered_path);
    for (const std::string& folder : folders)
        for (const std::string& name : file_names) {
            candidates.push_back(path_join(folder, name));
            // For "game.zip" this also tries F/game/game.zip; a name without '.' makes find return
            // npos, so substr keeps the whole name, e.g. F/rom/rom.
            candidates.push_back(path_join(path_join(folder, name.substr(0, name.find('.'))), name));
        }
    return candidates;
}

}  // namespace qv
