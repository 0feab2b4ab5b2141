// The slots pages: "SAVE STATE" (choose a slot to write) and "LOAD STATE" (choose a save to load,
// or delete one), with the selected slot's thumbnail and date beside the rows. A slot whose file is
// damaged is listed on both as damaged: loading it reports the damage, writing it asks first, as for
// a save, and it can be deleted.
#include "app/frontend.h"
#include "pages/page_rows.h"

namespace qv {

namespace {

std::string slot_label(const std::string& name) {
    if (name == "auto") return "Continue (autosave)";
    if (name == "quick") return "Quick slot";
    return "Slot " + name;
}

// The slot the page's selected row stands for, or null (no rows, or the "No saves yet" row).
const SlotInfo* selected_slot(const std::vector<SlotInfo>& slots, const Page& page) {
    if (page.selected < 0 || size_t(page.selected) >= page.items.size()) return nullptr;
    const std::string& label = page.items[size_t(page.selected)].label;
    for (const SlotInfo& slot : slots)
        if (slot_label(slot.name) == label) return &slot;
    return nullptr;
}

}  // namespace

std::unique_ptr<Page> Frontend::page_slots(bool save) {
    states.refresh_slots(renderer);
    auto page = std::make_unique<Page>();
    page->title = save ? "SAVE STATE" : "LOAD STATE";
    page->subtitle = save ? "Choose a slot" : "Choose a save";
    page->wide = true;

    for (const SlotInfo& slot : states.slots) {
        // A damaged file is no empty slot: the player may still want it.
        const bool filled = slot.exists || slot.damaged;
        if (save ? slot.name == "auto" : !filled) continue;  // the automatic slot is never written here
        const std::string& name = slot.name;
        std::function<void()> action;
        if (!save) {
            action = [this, name] { load_slot(name); };
        } else {
            const auto write = [this, name] {
                save_slot(name);
                menu.replace_top(page_slots(true),
                                 true);  // the row shows the new date, the panel the picture
            };
            if (filled)
                action = [this, write] {
                    confirm("Overwrite", "Replace the save in this slot?", write, "Overwrite");
                };
            else
                action = write;
        }
        const std::string description =
            slot.exists    ? "Saved " + slot.date + "  -  play time " + format_playtime(slot.playtime)
            : slot.damaged ? "Save file is damaged."
                           : "Empty";
        MenuItem row = make_action(slot_label(name), description, std::move(action));
        row.value_text = [text = slot.exists    ? slot.date
                                 : slot.damaged ? std::string("damaged")
                                                : std::string("empty")] { return text; };
        page->items.push_back(std::move(row));
    }
    // The hint bar names the delete button of the input in use, where there is a save to delete.
    if (!save && !page->items.empty()) page->hints.push_back({"X", "Del", "Delete"});
    if (page->items.empty()) page->items.push_back(make_info("No saves yet", [] { return std::string(); }));

    Page* self = page.get();
    page->draw = [this, self](Gfx& g, const Theme& theme, double x, double y, double w, double h) {
        const SlotInfo* slot = selected_slot(states.slots, *self);
        if (!slot) return;
        const double S = g.scale;
        if (!slot->texture || slot->tw <= 0 || slot->th <= 0) {
            // A save whose picture is missing or damaged still loads: it is not empty.
            const char* text = slot->exists ? "NO PICTURE" : slot->damaged ? "DAMAGED" : "EMPTY";
            g.text(1, 24 * S, x + w / 2, y + h / 3, text, theme.text_dim, 1);
            return;
        }
        const double aspect = double(slot->tw) / double(slot->th);
        double pw = w, ph = w / aspect;
        if (ph > 0.8 * h) {
            ph = 0.8 * h;
            pw = aspect * ph;
        }
        const double px = x + (w - pw) / 2;
        g.fill_rect(px - 4, y - 4, pw + 8, ph + 8, theme.panel_edge);
        const SDL_FRect dest{float(px), float(y), float(pw), float(ph)};
        SDL_RenderCopyF(g.renderer, slot->texture, nullptr, &dest);
        g.text(1, 22 * S, x + w / 2, y + ph + 14 * S, slot->date, theme.text, 1);
    };
    if (!save) {
        page->on_event = [this, self](const UiEvent& event) {
            if (event.type != UiEventType::Secondary) return false;
            if (const SlotInfo* slot = selected_slot(states.slots, *self)) {
                confirm(
                    "Delete", "Delete this save?",
                    [this, name = slot->name] {
                        states.delete_slot(name);
                        menu.replace_top(page_slots(false), true);
                    },
                    "Delete");
            }
            return true;
        };
    }
    return page;
}

}  // namespace qv
