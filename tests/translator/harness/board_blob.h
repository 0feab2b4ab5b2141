// The board's state blob as the measure of "the same machine": two blobs are compared region by region
// and a difference is named by the memory, device or register it falls in. The main CPU's ppc and ir
// are kept apart: page functions never write them, so after translated code they still hold the
// last interpreted instruction's values, while the interpreter has moved them on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace xlat {

std::vector<uint8_t> board_blob();

struct BlobComparison {
    std::string difference;     // the first difference outside the main CPU's ppc and ir, or empty
    bool stale_fields = false;  // the main CPU's ppc or ir differ
};

BlobComparison compare_blobs(const std::vector<uint8_t>& expected, const std::vector<uint8_t>& actual);

}  // namespace xlat
