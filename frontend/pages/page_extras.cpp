// The "EXTRAS" page: the game's operator commands, the gadgets, another game file, the screenshots
// and data folders in the file manager, and the licences.
#include "app/frontend.h"
#include "pages/licences.h"
#include "pages/page_rows.h"
#include "util/paths.h"

namespace qv {

std::unique_ptr<Page> Frontend::page_extras() {
    auto page = std::make_unique<Page>();
    page->title = "EXTRAS";

    // One row is made for each command the adapter lists, in the adapter's order.
    for (const CommandInfo& command : adapter->commands()) {
        // Copies id and in_game into the lambda, because the loop variable command does not
        // outlive the loop.
        const auto run = [this, id = command.id, in_game = command.in_game] {
            // A command that acts on a running game starts one from power-on first.
            if (in_game && mode == MainMenu && content_loaded) start_game();
            std::string message;
            // run_command fills message. If message stays empty, nothing is shown. If it is not
            // empty, it is shown as an error when ok is false and as a plain notice otherwise.
            const bool ok = adapter->run_command(id, message);
            if (!message.empty()) notify(message, !ok);
        };
        // Commands marked confirm run only after a dialog titled with the command's own label.
        if (command.confirm) {
            add_row(*page,
                    make_action(command.label, command.description, [this, run, label = command.label] {
                        confirm(label, "Are you sure?", run, "Yes");
                    }));
        } else {
            add_row(*page, make_action(command.label, command.description, run));
        }
    }
    add_row(
        *page,
        make_action(
            "Gadgets", "Information panels shown during play.", [this] { menu.push(page_gadgets()); }, true),
        [this] { return features.gadgets; });
    // The first listed file name is used in text. With no names, the text falls back to "the
    // game".
    const std::string name = content_spec.file_names.empty() ? "the game" : content_spec.file_names[0];
    add_row(*page, make_action(
                       "Change Game File...", "Pick a different copy of " + name + ".",
                       [this] { pick_content(); }, true));
    const std::string screenshots = path_join(data_dir, "screenshots");
    add_row(*page, make_action("Open Screenshots Folder", screenshots, [screenshots] {
        // The folder is created before it is opened, so the row works even before the first
        // screenshot exists.
        make_directories(screenshots);
        open_folder(screenshots);
    }));
    add_row(*page, make_action("Open Data Folder", "Settings, saves and high scores: " + data_dir,
                               [this] { open_folder(data_dir); }));
    add_row(*page, make_action(
                       "Licences", "Open-source components used in this build.",
                       [this] { menu.push(page_licences()); }, true));
    return page;
}

std::unique_ptr<Page> Frontend::page_licences() {
    // The licence text page gets one extra row that opens licences_folder(). The folder path also
    // serves as that row's description.
    auto page = page_text("LICENCES", licences_text());
    const std::string folder = licences_folder();
    add_row(*page, make_action("Open Licences Folder", folder, [folder] { open_folder(folder); }));
    return page;
}

}  // namespace qv
