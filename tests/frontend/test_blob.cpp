// The compressed blob and the PNG writer.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <zlib.h>

#include "data_folder.h"
#include "util/blob.h"
#include "util/files.h"
#include "util/png_writer.h"

namespace {

// Gives deterministic, varied bytes. i * 7 alone would repeat every 256 bytes; the i / 300 term
// shifts the pattern every 300 bytes, so the data compresses but not trivially.
std::vector<uint8_t> sample_bytes(size_t n) {
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i) bytes[i] = uint8_t(i * 7 + i / 300);
    return bytes;
}

// A blob whose size field says `stored` and whose stream holds `raw`.
std::vector<uint8_t> blob_with_size(const std::vector<uint8_t>& raw, uint32_t stored) {
    // The first four bytes of a blob hold the uncompressed size, least significant byte first.
    // Overwriting only them keeps the deflate stream intact, so any refusal comes from the size
    // check alone.
    std::vector<uint8_t> blob = qv::compress_blob(raw, 6);
    for (int i = 0; i < 4; ++i) blob[i] = uint8_t(stored >> (8 * i));
    return blob;
}

}  // namespace

// All levels from 0 (stored) to 9 must round-trip 70000 bytes. Capacity equal to size shows the
// blob is returned shrunk to fit, with no spare allocation.
TEST(Blob, RoundTripsAtEveryLevelAndHoldsExactlyItsBytes) {
    const std::vector<uint8_t> raw = sample_bytes(70000);
    for (int level = 0; level <= 9; ++level) {
        const std::vector<uint8_t> blob = qv::compress_blob(raw, level);
        ASSERT_GE(blob.size(), 4u);
        EXPECT_EQ(blob.capacity(), blob.size()) << "level " << level;
        std::vector<uint8_t> out;
        ASSERT_TRUE(qv::decompress_blob(blob.data(), blob.size(), out)) << "level " << level;
        EXPECT_EQ(out, raw);
    }
}

// Even an empty input gets the four-byte header, holding 0, followed by zlib's stream for no
// bytes; it is built here with compress2 at the same level. Decompressing it must empty `out`,
// which starts with one byte in it.
TEST(Blob, AnEmptyInputIsFourZeroBytesAndTheEmptyStream) {
    const std::vector<uint8_t> blob = qv::compress_blob({}, 6);
    std::vector<uint8_t> stream(64);
    uLongf length = stream.size();
    ASSERT_EQ(compress2(stream.data(), &length, nullptr, 0, 6), Z_OK);
    std::vector<uint8_t> expected = {0, 0, 0, 0};
    expected.insert(expected.end(), stream.begin(), stream.begin() + length);
    EXPECT_EQ(blob, expected);
    std::vector<uint8_t> out = {1};
    EXPECT_TRUE(qv::decompress_blob(blob.data(), blob.size(), out));
    EXPECT_TRUE(out.empty());
}

// The truncated blob loses the last 5 bytes of its stream, and the damaged one has a middle byte
// XORed with 0x55. The header-refused cases fail before anything is written, seen as `out` still
// holding 42. The others may fail part-way through inflating, so their `out` is not checked.
TEST(Blob, RefusesWhatDoesNotHoldExactlyTheStoredBytes) {
    const std::vector<uint8_t> raw = sample_bytes(1000);
    std::vector<uint8_t> truncated = qv::compress_blob(raw, 6);
    truncated.resize(truncated.size() - 5);
    std::vector<uint8_t> damaged = qv::compress_blob(raw, 6);
    damaged[damaged.size() / 2] ^= 0x55;

    const struct {
        const char* what;
        std::vector<uint8_t> blob;
        uint32_t max_size;
        bool header_refused;  // out stays untouched
    } cases[] = {
        {"three bytes", {0, 0, 0}, qv::BLOB_MAX_SIZE, true},
        {"one more than the limit", blob_with_size(raw, 0x10000001), qv::BLOB_MAX_SIZE, true},
        {"more than the caller's limit", blob_with_size(raw, 1000), 999, true},
        {"stored size one too large", blob_with_size(raw, 1001), qv::BLOB_MAX_SIZE, false},
        {"stored size one too small", blob_with_size(raw, 999), qv::BLOB_MAX_SIZE, false},
        {"stored size 0 for data", blob_with_size(raw, 0), qv::BLOB_MAX_SIZE, false},
        {"stream cut short", truncated, qv::BLOB_MAX_SIZE, false},
        {"damaged stream", damaged, qv::BLOB_MAX_SIZE, false},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> out = {42};
        EXPECT_FALSE(qv::decompress_blob(c.blob.data(), c.blob.size(), out, c.max_size)) << c.what;
        if (c.header_refused) {
            EXPECT_EQ(out, std::vector<uint8_t>{42}) << c.what;
        }
    }
}

