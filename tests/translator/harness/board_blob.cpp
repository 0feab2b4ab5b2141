/*
 * Turns the board's saved state into a byte blob and compares two such blobs, naming the first
 * differing byte by the memory region, board block or CPU register file it lies in. compare_blobs
 * reads the sprite count from the expected blob to find where the two register files start, then
 * scans byte by byte. It passes over three kinds of difference: the main CPU's ppc and ir bytes
 * (which only set stale_fields) and the trailing checksum. name_offset holds the region map and is
 * used only to label the one difference reported.
 */
#include "board_blob.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "m68k.h"
#include "state/state_blob.h"
#include "state_blob_layout.h"

namespace xlat {

namespace {

// A named span of the main board block; the table below is read in order, so the running sum of
// sizes gives each region's start.
struct Region {
    const char* name;
    size_t size;
};

// The main board block, in blob order.
constexpr Region main_board[] = {
    {"work RAM", 131072},    {"palette RAM", 32768},  {"sprite RAM", 65536}, {"playfield RAM", 49152},
    {"text RAM", 8192},      {"character RAM", 8192}, {"line RAM", 65536},   {"pivot RAM", 65536},
    {"video registers", 32}, {"shared RAM", 2048},    {"EEPROM", 128},
};

// The register files come as two consecutive 256-byte contexts, main CPU first and then sound CPU,
// as name_offset and the stale check assume.
constexpr size_t CONTEXT_SIZE = 256;
// Both offsets are measured from dar, so they are byte positions inside a context that begins with
// dar.
constexpr size_t CONTEXT_PPC = offsetof(m68ki_cpu_core, ppc) - offsetof(m68ki_cpu_core, dar);
constexpr size_t CONTEXT_IR = offsetof(m68ki_cpu_core, ir) - offsetof(m68ki_cpu_core, dar);
constexpr size_t CRC_SIZE = 4;

// Maps a blob offset to a readable place. For example, MAIN_BOARD + 131072 + 5 walks past work RAM
// and gives "palette RAM offset 00005".
std::string name_offset(size_t offset, size_t cpu_block) {
    char text[128];
    size_t start = blob_layout::MAIN_BOARD;
    if (offset < start) return "blob header";
    for (const Region& r : main_board) {
        if (offset < start + r.size) {
            std::snprintf(text, sizeof text, "%s offset %05zx", r.name, offset - start);
            return text;
        }
        start += r.size;
    }
    if (offset < blob_layout::SOUND)
        return "main board timing, latches or EEPROM interface, blob offset " + std::to_string(offset);
    if (offset < blob_layout::VIDEO)
        return "sound board, offset " + std::to_string(offset - blob_layout::SOUND);
    if (offset < cpu_block) return "video state, offset " + std::to_string(offset - blob_layout::VIDEO);
    // For example, cpu_block + 260 is past the first context, so it is labelled sound CPU, byte 4
    // (word 1).
    if (offset < cpu_block + 2 * CONTEXT_SIZE) {
        const size_t in_context = (offset - cpu_block) % CONTEXT_SIZE;
        std::snprintf(text, sizeof text, "%s CPU register file, byte %zu (word %zu)",
                      offset < cpu_block + CONTEXT_SIZE ? "main" : "sound", in_context, in_context / 4);
        return text;
    }
    return "after the register files, blob offset " + std::to_string(offset);
}

}  // namespace

std::vector<uint8_t> board_blob() {
    std::vector<uint8_t> blob;
    save_state_blob(blob);
    return blob;
}

BlobComparison compare_blobs(const std::vector<uint8_t>& expected, const std::vector<uint8_t>& actual) {
    BlobComparison result;
    // A size mismatch is reported before anything is indexed, with the actual size first;
    // stale_fields stays false.
    if (expected.size() != actual.size()) {
        result.difference =
            "blob sizes " + std::to_string(actual.size()) + " and " + std::to_string(expected.size());
        return result;
    }
    int32_t sprites = 0;
    // The count is copied in host byte order because the CPU block's position depends on it.
    // memcpy avoids an unaligned read, and the expected blob is the one that decides the layout.
    std::memcpy(&sprites, expected.data() + blob_layout::SPRITE_COUNT, sizeof sprites);
    const size_t cpu_block = blob_layout::cpu_block(size_t(sprites));
    // Covers only the first context (the main CPU): four bytes of ppc and four of ir.
    auto stale = [&](size_t offset) {
        return (offset >= cpu_block + CONTEXT_PPC && offset < cpu_block + CONTEXT_PPC + 4) ||
               (offset >= cpu_block + CONTEXT_IR && offset < cpu_block + CONTEXT_IR + 4);
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] == actual[i]) continue;
        // This check comes before the checksum check, so stale bytes are flagged wherever they
        // fall. A stale byte after the first real difference is never reached, because the scan
        // returns there.
        if (stale(i)) {
            result.stale_fields = true;
            continue;
        }
        if (i >= expected.size() - CRC_SIZE) continue;  // the checksum follows from the rest
        char text[64];
        std::snprintf(text, sizeof text, ": %02x, not %02x", actual[i], expected[i]);
        result.difference = name_offset(i, cpu_block) + text;
        return result;
    }
    return result;
}

}  // namespace xlat
