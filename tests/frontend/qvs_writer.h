// Builds ".qvs" files piece by piece, for tests that hand the reader damaged or crafted files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "util/blob.h"

// Defaults form a well-formed file whose header declares a 3 by 2 thumbnail, matching the 24 raw
// bytes at four per pixel; tests edit single fields before calling bytes().
struct QvsParts {
    uint32_t magic = 0x31535651;
    std::string header =
        R"({"date":"2024-05-01 10:00","format":1,"game":"brakmor","playtime":75.9,"th":2,"tw":3})";
    std::vector<uint8_t> thumbnail = qv::compress_blob(std::vector<uint8_t>(3 * 2 * 4, 0x40), 6);
    std::vector<uint8_t> state = qv::compress_blob(std::vector<uint8_t>(4096, 7), 6);
    std::vector<uint8_t> tail;  // after the state section

    // Magic, then header, thumbnail and state, each after its own 32-bit length taken from the
    // current field, then tail with no length.
    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> out;
        put(out, magic);
        put(out, uint32_t(header.size()));
        out.insert(out.end(), header.begin(), header.end());
        put(out, uint32_t(thumbnail.size()));
        out.insert(out.end(), thumbnail.begin(), thumbnail.end());
        put(out, uint32_t(state.size()));
        out.insert(out.end(), state.begin(), state.end());
        out.insert(out.end(), tail.begin(), tail.end());
        return out;
    }
    // Least significant byte first: 0x00000100 gives 00 01 00 00.
    static void put(std::vector<uint8_t>& out, uint32_t value) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(value >> (8 * i)));
    }
};