// The header {0, 0, 0, 0x10} reads little-endian as 0x10000000 (256 MiB). That is fed as 256
// pieces of 1 MiB, and only the last piece uses Z_FINISH so the stream ends once.
TEST(Blob, TheLargestAcceptedSizeIsInflated) {
    // 256 MiB of zeros, exactly the limit, deflated piece by piece so the input never exists whole.
    std::vector<uint8_t> blob = {0, 0, 0, 0x10};
    z_stream stream{};
    ASSERT_EQ(deflateInit(&stream, 1), Z_OK);
    std::vector<uint8_t> zeros(1 << 20), chunk(1 << 16);
    for (int piece = 0; piece < 256; ++piece) {
        stream.next_in = zeros.data();
        stream.avail_in = uInt(zeros.size());
        const int flush = piece == 255 ? Z_FINISH : Z_NO_FLUSH;
        // A full output chunk (avail_out == 0) means deflate may hold more, so the loop drains it
        // before the next piece is fed.
        do {
            stream.next_out = chunk.data();
            stream.avail_out = uInt(chunk.size());
            deflate(&stream, flush);
            // Only the bytes deflate produced, up to next_out, are appended.
            blob.insert(blob.end(), chunk.data(), stream.next_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    std::vector<uint8_t> out;
    ASSERT_TRUE(qv::decompress_blob(blob.data(), blob.size(), out));
    EXPECT_EQ(out.size(), 0x10000000u);
}

// Only the low 24 bits of each pixel count, as red, green and blue, so 0xFF123456 and 0x00123456
// both come out as 12 34 56. With a stride of 3 pixels, pixels[2] and pixels[5] are never read.
TEST(Png, WritesRedGreenBlueFromTheLow24BitsAndSkipsTheStrideTail) {
    DataFolder data;
    const std::string path = data.path("shot.png");
    // 2 x 2 picture in rows of 3: the third pixel of each row is not part of it.
    const uint32_t pixels[] = {0xFF123456, 0x00123456, 0xDEADBEEF, 0x00ABCDEF, 0x7F010203, 0xCAFEBABE};
    ASSERT_TRUE(qv::save_png(path, pixels, 2, 2, 3));

    std::vector<uint8_t> file;
    ASSERT_TRUE(qv::read_file(path, file));
    int w = 0, h = 0, channels = 0;
    // Asking for 0 channels keeps the file's own count, so 3 proves RGB was written with no alpha.
    unsigned char* rgb = stbi_load_from_memory(file.data(), int(file.size()), &w, &h, &channels, 0);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(channels, 3);
    const std::vector<uint8_t> decoded(rgb, rgb + 12);
    stbi_image_free(rgb);
    EXPECT_EQ(decoded,
              (std::vector<uint8_t>{0x12, 0x34, 0x56, 0x12, 0x34, 0x56, 0xAB, 0xCD, 0xEF, 0x01, 0x02, 0x03}));
}

// The subfolder "missing" does not exist; save_png must report the failure rather than succeed.
TEST(Png, FailsWhenTheFileCannotBeWritten) {
    DataFolder data;
    const uint32_t pixel = 0;
    EXPECT_FALSE(qv::save_png(data.path("missing/shot.png"), &pixel, 1, 1, 1));
}
