// Archives that lie or are damaged: each gives one of the loader's messages, never a crash, a hang or
// an allocation beyond the row's size.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

#include "romset/romset.h"
#include "romset_writer.h"
#include "scratch_dir.h"

using namespace testsupport;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes read_all(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void write_all(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

uint32_t get32(const Bytes& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}
uint32_t get16(const Bytes& b, size_t at) { return b[at] | b[at + 1] << 8; }

void put16(Bytes& b, size_t at, uint32_t value) {
    b[at] = static_cast<uint8_t>(value);
    b[at + 1] = static_cast<uint8_t>(value >> 8);
}
void put32(Bytes& b, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Zip record layout (little-endian): central directory entry "PK\1\2" with the compression method at
// +10, the CRC-32 at +16, the compressed size at +20, the size at +24, the name length at +28, the
// local header offset at +42 and the name at +46; local header "PK\3\4" with the compression method
// at +8, name and extra lengths at +26 and +28, data after 30 + both; end record "PK\5\6" with the
// entry counts at +8 and +10.
size_t central_entry(const Bytes& zip, const std::string& name) {
    for (size_t at = 0; at + 46 + name.size() <= zip.size(); ++at)
        if (get32(zip, at) == 0x02014B50 && get16(zip, at + 28) == name.size() &&
            std::memcmp(&zip[at + 46], name.data(), name.size()) == 0)
            return at;
    ADD_FAILURE() << "no directory entry for " << name;
    return 0;
}

size_t member_data(const Bytes& zip, const std::string& name) {
    const size_t local = get32(zip, central_entry(zip, name) + 42);
    return local + 30 + get16(zip, local + 26) + get16(zip, local + 28);
}

size_t end_record(const Bytes& zip) {
    for (size_t at = zip.size() - 22;; --at)
        if (get32(zip, at) == 0x06054B50 || at == 0) return at;
}

std::string name_of(size_t row) { return rom_table[row].name; }
std::string wrong_size(size_t row) {
    return name_of(row) + " has the wrong size (bad dump or a different version).";
}

struct HostileCase {
    const char* what;
    ZipStorage storage;
    std::function<void(std::vector<RomMember>&)> members;  // before writing
    std::function<void(Bytes&)> patch;                     // the written archive
    std::string expected;
};

}  // namespace

TEST(RomsetHostileZip, LyingOrDamagedArchivesGiveAMessage) {
    const uint32_t row0_crc = rom_table[0].crc32;
    const std::vector<HostileCase> cases = {
        {"directory claims a huge size for a named member", ZipStorage::Store, [](auto&) {},
         [&](Bytes& z) { put32(z, central_entry(z, name_of(0)) + 24, 0xFFFFFFF0); }, wrong_size(0)},
        {"directory claims a huge stored size beyond the archive", ZipStorage::Store, [](auto&) {},
         [&](Bytes& z) {
             const size_t e = central_entry(z, name_of(4));
             put32(z, e + 20, 0xFFFFFFF0);
             put32(z, e + 24, 0xFFFFFFF0);
         },
         wrong_size(4)},
        {"directory claims a size one byte short", ZipStorage::Store, [](auto&) {},
         [&](Bytes& z) {
             const size_t e = central_entry(z, name_of(10));
             put32(z, e + 24, get32(z, e + 24) - 1);
         },
         wrong_size(10)},
        {"junk member first, claiming the CRC-32 and size of row 0", ZipStorage::Store,
         [](auto& m) {
             m.insert(m.begin(), {"junk.bin", Bytes(PROGRAM_ROW_SIZE, 0)});
         },
         [&](Bytes& z) { put32(z, central_entry(z, "junk.bin") + 16, row0_crc); }, wrong_size(0)},
        {"damaged compressed data", ZipStorage::Deflate, [](auto&) {},
         [&](Bytes& z) {
             const size_t e = central_entry(z, name_of(6));
             const size_t data = member_data(z, name_of(6));
             for (size_t i = 0; i < get32(z, e + 20); i += 3) z[data + i] ^= 0x5A;
         },
         wrong_size(6)},
        // Debian's libzip cannot write LZMA members either, so a stored member is relabelled.
        {"member packed with LZMA (method 14)", ZipStorage::Store, [](auto&) {},
         [&](Bytes& z) {
             const size_t e = central_entry(z, name_of(7));
             put16(z, e + 10, 14);
             put16(z, get32(z, e + 42) + 8, 14);
         },
         name_of(7) +
             " is packed in this archive with a compression method the player cannot read. Re-pack the "
             "archive with Deflate (the usual zip compression) or unpack it into a folder."},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        std::vector<RomMember> members = romset_members(blank_rom_images());
        c.members(members);
        ASSERT_TRUE(write_romset_zip(dir / "set.zip", members, c.storage));
        Bytes zip = read_all(dir / "set.zip");
        c.patch(zip);
        write_all(dir / "set.zip", zip);
        EXPECT_EQ(load_romset((dir / "set.zip").c_str()), 0);
        EXPECT_EQ(std::string(romset_error), c.expected);
    }
}

TEST(RomsetHostileZip, BrokenArchiveStructureCannotBeOpened) {
    const std::vector<std::pair<const char*, std::function<void(Bytes&)>>> cases = {
        {"cut in half", [](Bytes& z) { z.resize(z.size() / 2); }},
        {"end record lost", [](Bytes& z) { z.resize(z.size() - 10); }},
        {"end record claims 65535 entries",
         [](Bytes& z) {
             const size_t e = end_record(z);
             z[e + 8] = z[e + 9] = z[e + 10] = z[e + 11] = 0xFF;
         }},
        {"central directory offset past the end", [](Bytes& z) { put32(z, end_record(z) + 16, 0x7FFFFFF0); }},
    };
    for (const auto& [what, patch] : cases) {
        SCOPED_TRACE(what);
        ScratchDir dir;
        ASSERT_TRUE(write_romset_zip(dir / "set.zip", romset_members(blank_rom_images())));
        Bytes zip = read_all(dir / "set.zip");
        patch(zip);
        write_all(dir / "set.zip", zip);
        const std::string path = (dir / "set.zip").string();
        EXPECT_EQ(load_romset(path.c_str()), 0);
        EXPECT_EQ(std::string(romset_error), "Cannot open " + path + " as a zip archive.");
    }
}
