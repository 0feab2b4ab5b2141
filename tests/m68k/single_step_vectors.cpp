#include "single_step_vectors.h"

#include <fstream>
#include <iterator>

namespace m68ktest {
namespace {

constexpr uint32_t kFileMagic = 0x1A3F5D71;
constexpr uint32_t kTestMagic = 0xABC12367;
constexpr uint32_t kNameMagic = 0x89ABCDEF;
constexpr uint32_t kStateMagic = 0x01234567;
constexpr uint32_t kTransactionsMagic = 0x456789AB;
constexpr uint8_t kRead = 2;
constexpr uint8_t kReadAddressError = 4;
constexpr uint32_t kUserProgram = 2;
constexpr uint32_t kSupervisorProgram = 6;
constexpr uint8_t kWriteAddressError = 5;

// Little-endian reader over a byte range that refuses to run past its end.
class Reader {
public:
    Reader(const uint8_t* begin, const uint8_t* end) : pos_(begin), end_(end) {}

    bool u8(uint8_t& value) {
        if (end_ - pos_ < 1) return false;
        value = *pos_++;
        return true;
    }
    bool u16(uint16_t& value) {
        if (end_ - pos_ < 2) return false;
        value = static_cast<uint16_t>(pos_[0] | pos_[1] << 8);
        pos_ += 2;
        return true;
    }
    bool u32(uint32_t& value) {
        if (end_ - pos_ < 4) return false;
        value = static_cast<uint32_t>(pos_[0]) | static_cast<uint32_t>(pos_[1]) << 8 |
                static_cast<uint32_t>(pos_[2]) << 16 | static_cast<uint32_t>(pos_[3]) << 24;
        pos_ += 4;
        return true;
    }
    bool skip(uint32_t bytes) {
        if (static_cast<uint64_t>(end_ - pos_) < bytes) return false;
        pos_ += bytes;
        return true;
    }
    bool string(uint32_t length, std::string& value) {
        if (static_cast<uint64_t>(end_ - pos_) < length) return false;
        value.assign(reinterpret_cast<const char*>(pos_), length);
        pos_ += length;
        return true;
    }
    // A block that starts with its own byte length (counting the length and magic words): a reader
    // limited to it, after checking the magic.
    bool block(uint32_t magic, Reader& inner) {
        const uint8_t* start = pos_;
        uint32_t length = 0, found = 0;
        if (!u32(length) || !u32(found) || found != magic || length < 8) return false;
        if (static_cast<uint64_t>(end_ - start) < length) return false;
        inner = Reader(pos_, start + length);
        pos_ = start + length;
        return true;
    }

private:
    const uint8_t* pos_;
    const uint8_t* end_;
};

bool read_state(Reader& reader, VectorState& state) {
    Reader in(nullptr, nullptr);
    if (!reader.block(kStateMagic, in)) return false;
    uint32_t* const registers[] = {&state.d[0], &state.d[1], &state.d[2], &state.d[3], &state.d[4],
                                   &state.d[5], &state.d[6], &state.d[7], &state.a[0], &state.a[1],
                                   &state.a[2], &state.a[3], &state.a[4], &state.a[5], &state.a[6],
                                   &state.usp,  &state.ssp,  &state.sr,   &state.pc};
    for (uint32_t* reg : registers) {
        if (!in.u32(*reg)) return false;
    }
    uint32_t ram_count = 0;
    if (!in.skip(8) || !in.u32(ram_count)) return false;  // the two prefetch words, then the RAM list
    for (uint32_t i = 0; i < ram_count; ++i) {
        uint32_t address = 0;
        uint16_t word = 0;
        if (!in.u32(address) || !in.u16(word)) return false;
        state.ram.emplace_back(address, word);
    }
    return true;
}

bool read_transactions(Reader& reader, TestVector& vector) {
    Reader in(nullptr, nullptr);
    uint32_t count = 0;
    if (!reader.block(kTransactionsMagic, in) || !in.u32(vector.cycles) || !in.u32(count)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t kind = 0;
        if (!in.u8(kind) || !in.skip(4)) return false;  // kind, cycles
        if (kind == 0) continue;                        // idle: no bus fields
        uint32_t function_code = 0;
        if (!in.u32(function_code) || !in.skip(16)) return false;  // then address, data, UDS, LDS
        if (kind == kReadAddressError || kind == kWriteAddressError) vector.address_error = true;
        if (kind == kRead && (function_code == kUserProgram || function_code == kSupervisorProgram))
            vector.refills_prefetch = true;
    }
    return true;
}

bool read_vector(Reader& reader, TestVector& vector) {
    Reader in(nullptr, nullptr), name(nullptr, nullptr);
    uint32_t name_length = 0;
    return reader.block(kTestMagic, in) && in.block(kNameMagic, name) && name.u32(name_length) &&
           name.string(name_length, vector.name) && read_state(in, vector.initial) &&
           read_state(in, vector.final) && read_transactions(in, vector);
}

}  // namespace

bool read_vector_file(const std::string& path, std::vector<TestVector>& vectors, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    Reader reader(bytes.data(), bytes.data() + bytes.size());
    uint32_t magic = 0, count = 0;
    if (!reader.u32(magic) || magic != kFileMagic || !reader.u32(count)) {
        error = path + ": not a 68000 test vector file";
        return false;
    }
    vectors.clear();
    for (uint32_t i = 0; i < count; ++i) {
        TestVector vector;
        if (!read_vector(reader, vector)) {
            error = path + ": damaged at test " + std::to_string(i + 1) + " of " + std::to_string(count);
            return false;
        }
        vectors.push_back(std::move(vector));
    }
    return true;
}

}  // namespace m68ktest
