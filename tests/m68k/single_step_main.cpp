// m68k_single_step: runs 68000 single-instruction test vectors on the interpreter's 68000 model.
//
//   m68k_single_step <file or folder>...
//
// Each vector's instruction runs once through the opcode table (the vectors were recorded without the
// trace exception that a set T bit would add, so the execute loop's trace handling must stay out).
// Registers, status register, PC, memory and the cycle count are compared with the final state; vectors
// that depend on address errors, which the interpreter does not model, are skipped.

#include "cpu_state.h"
#include "m68k.h"
#include "single_step_vectors.h"
#include "test_memory.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace m68ktest;

constexpr int kReportedPerFile = 5;

struct Tally {
    long passed = 0;
    long failed = 0;
    long skipped = 0;
};

std::string hex(uint32_t value, int digits = 8) {
    char text[16];
    std::snprintf(text, sizeof text, "$%0*X", digits, value);
    return text;
}

void load_state(const VectorState& state) {
    clear_memory();
    for (const auto& [address, word] : state.ram) poke16(address, word);
    for (int i = 0; i < 8; ++i) m68ki_cpu.dar[i] = state.d[i];
    for (int i = 0; i < 7; ++i) m68ki_cpu.dar[8 + i] = state.a[i];
    set_status_register(static_cast<uint16_t>(state.sr));
    set_stack_pointer(Stack::user, state.usp);
    set_stack_pointer(Stack::interrupt, state.ssp);
    m68ki_cpu.pc = state.pc - 4;
    m68ki_cpu.stopped = 0;
    m68ki_cpu.int_level = 0;
    m68ki_cpu.nmi_pending = 0;
    m68ki_cpu.pref_addr = 0xFFFFFFFF;  // no prefetched word matches: the new program is read afresh
}

// What differs between the interpreter (after an instruction of `cycles`) and the vector's final
// state, in words.
std::vector<std::string> differences(const TestVector& vector, int cycles) {
    const VectorState& expected = vector.final;
    std::vector<std::string> found;
    auto compare = [&found](const std::string& what, uint32_t actual, uint32_t wanted, int digits = 8) {
        if (actual != wanted)
            found.push_back(what + " = " + hex(actual, digits) + ", expected " + hex(wanted, digits));
    };
    char name[16];
    for (int i = 0; i < 8; ++i) {
        std::snprintf(name, sizeof name, "D%d", i);
        compare(name, m68ki_cpu.dar[i], expected.d[i]);
    }
    for (int i = 0; i < 7; ++i) {
        std::snprintf(name, sizeof name, "A%d", i);
        compare(name, m68ki_cpu.dar[8 + i], expected.a[i]);
    }
    compare("USP", stack_pointer(Stack::user), expected.usp);
    compare("SSP", stack_pointer(Stack::interrupt), expected.ssp);
    compare("SR", status_register(), expected.sr, 4);
    compare("PC", m68ki_cpu.pc, vector.refills_prefetch ? expected.pc - 4 : expected.pc);
    if (cycles != static_cast<int>(vector.cycles)) {
        char text[64];
        std::snprintf(text, sizeof text, "cycles = %d, expected %u", cycles, vector.cycles);
        found.push_back(text);
    }
    std::set<uint32_t> listed;
    for (const auto& [address, word] : expected.ram) {
        listed.insert(address & kAddressMask & ~1u);
        std::snprintf(name, sizeof name, "($%06X).w", address);
        compare(name, peek16(address), word, 4);
    }
    std::set<uint32_t> stray;
    for (uint32_t address : bus_writes()) {
        if (!listed.count(address & ~1u)) stray.insert(address);
    }
    for (uint32_t address : stray)
        found.push_back("wrote " + hex(address, 6) + ", which the vector never touches");
    return found;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
    return text;
}

bool run_file(const std::string& path, Tally& tally) {
    std::vector<TestVector> vectors;
    std::string error;
    if (!read_vector_file(path, vectors, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    const std::string file = std::filesystem::path(path).filename().string();
    long failures = 0;
    for (const TestVector& vector : vectors) {
        if (vector.address_error) {
            ++tally.skipped;
            continue;
        }
        load_state(vector.initial);
        const int cycles = step();
        const std::vector<std::string> found = differences(vector, cycles);
        if (found.empty()) {
            ++tally.passed;
        } else {
            ++tally.failed;
            if (++failures <= kReportedPerFile)
                std::printf("FAIL %s: %s: %s\n", file.c_str(), vector.name.c_str(), joined(found).c_str());
        }
    }
    if (failures > kReportedPerFile)
        std::printf("FAIL %s: %ld more failures\n", file.c_str(), failures - kReportedPerFile);
    return true;
}

// The files named, with folders expanded to the .bin files in them, in name order.
std::vector<std::string> collect_files(const std::vector<std::string>& arguments) {
    std::vector<std::string> files;
    for (const std::string& argument : arguments) {
        std::error_code error;
        if (!std::filesystem::is_directory(argument, error)) {
            files.push_back(argument);
            continue;
        }
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(argument, error)) {
            if (entry.is_regular_file() && entry.path().extension() == ".bin")
                found.push_back(entry.path().string());
        }
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> files = collect_files(std::vector<std::string>(argv + 1, argv + argc));
    if (files.empty()) {
        std::fprintf(stderr, "usage: m68k_single_step <vector file or folder>...\n");
        return 2;
    }

    select_model(M68K_CPU_TYPE_68000);
    m68k_pulse_reset();
    Tally tally;
    bool all_read = true;
    for (const std::string& file : files) all_read = run_file(file, tally) && all_read;

    std::printf("%ld passed, %ld failed, %ld skipped\n", tally.passed, tally.failed, tally.skipped);
    return tally.failed == 0 && all_read ? 0 : 1;
}
