// Save states: a 32-byte header with the adapter's own switch state in front of the board's blob.
//
//   0 tag "AKRB"   4 version   8 romset fingerprint   12 board blob length N
//   16 coin pulse P1, P2   18 coin held P1, P2   20 test timer   21 service timer   22 reserved
//   32 the board blob (N bytes)
#include <algorithm>
#include <cstring>

#include "adapter/brakmor_adapter.h"
#include "romset/romset.h"
#include "state/state_blob.h"

namespace {

constexpr uint32_t ADAPTER_STATE_TAG = 0x42524B41;
constexpr uint32_t ADAPTER_STATE_VERSION = 1;
constexpr size_t ADAPTER_HEADER_BYTES = 32;
enum : size_t { SWITCH_STATE_OFFSET = 16 };

}  // namespace

bool BrakmorAdapter::save_state(std::vector<uint8_t>& out) {
    // The board blob goes straight after the header, into the memory `out` already has: rewind
    // takes a state every third frame into the same buffer.
    out.assign(ADAPTER_HEADER_BYTES, 0);
    const size_t blob_size = save_state_blob_after(out, ADAPTER_HEADER_BYTES);
    if (!blob_size) {
        out.clear();
        return false;
    }
    store_le32(&out[0], ADAPTER_STATE_TAG);
    store_le32(&out[4], ADAPTER_STATE_VERSION);
    store_le32(&out[8], romset_fingerprint);
    store_le32(&out[12], uint32_t(blob_size));
    uint8_t* switches = &out[SWITCH_STATE_OFFSET];
    switches[0] = uint8_t(coin_pulse[0]);
    switches[1] = uint8_t(coin_pulse[1]);
    switches[2] = coin_held[0];
    switches[3] = coin_held[1];
    switches[4] = uint8_t(test_timer);
    switches[5] = uint8_t(service_timer);
    return true;
}

bool BrakmorAdapter::load_state(const uint8_t* data, size_t size) {
    if (!loaded || !data || size < ADAPTER_HEADER_BYTES) return false;
    if (load_le32(data) != ADAPTER_STATE_TAG || load_le32(data + 4) != ADAPTER_STATE_VERSION ||
        load_le32(data + 8) != romset_fingerprint || load_le32(data + 12) != size - ADAPTER_HEADER_BYTES)
        return false;
    if (!load_state_blob(data + ADAPTER_HEADER_BYTES, size - ADAPTER_HEADER_BYTES)) return false;
    // These bytes lie outside the board blob's checksum: a crafted state could otherwise hold the test
    // switch for 255 frames. Kept to what the adapter itself can be in.
    const uint8_t* switches = data + SWITCH_STATE_OFFSET;
    coin_pulse[0] = std::min<int32_t>(switches[0], COIN_PULSE_FRAMES);
    coin_pulse[1] = std::min<int32_t>(switches[1], COIN_PULSE_FRAMES);
    coin_held[0] = switches[2] != 0;
    coin_held[1] = switches[3] != 0;
    test_timer = std::min<int32_t>(switches[4], TEST_SWITCH_FRAMES);
    service_timer = std::min<int32_t>(switches[5], SERVICE_SWITCH_FRAMES);
    return true;
}
