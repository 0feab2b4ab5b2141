/*
 * Runs whole frames in one of three modes with the timing and bus taps recording, keeping the
 * board blob after each frame, and compares two such runs log by log. run_frames switches pages
 * and checking on before setting the taps, then switches all of it back off, so the next run
 * starts with the taps passing calls through. run_differences reports at most one difference per
 * log.
 */
#include "frame_runs.h"

#include "board_blob.h"
#include "interpret_count.h"
#include "program_board.h"
#include "timing/frame_timing.h"

namespace xlat {

namespace {

// Record needs operator== and a describe overload. A differing entry within both logs is reported
// before any length mismatch, so a log that is a prefix of the other is reported only by its
// length.
template <typename Record> std::string first_log_difference(const char* what,
                                                            const std::vector<Record>& expected,
                                                            const std::vector<Record>& actual) {
    const size_t common = std::min(expected.size(), actual.size());
    for (size_t i = 0; i < common; ++i)
        if (!(expected[i] == actual[i]))
            return std::string(what) + " " + std::to_string(i) + ": translated " + describe(actual[i]) +
                   "\n    interpreted " + describe(expected[i]) + "\n";
    if (expected.size() != actual.size())
        return std::string(what) + " log lengths: translated " + std::to_string(actual.size()) +
               ", interpreted " + std::to_string(expected.size()) + "\n";
    return {};
}

}  // namespace

const char* mode_name(Mode mode) {
    switch (mode) {
        case Mode::Interpreted: return "interpreted";
        case Mode::Translated: return "translated";
        case Mode::Checked: return "checked";
    }
    return "?";
}

RunRecord run_frames(Mode mode, int frames, Slices slices, uint64_t slice_seed, CheckedCalls* calls) {
    RunRecord run;
    use_pages(mode != Mode::Interpreted);
    if (mode == Mode::Checked) check_page_calls(calls);
    timing_record(&run.timing, slices, slice_seed);
    bus_record(&run.bus);
    // Taken as a difference, so instructions interpreted by earlier runs or setup are not counted
    // in this run.
    const int64_t interpreted_before = interpreted_instructions;
    for (int frame = 0; frame < frames; ++frame) {
        run_video_frame();
        run.blobs.push_back(board_blob());
    }
    run.interpreted = interpreted_instructions - interpreted_before;
    bus_pass();
    timing_pass();
    // Cleared whatever the mode, so a later run starts unchecked.
    check_page_calls(nullptr);
    use_pages(false);
    return run;
}

std::string run_differences(const RunRecord& interpreted, RunRecord& translated) {
    std::string out = first_log_difference("slice end", interpreted.timing, translated.timing);
    out += first_log_difference("bus access", interpreted.bus, translated.bus);
    // Frames past the shorter blob list are not compared; stale_fields gathers across frames up to
    // and including the first frame that differs.
    for (size_t frame = 0; frame < interpreted.blobs.size() && frame < translated.blobs.size(); ++frame) {
        const BlobComparison c = compare_blobs(interpreted.blobs[frame], translated.blobs[frame]);
        translated.stale_fields |= c.stale_fields;
        if (!c.difference.empty()) {
            out += "board after frame " + std::to_string(frame) + ": " + c.difference + "\n";
            break;
        }
    }
    return out;
}

}  // namespace xlat
