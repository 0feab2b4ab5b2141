#include "romset_writer.h"

#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <fstream>

#include "crc_force.h"
#include "rom_images.h"
#include "romset/rom_table.h"

namespace testsupport {

namespace {

constexpr size_t CRC_WINDOW = 4;  // the last bytes of each image, rewritten to force its CRC-32

class ImageBuilder {
public:
    ImageBuilder() {
        for (size_t row = 0; row < ROM_ROW_COUNT; ++row) images_[row].resize(rom_table[row].size);
    }

    // Puts `bytes` into the rows `first_row` .. `first_row + spread - 1`: byte n goes to row
    // first_row + n % spread at offset n / spread.
    void spread(const std::vector<uint8_t>& bytes, size_t first_row, size_t spread) {
        for (size_t n = 0; n < bytes.size(); ++n) place(first_row + n % spread, n / spread, bytes[n]);
    }

    // Puts `bytes` into consecutive rows, filling each before the next.
    void fill(const std::vector<uint8_t>& bytes, size_t first_row, size_t rows) {
        const size_t row_size = rom_table[first_row].size;
        for (size_t n = 0; n < bytes.size(); ++n) {
            if (n / row_size >= rows) {
                fits_ = false;
                return;
            }
            place(first_row + n / row_size, n % row_size, bytes[n]);
        }
    }

    std::vector<std::vector<uint8_t>> finish() {
        std::vector<std::vector<uint8_t>> images;
        if (!fits_) {
            ADD_FAILURE() << "romset content runs into the bytes that force the CRC-32";
            return images;
        }
        for (size_t row = 0; row < ROM_ROW_COUNT; ++row) {
            std::vector<uint8_t>& image = images_[row];
            EXPECT_TRUE(force_crc32(image, image.size() - CRC_WINDOW, rom_table[row].crc32));
            images.push_back(std::move(image));
        }
        return images;
    }

private:
    // Zero bytes are the images' default, so only the others need to keep out of the CRC window.
    void place(size_t row, size_t offset, uint8_t byte) {
        if (byte == 0) return;
        if (offset >= images_[row].size() - CRC_WINDOW) {
            fits_ = false;
            return;
        }
        images_[row][offset] = byte;
    }

    std::array<std::vector<uint8_t>, ROM_ROW_COUNT> images_;
    bool fits_ = true;
};

}  // namespace

std::vector<std::vector<uint8_t>> make_rom_images(const RomsetContent& content) {
    ImageBuilder builder;
    builder.spread(content.main_program, ROW_PROGRAM_0, 4);
    builder.spread(content.sound_program, ROW_SOUND_EVEN, 2);
    builder.fill(content.samples, ROW_SAMPLES_LO, 2);
    for (size_t i = 0; i < content.graphics.size(); ++i)
        builder.fill(content.graphics[i], ROW_SPRITE_EVEN + i, 1);
    return builder.finish();
}

const std::vector<std::vector<uint8_t>>& blank_rom_images() {
    static const std::vector<std::vector<uint8_t>> images = make_rom_images({});
    return images;
}

std::vector<uint8_t> older_release_program_rom() {
    std::vector<uint8_t> image(PROGRAM_ROW_SIZE, 0x4E);
    EXPECT_TRUE(force_crc32(image, image.size() - CRC_WINDOW, older_release_program_crc32));
    return image;
}

std::vector<RomMember> romset_members(const std::vector<std::vector<uint8_t>>& images) {
    std::vector<RomMember> members;
    for (size_t row = 0; row < images.size() && row < ROM_ROW_COUNT; ++row)
        members.push_back({rom_table[row].name, images[row]});
    return members;
}

bool write_romset_folder(const std::filesystem::path& folder, const std::vector<RomMember>& members) {
    for (const RomMember& member : members) {
        const std::filesystem::path path = folder / member.name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(member.data.data()),
                  static_cast<std::streamsize>(member.data.size()));
        if (!out) {
            ADD_FAILURE() << "cannot write " << path;
            return false;
        }
    }
    return true;
}

bool write_romset_zip(const std::filesystem::path& zip_path, const std::vector<RomMember>& members,
                      ZipStorage storage) {
    int error = 0;
    zip_t* archive = zip_open(zip_path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        ADD_FAILURE() << "cannot create " << zip_path << " (libzip error " << error << ")";
        return false;
    }
    for (const RomMember& member : members) {
        // The archive reads the data when it is closed; the members outlive that.
        zip_source_t* source = zip_source_buffer(archive, member.data.data(), member.data.size(), 0);
        const zip_int64_t index =
            source ? zip_file_add(archive, member.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            zip_source_free(source);
            ADD_FAILURE() << "cannot add " << member.name << ": " << zip_strerror(archive);
            zip_discard(archive);
            return false;
        }
        if (storage == ZipStorage::Store)
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    if (zip_close(archive) != 0) {
        ADD_FAILURE() << "cannot write " << zip_path << ": " << zip_strerror(archive);
        zip_discard(archive);
        return false;
    }
    return true;
}

uint32_t board_images_crc32() {
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32_z(crc, program_rom, sizeof program_rom);
    crc = crc32_z(crc, sprite_gfx, sizeof sprite_gfx);
    crc = crc32_z(crc, tile_gfx, sizeof tile_gfx);
    crc = crc32_z(crc, sound_rom, sizeof sound_rom);
    crc = crc32_z(crc, sample_rom, sizeof sample_rom);
    return static_cast<uint32_t>(crc);
}

}  // namespace testsupport
