// Reading the romset from a zip archive. Members are found by content (CRC-32 and size from the
// archive's directory) first, then by name, so renamed sets and sets in sub-folders load too.
#include <zip.h>

#include <algorithm>
#include <string_view>

#include "host/open_file_utf8.h"
#include "romset/romset_sources.h"

namespace {

struct ZipMember {
    zip_uint64_t index;
    std::string base_name;  // without folders inside the archive
    bool has_crc_and_size;
    uint32_t crc32;
    zip_uint64_t size;
};

zip_t* open_archive(const char* path) {
    FILE* file = open_regular_file_utf8(path, "rb");
    if (!file) return nullptr;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_filep_create(file, 0, 0, &error);  // length 0: to the end
    zip_t* archive = nullptr;
    if (!source) {
        std::fclose(file);
    } else {
        archive = zip_open_from_source(source, ZIP_RDONLY, &error);
        if (!archive) zip_source_free(source);  // also closes the file
    }
    zip_error_fini(&error);
    return archive;
}

std::vector<ZipMember> list_members(zip_t* archive) {
    std::vector<ZipMember> members;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0) continue;
        std::string name = (stat.valid & ZIP_STAT_NAME) && stat.name ? stat.name : "";
        const size_t folder_end = name.find_last_of("/\\");
        if (folder_end != std::string::npos) name.erase(0, folder_end + 1);
        const bool has_crc_and_size = (stat.valid & ZIP_STAT_CRC) && (stat.valid & ZIP_STAT_SIZE);
        members.push_back(
            {static_cast<zip_uint64_t>(i), std::move(name), has_crc_and_size, stat.crc, stat.size});
    }
    return members;
}

bool same_name_ignoring_case(const std::string& a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

const ZipMember* find_member(const std::vector<ZipMember>& members, const RomRow& rom) {
    for (const ZipMember& member : members)
        if (member.has_crc_and_size && member.crc32 == rom.crc32 && member.size == rom.size) return &member;
    for (const ZipMember& member : members)
        if (same_name_ignoring_case(member.base_name, rom.name)) return &member;
    return nullptr;
}

void report_missing(const std::vector<ZipMember>& members, const RomRow& rom) {
    const bool older_release = std::any_of(members.begin(), members.end(), [](const ZipMember& member) {
        return member.has_crc_and_size && member.crc32 == older_release_program_crc32;
    });
    if (older_release)
        set_romset_error(
            "This archive is %s, which has different program code. This release supports the "
            "MAME 'brakmor' set (Ver 2.3O 1994/01/20) only.",
            "Brakmor Ver 2.0O (MAME 'brakmoro')");
    set_romset_error("Missing ROM %s. This is not a complete MAME 'brakmor' set.", rom.name);
}

// Reads at most the row's size, whatever the archive's directory claims; one byte more, a short
// read or a failed check of the stored CRC-32 is a wrong size. A member packed with a method the zip
// library cannot unpack (LZMA, which some archivers offer, among others) is not a bad dump: the user
// only has to re-pack the set.
bool extract_member(zip_t* archive, const ZipMember& member, const RomRow& rom,
                    std::vector<uint8_t>& image_out) {
    std::vector<uint8_t> image(rom.size);
    bool exact = false;
    zip_file_t* file = zip_fopen_index(archive, member.index, 0);
    if (!file && zip_error_code_zip(zip_get_error(archive)) == ZIP_ER_COMPNOTSUPP) {
        set_romset_error(
            "%s is packed in this archive with a compression method the player cannot read. Re-pack the "
            "archive with Deflate (the usual zip compression) or unpack it into a folder.",
            rom.name);
        return false;
    }
    if (file) {
        zip_uint64_t got = 0;
        while (got < image.size()) {
            const zip_int64_t n = zip_fread(file, image.data() + got, image.size() - got);
            if (n <= 0) break;
            got += static_cast<zip_uint64_t>(n);
        }
        uint8_t beyond;
        exact = got == image.size() && zip_fread(file, &beyond, 1) == 0;
        zip_fclose(file);
    }
    if (!exact) {
        set_romset_error("%s has the wrong size (bad dump or a different version).", rom.name);
        return false;
    }
    if (image_crc32(image) != rom.crc32) {
        set_romset_error("%s has a bad checksum (corrupt or a different revision).", rom.name);
        return false;
    }
    image_out = std::move(image);
    return true;
}

}  // namespace

bool read_rows_from_zip(const char* path, RomImages& images) {
    zip_t* archive = open_archive(path);
    if (!archive) {
        set_romset_error("Cannot open %s as a zip archive.", path);
        return false;
    }
    const std::vector<ZipMember> members = list_members(archive);
    bool complete = true;
    for (size_t row = 0; row < ROM_ROW_COUNT && complete; ++row) {
        const ZipMember* member = find_member(members, rom_table[row]);
        if (!member) {
            report_missing(members, rom_table[row]);
            complete = false;
        } else {
            complete = extract_member(archive, *member, rom_table[row], images[row]);
        }
    }
    zip_discard(archive);
    return complete;
}
