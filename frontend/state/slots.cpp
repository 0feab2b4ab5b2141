// The slot files and the slot list of the slots page.
#include <filesystem>
#include <system_error>

#include "state/save_header.h"
#include "state/state_manager.h"
#include "util/files.h"
#include "util/paths.h"

namespace qv {

void StateManager::set_location(const std::string& data_dir, const std::string& id) {
    game_id = id;
    saves_dir = path_join(data_dir, "saves");
    make_directories(saves_dir);
}

std::string StateManager::slot_path(const std::string& name) const {
    // For example, the name "quick" gives <saves>/slot_quick.qvs.
    return path_join(saves_dir, "slot_" + name + ".qvs");
}

bool StateManager::delete_slot(const std::string& name) {
    std::error_code error;
    // The error_code overload returns false instead of throwing, and it also returns false when
    // there was no file.
    return std::filesystem::remove(native_path(slot_path(name)), error);
}

SlotInfo StateManager::read_slot_info(const std::string& name) const {
    SlotInfo info;
    info.name = name;
    const std::string path = slot_path(name);
    std::vector<uint8_t> bytes, thumbnail, state;
    Json header;
    SaveHeader fields;
    // A failed read marks the slot damaged only when the file is oversized; otherwise the slot is
    // simply listed as empty.
    if (!read_file(path, bytes, SAVE_FILE_MAX_BYTES)) {
        info.damaged = file_size(path) > SAVE_FILE_MAX_BYTES;  // as loading finds it
        return info;
    }
    // The checks of loading, the state section's inflation included: a save listed here fails to
    // load only when it belongs to another game or the game refuses it.
    if (!parse_save(bytes, header, &thumbnail, &state) || !read_save_header(header, fields)) {
        info.damaged = true;
        return info;
    }
    info.exists = true;
    info.date = fields.date;
    info.playtime = fields.playtime;
    // An out-of-range size leaves tw and th at 0.
    if (fields.thumbnail_size_valid()) {
        info.tw = int(fields.tw);
        info.th = int(fields.th);
    }
    // The picture is kept only when inflation gave exactly tw x th x 4 bytes. Those bytes are
    // joined back little-endian into 0xAARRGGBB words, the reverse of thumbnail_bytes in
    // write_save.
    if (!thumbnail.empty() && thumbnail.size() == fields.thumbnail_bytes()) {
        info.thumbnail.resize(thumbnail.size() / 4);
        for (size_t i = 0; i < info.thumbnail.size(); ++i)
            info.thumbnail[i] = uint32_t(thumbnail[4 * i]) | uint32_t(thumbnail[4 * i + 1]) << 8 |
                                uint32_t(thumbnail[4 * i + 2]) << 16 | uint32_t(thumbnail[4 * i + 3]) << 24;
    }
    return info;
}

void StateManager::refresh_slots(SDL_Renderer* renderer) {
    // The old textures are destroyed while `slots` still holds their pointers; clearing the list
    // first would lose them.
    free_thumbnails();
    slots.clear();
    // The list order is auto, quick, then 1 .. slot_count.
    slots.push_back(read_slot_info("auto"));
    slots.push_back(read_slot_info("quick"));
    for (int i = 1; i <= slot_count; ++i) slots.push_back(read_slot_info(std::to_string(i)));
    for (SlotInfo& slot : slots) {
        // Without a renderer the pixels are kept, but no texture is made.
        if (slot.thumbnail.empty() || !renderer) continue;
        slot.texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, slot.tw, slot.th);
        if (!slot.texture) continue;
        // The pitch is tw * 4 bytes, and ARGB8888 matches the 0xFFRRGGBB words.
        SDL_UpdateTexture(slot.texture, nullptr, slot.thumbnail.data(), slot.tw * 4);
        SDL_SetTextureScaleMode(slot.texture, SDL_ScaleModeLinear);
    }
}

void StateManager::free_thumbnails() {
    for (SlotInfo& slot : slots) {
        if (slot.texture) SDL_DestroyTexture(slot.texture);
        // Nulling the pointer keeps a second call from destroying the same texture twice.
        slot.texture = nullptr;
    }
}

}  // namespace qv
