// The file browser: one page per folder, moved through in place so that Back returns to the opener
// in one step; picking closes it and hands the path to the opener's callback.
#include "app/frontend.h"
#include "util/dir_list.h"
#include "util/folders.h"
#include "util/paths.h"
#include "util/text_format.h"

namespace qv {

namespace {

// Sizes up to 1048576 bytes show as whole KB, rounded down: 1500 gives "1 KB" and 1048576 gives
// "1024 KB". From 1048577 upward the size shows as MB with one decimal, starting at "1.0 MB".
std::string size_text(uint64_t bytes) {
    if (bytes < 1048577) return format("%llu KB", static_cast<unsigned long long>(bytes >> 10));
    return format("%.1f MB", double(bytes) / 1048576.0);
}

}  // namespace

std::unique_ptr<Page> Frontend::page_browser(const std::string& start,
                                             const std::vector<std::string>& extensions,
                                             const std::string& title,
                                             std::function<void(const std::string&)> on_pick,
                                             bool pick_folders) {
    const std::string folder = is_directory(start) ? start : home_dir();
    auto page = std::make_unique<Page>();
    page->title = title;
    page->subtitle = folder;
    page->wide = true;

    // Each navigation replaces the browser page without keep, so the stack never deepens: Back
    // pops straight to the opener, and the new folder slides in.
    const auto go_to = [this, extensions, title, on_pick, pick_folders](const std::string& target) {
        return [this, target, extensions, title, on_pick, pick_folders] {
            menu.replace_top(page_browser(target, extensions, title, on_pick, pick_folders), false);
        };
    };
    const auto pick = [this, on_pick](const std::string& path) {
        return [this, path, on_pick] {
            // Popping destroys this row and its copies, so the path and callback are taken first.
            const std::string picked = path;
            const std::function<void(const std::string&)> callback = on_pick;
            // The browser is popped before the callback runs, so the callback can push pages onto
            // the opener.
            menu.pop();
            if (callback) callback(picked);
        };
    };

    const std::string parent = path_parent(folder);
    // A root folder, whose parent is empty or itself, gets no up row.
    if (!parent.empty() && parent != folder)
        page->items.push_back(make_action("..  (up one folder)", parent, go_to(parent)));
    if (pick_folders)
        page->items.push_back(
            make_action("[ Use this folder ]", "Load the game files directly from " + folder, pick(folder)));
    // The listing is filtered by the given extensions. Folders open with go_to and files are
    // picked.
    const std::vector<DirEntry> entries = list_dir(folder, extensions);
    for (const DirEntry& entry : entries) {
        if (entry.is_dir) {
            page->items.push_back(make_action("[" + entry.name + "]", entry.path, go_to(entry.path), true));
        } else {
            MenuItem row = make_action(entry.name, entry.path, pick(entry.path));
            // Only file rows carry a size.
            row.value_text = [size = entry.size] { return size_text(size); };
            page->items.push_back(std::move(row));
        }
    }
    // An empty listing gets an info row saying why no files are shown.
    if (entries.empty())
        page->items.push_back(make_info("(no matching files here)", [] { return std::string(); }));
    page->items.push_back(make_header("PLACES"));
    // Only places that exist as folders are listed.
    for (const std::string& root : browse_roots())
        if (is_directory(root)) page->items.push_back(make_action(root, "", go_to(root), true));
    return page;
}

}  // namespace qv
