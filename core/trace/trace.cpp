#include "trace/trace.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "host/open_file_utf8.h"
#include "runtime/rc_runtime.h"
#include "timing/frame_timing.h"

int32_t trace_enabled = -1;
int32_t trace_first;
int32_t trace_last;

namespace {

FILE* trace_file;
bool settings_read;

int32_t clamp_to_int32(long value) {
    if (value < INT32_MIN) return INT32_MIN;
    if (value > INT32_MAX) return INT32_MAX;
    return int32_t(value);
}

// A range that does not parse is not silently empty: one number is that frame, none is every frame.
void parse_frames(const char* text) {
    long first = 0;
    long last = 0;
    switch (std::sscanf(text, "%ld-%ld", &first, &last)) {
        case 2:
            trace_first = clamp_to_int32(first);
            trace_last = clamp_to_int32(last);
            break;
        case 1: trace_first = trace_last = clamp_to_int32(first); break;
        default:
            trace_first = INT32_MIN;
            trace_last = INT32_MAX;
            break;
    }
}

void read_settings() {
    settings_read = true;
    const char* frames = std::getenv("TRACE_FRAMES");
    const char* out = std::getenv("TRACE_OUT");
    if (!frames || !out) return;
    parse_frames(frames);
    trace_file = open_file_utf8(out, "w");
}

}  // namespace

void trace_lookup() { trace_enabled = std::getenv("RC_TRACE") != nullptr; }

void trace_pc(uint32_t pc) {
    if (!settings_read) read_settings();
    if (!trace_file) return;
    const int32_t frame = int32_t(uint32_t(board_frame_counter));
    if (frame < trace_first || frame > trace_last) return;
    std::fprintf(trace_file, "%06x %lld\n", unsigned(pc), static_cast<long long>(rc_cycles));
}

void trace_finish() {
    if (trace_file) std::fclose(trace_file);
    trace_file = nullptr;
    settings_read = false;
    trace_enabled = -1;
}
