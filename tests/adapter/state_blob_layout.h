// Where the fields of a saved state lie, worked out from the block sizes of the layout, and how to
// make a changed state pass the checksum again: for tests that hand the loader crafted states.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "state/state_blob.h"

namespace blob_layout {

constexpr size_t ADAPTER_HEADER = 32;  // the board blob follows it

// Offsets in the board blob.
constexpr size_t MAIN_BOARD = 12;
constexpr size_t MAIN_MEMORIES =
    131072 + 32768 + 65536 + 49152 + 8192 + 8192 + 65536 + 65536 + 16 + 16 + 2048 + 128;
constexpr size_t RC_CYCLES = MAIN_BOARD + MAIN_MEMORIES;
constexpr size_t EE_STATE = RC_CYCLES + 8 + 8 + 8 + 4 + 8 + 4 + 4;
constexpr size_t EE_ADDR = EE_STATE + 8 * 4;
constexpr size_t SOUND = MAIN_BOARD + 428276;
constexpr size_t SOUND_NOW = SOUND + 65536;
constexpr size_t SOUND_FRAME_BASE = SOUND_NOW + 8;
constexpr size_t VOICES = SOUND_FRAME_BASE + 8 + 4;
constexpr size_t VOICE_LEFT_VOLUME = 4 + 8 * 4;  // within a voice of 76 bytes
constexpr size_t ES5505_PAGE = VOICES + 32 * 76;
constexpr size_t ES5505_ACTIVE = ES5505_PAGE + 1;
constexpr size_t ES5505_NEXT_TICK = ES5505_PAGE + 1 + 1 + 1 + 2 + 64;
constexpr size_t EVOL_SELECT = ES5505_NEXT_TICK + 8 + 4 + 4;
constexpr size_t DUART_RUNNING = EVOL_SELECT + 1 + 7 + 1;
constexpr size_t DUART_EXPIRY = DUART_RUNNING + 4;
constexpr size_t RESAMPLER_PHASE = DUART_EXPIRY + 8 + 768 + 16 + 1280 + 8 + 3;
constexpr size_t RESAMPLER_NEWEST_LEFT = RESAMPLER_PHASE + 8 + 4 + 4;
constexpr size_t VIDEO = SOUND + 70193;
constexpr size_t SPRITE_COUNT = VIDEO;
constexpr size_t SPRITE_ENTRIES = VIDEO + 4;
constexpr size_t SPRITE_X_STEP = 16;  // within an entry of 24 bytes
static_assert(RESAMPLER_NEWEST_LEFT + 8 == VIDEO);

// The blocks after the sprite list move with the number of sprites.
constexpr size_t sprite_bank_at(size_t sprites) { return SPRITE_ENTRIES + 24 * sprites + 226368 + 1; }
constexpr size_t cpu_block(size_t sprites) { return sprite_bank_at(sprites) + 4; }
// Within a context of 256 bytes.
constexpr size_t CONTEXT_A7 = 4 * 15;
constexpr size_t CONTEXT_SP_BANK = 4 * 34;  // after D0-A7, their copies, ppc and pc
constexpr size_t CONTEXT_VBR = CONTEXT_SP_BANK + 4 * 7;
constexpr size_t CONTEXT_S_FLAG = 188 + 8;
constexpr size_t CONTEXT_M_FLAG = 188 + 12;
constexpr size_t CONTEXT_INT_LEVEL = 188 + 56;
constexpr size_t SOUND_CONTEXT = 256;

inline uint8_t* board(std::vector<uint8_t>& state) { return state.data() + ADAPTER_HEADER; }

template <typename T> void put(std::vector<uint8_t>& state, size_t board_offset, T value) {
    std::memcpy(board(state) + board_offset, &value, sizeof value);
}

template <typename T> T get(const std::vector<uint8_t>& state, size_t board_offset) {
    T value;
    std::memcpy(&value, state.data() + ADAPTER_HEADER + board_offset, sizeof value);
    return value;
}

// A big-endian long of work RAM, as the guest sees it at `address` (0x400000-0x41FFFF).
inline void put_ram32(std::vector<uint8_t>& state, uint32_t address, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        board(state)[MAIN_BOARD + (address & 0x1FFFF) + i] = uint8_t(value >> (24 - 8 * i));
}

// The board blob's length in the header and its CRC after a change.
inline void reseal(std::vector<uint8_t>& state) {
    const size_t size = state.size() - ADAPTER_HEADER;
    store_le32(&state[12], uint32_t(size));
    store_le32(board(state) + size - 4, uint32_t(crc32_z(0, board(state), size - 4)));
}

}  // namespace blob_layout
