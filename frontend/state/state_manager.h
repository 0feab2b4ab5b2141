// Save states and rewind. Save states are ".qvs" files in the "saves" folder of the data folder, one
// per slot ("auto", "quick", "1" .. "8"); rewind keeps recent states compressed in memory.
//
//   .qvs: "QVS1", u32 A, A bytes of JSON header, u32 B, B bytes of thumbnail blob, u32 C, C bytes of
//   state blob (little-endian; the blobs are compressed blobs of util/blob.h)
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "game_adapter.h"
#include "settings/json.h"
#include "state/slot_info.h"

namespace qv {

constexpr uint32_t QVS_MAGIC = 0x31535651;  // "QVS1"
constexpr int THUMBNAIL_MAX_SIDE = 192;
// A real state is under 1 MB; a section that claims more than this is damaged.
constexpr uint32_t STATE_MAX_BYTES = 8u << 20;
// Far above any valid save file: a larger file is refused before it is read.
constexpr size_t SAVE_FILE_MAX_BYTES = 32u << 20;

class StateManager {
public:
    // Save-state files and slots.
    void set_location(const std::string& data_dir, const std::string& id);
    std::string slot_path(const std::string& name) const;
    bool delete_slot(const std::string& name);
    bool write_save(GameAdapter& adapter, const std::string& name, const std::vector<uint32_t>& pixels, int w,
                    int h, double playtime, std::string& error);
    // Checks and splits a file. False when it is damaged; a thumbnail that is missing, damaged or of
    // another size than the header's leaves `thumbnail_out` empty without making the file damaged.
    static bool parse_save(const std::vector<uint8_t>& bytes, Json& header,
                           std::vector<uint8_t>* thumbnail_out, std::vector<uint8_t>* state_out);
    bool read_save(GameAdapter& adapter, const std::string& name, double* playtime_out, std::string& error);
    SlotInfo read_slot_info(const std::string& name) const;
    void refresh_slots(SDL_Renderer* renderer);
    void free_thumbnails();

    // Rewind. `frames` is how many frames ran in the period that ended on `frame` (more than one
    // while fast-forwarding): a snapshot is taken when the period crossed a multiple of the interval.
    void rewind_capture(GameAdapter& adapter, uint64_t frame, uint64_t frames = 1);
    bool rewind_step_back(GameAdapter& adapter);
    void clear_rewind();

    std::string saves_dir;
    std::string game_id;
    int slot_count = 8;
    std::vector<SlotInfo> slots;
    bool rewind_enabled = false;
    int interval = 3;
    uint64_t budget = 96ull << 20;
    std::deque<std::vector<uint8_t>> snapshots;  // oldest first, each exactly its compressed size
    uint64_t total = 0;                          // bytes held by snapshots
    std::vector<uint8_t> scratch;                // one uncompressed state, reused
};

}  // namespace qv
