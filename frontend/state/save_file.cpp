// Writing, checking and loading ".qvs" files. Every length and size in a file is checked before it
// is used, in 64 bits; nothing is inflated before the header has been accepted, and no section may
// claim more than a real one can hold.
#include "state/save_header.h"
#include "state/state_manager.h"
#include "state/thumbnail.h"
#include "util/blob.h"
#include "util/files.h"
#include "util/paths.h"

namespace qv {

namespace {

// This compression level is used for both the thumbnail and the state section of a save.
constexpr int SAVE_LEVEL = 6;

// Bytes are written little-endian whatever the host's byte order, lowest byte first.
void put_le32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

uint32_t get_le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// A section of the file: u32 length at `at`, then that many bytes. False when it runs past the end.
bool section_at(const std::vector<uint8_t>& bytes, uint64_t at, uint64_t& start, uint64_t& length) {
    // All the sums are uint64_t and cannot wrap: a length of 0xFFFFFFFF in a 1 KB file simply
    // fails the check.
    if (bytes.size() < at + 4) return false;
    length = get_le32(bytes.data() + at);
    start = at + 4;
    return bytes.size() >= start + length;
}

std::vector<uint8_t> thumbnail_bytes(const std::vector<uint32_t>& thumbnail) {
    std::vector<uint8_t> raw;
    raw.reserve(thumbnail.size() * 4);
    for (uint32_t pixel : thumbnail) put_le32(raw, pixel);
    return raw;
}

}  // namespace

bool StateManager::write_save(GameAdapter& adapter, const std::string& name,
                              const std::vector<uint32_t>& pixels, int w, int h, double playtime,
                              std::string& error) {
    std::vector<uint8_t> state;
    if (!adapter.save_state(state)) {
        error = "The game could not create a snapshot.";
        return false;
    }
    int tw = 0, th = 0;
    // An unusable picture gives tw = th = 0, which the header records and parse_save later reads
    // as having no picture.
    const std::vector<uint32_t> thumbnail = make_thumbnail(pixels, w, h, tw, th);
    const std::string header = dump_json(make_save_header(game_id, playtime, tw, th), -1);
    const std::vector<uint8_t> packed_thumbnail = compress_blob(thumbnail_bytes(thumbnail), SAVE_LEVEL);
    const std::vector<uint8_t> packed_state = compress_blob(state, SAVE_LEVEL);
    // Only the state's compression is checked here, because the picture is optional.
    if (packed_state.empty()) {
        error = "Compression failed.";
        return false;
    }

    std::vector<uint8_t> file;
    // The 16 extra bytes are the magic and the three u32 lengths.
    file.reserve(16 + header.size() + packed_thumbnail.size() + packed_state.size());
    put_le32(file, QVS_MAGIC);
    put_le32(file, uint32_t(header.size()));
    file.insert(file.end(), header.begin(), header.end());
    put_le32(file, uint32_t(packed_thumbnail.size()));
    file.insert(file.end(), packed_thumbnail.begin(), packed_thumbnail.end());
    put_le32(file, uint32_t(packed_state.size()));
    file.insert(file.end(), packed_state.begin(), packed_state.end());

    const std::string path = slot_path(name);
    if (!write_file_atomic(path, file.data(), file.size())) {
        error = "Could not write " + path;
        return false;
    }
    return true;
}

bool StateManager::parse_save(const std::vector<uint8_t>& bytes, Json& header,
                              std::vector<uint8_t>* thumbnail_out, std::vector<uint8_t>* state_out) {
    if (thumbnail_out) thumbnail_out->clear();
    // 16 bytes is the smallest possible file: the magic plus three lengths in front of empty
    // sections.
    if (bytes.size() < 16 || get_le32(bytes.data()) != QVS_MAGIC) return false;

    uint64_t header_start = 0, header_length = 0;
    // The header is parsed and type-checked before any section is inflated.
    if (!section_at(bytes, 4, header_start, header_length)) return false;
    const char* text = reinterpret_cast<const char*>(bytes.data() + header_start);
    // A discarded parse result is no object, so read_save_header rejects it.
    header = parse_json(text, text + header_length);
    SaveHeader fields;
    if (!read_save_header(header, fields)) return false;

    uint64_t thumbnail_start = 0, thumbnail_length = 0, state_start = 0, state_length = 0;
    // Each section starts where the previous one ends: with a 40-byte header, the thumbnail length
    // is read at 4 + 4 + 40 = 48.
    if (!section_at(bytes, header_start + header_length, thumbnail_start, thumbnail_length)) return false;
    if (!section_at(bytes, thumbnail_start + thumbnail_length, state_start, state_length)) return false;

    // The picture only adorns the slot: without a usable one the save is still listed and loaded.
    if (thumbnail_out && fields.thumbnail_size_valid()) {
        uint32_t stored = 0;
        const uint8_t* section = bytes.data() + thumbnail_start;
        // The blob's stored size must equal the header's tw x th x 4 before anything is inflated,
        // and that size is also the inflation limit. A failed inflation clears its partial output,
        // and a size mismatch leaves the vector as cleared on entry.
        if (blob_stored_size(section, thumbnail_length, stored) && stored == fields.thumbnail_bytes() &&
            !decompress_blob(section, thumbnail_length, *thumbnail_out, stored))
            thumbnail_out->clear();
    }
    // When no state is wanted, the state section is only bounds-checked, not inflated.
    if (!state_out) return true;
    return decompress_blob(bytes.data() + state_start, state_length, *state_out, STATE_MAX_BYTES);
}

bool StateManager::read_save(GameAdapter& adapter, const std::string& name, double* playtime_out,
                             std::string& error) {
    std::vector<uint8_t> bytes;
    const std::string path = slot_path(name);
    // An oversized file is reported as damaged; a missing or unreadable one is reported as an
    // empty slot.
    if (!is_regular_file(path) || !read_file(path, bytes, SAVE_FILE_MAX_BYTES)) {
        error = file_size(path) > SAVE_FILE_MAX_BYTES ? "Save file is damaged." : "No save in this slot.";
        return false;
    }
    Json header;
    std::vector<uint8_t> state;
    SaveHeader fields;
    // read_save_header runs again because parse_save checks the fields but does not return them.
    if (!parse_save(bytes, header, nullptr, &state) || !read_save_header(header, fields)) {
        error = "Save file is damaged.";
        return false;
    }
    // The game is compared after the state has been inflated but before the adapter sees it.
    if (fields.game != game_id) {
        error = "Save belongs to a different game.";
        return false;
    }
    if (!adapter.load_state(state.data(), state.size())) {
        error = "The game rejected this save (different version?).";
        return false;
    }
    // The play time is handed back only after the game has accepted the state.
    if (playtime_out) *playtime_out = fields.playtime;
    return true;
}

}  // namespace qv
