// The rewind buffer: a state compressed at level 1 every third frame, within a byte budget, oldest
// dropped first. Each snapshot is held at exactly its compressed size and `total` counts those
// bytes, so the budget bounds the memory really used.
#include "state/state_manager.h"
#include "util/blob.h"

namespace qv {

namespace {

constexpr int REWIND_LEVEL = 1;

}  // namespace

void StateManager::rewind_capture(GameAdapter& adapter, uint64_t frame, uint64_t frames) {
    if (!rewind_enabled) return;
    const uint64_t every = interval > 0 ? uint64_t(interval) : 1;
    // Due when a multiple of the interval lies in (frame - frames, frame]: with fast-forward a period
    // runs several frames and may step over the multiple itself.
    const uint64_t first = frames > frame ? 0 : frame - frames;
    if (frames == 0 || frame / every == first / every) return;

    scratch.clear();
    if (!adapter.save_state(scratch)) return;
    std::vector<uint8_t> snapshot = compress_blob(scratch, REWIND_LEVEL);
    if (snapshot.empty()) return;
    total += snapshot.size();
    snapshots.push_back(std::move(snapshot));
    while (total > budget && !snapshots.empty()) {
        total -= snapshots.front().size();
        snapshots.pop_front();
    }
}

bool StateManager::rewind_step_back(GameAdapter& adapter) {
    if (snapshots.empty()) return false;
    const std::vector<uint8_t> snapshot = std::move(snapshots.back());
    snapshots.pop_back();
    total -= snapshot.size();
    if (!decompress_blob(snapshot.data(), snapshot.size(), scratch, STATE_MAX_BYTES)) return false;
    return adapter.load_state(scratch.data(), scratch.size());
}

void StateManager::clear_rewind() {
    snapshots.clear();
    total = 0;
}

}  // namespace qv
