// Reader of the 68000 single-instruction test vector files (format in
// tests/data/m68000-single-step/README.md).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace m68ktest {

struct VectorState {
    uint32_t d[8] = {};
    uint32_t a[7] = {};
    uint32_t usp = 0;
    uint32_t ssp = 0;
    uint32_t sr = 0;
    uint32_t pc = 0;  // address of the next prefetch: the instruction stands at pc - 4
    std::vector<std::pair<uint32_t, uint16_t>> ram;  // big-endian words at even addresses
};

struct TestVector {
    std::string name;
    VectorState initial;
    VectorState final;
    uint32_t cycles = 0;
    bool address_error = false;  // a bus transaction faulted: needs address-error emulation
    // Whether the processor read program space: a STOP that halts reads nothing, leaving the final
    // PC at the next instruction itself instead of 4 bytes ahead of it.
    bool refills_prefetch = false;
};

// Reads every vector of one file. On a damaged or foreign file returns false with a message in error.
bool read_vector_file(const std::string& path, std::vector<TestVector>& vectors, std::string& error);

}  // namespace m68ktest
