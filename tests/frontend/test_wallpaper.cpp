// Wallpapers: decoded once per path, refused from their header when larger than the renderer takes,
// and every failure reported once without stopping the program.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <fstream>
#include <string>
#include <vector>

#include "presenter/presenter.h"
#include "scratch_dir.h"
#include "test_screen.h"

namespace {

// The Presenter draws with the 64x64 screen's renderer, and every wallpaper error is appended to
// messages so tests can count reports.
struct WallpaperTest : ::testing::Test {
    WallpaperTest() : screen(64, 64) {
        p.set_renderer(screen.renderer);
        p.on_wallpaper_error = [this](const std::string& message) { messages.push_back(message); };
    }
    // Writes a solid w by h RGB image as a PNG in the scratch folder, three bytes per pixel with
    // rows of w * 3 bytes, and returns its path.
    std::string png(const std::string& name, int w, int h, uint32_t rgb) {
        std::vector<uint8_t> bytes(size_t(w) * h * 3);
        for (size_t i = 0; i < bytes.size(); i += 3)
            bytes[i] = uint8_t(rgb >> 16), bytes[i + 1] = uint8_t(rgb >> 8), bytes[i + 2] = uint8_t(rgb);
        const std::string path = (folder / name).string();
        EXPECT_NE(stbi_write_png(path.c_str(), w, h, 3, bytes.data(), w * 3), 0);
        return path;
    }
    // Returns {0, 0} when the texture cannot be queried.
    SDL_Point size(SDL_Texture* t) {
        SDL_Point s{0, 0};
        SDL_QueryTexture(t, nullptr, nullptr, &s.x, &s.y);
        return s;
    }
    TestScreen screen;
    qv::Presenter p;
    testsupport::ScratchDir folder;
    std::vector<std::string> messages;
};

TEST_F(WallpaperTest, PngAndJpegAreDecodedOncePerPath) {
    p.wallpaper = png("sunset.png", 16, 8, 0x3366CC);
    SDL_Texture* t = p.wallpaper_texture(screen.renderer);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(size(t).x, 16);
    EXPECT_EQ(size(t).y, 8);
    // The 16 by 8 texture is stretched over the whole 64 by 64 output, so any point shows its
    // colour.
    SDL_RenderCopy(screen.renderer, t, nullptr, nullptr);
    EXPECT_EQ(screen.pixel(30, 30), 0x3366CCu);
    // Cached: the file is not read again while the path stays.
    std::filesystem::remove(p.wallpaper);
    // The file is gone, yet the same pointer comes back, because the texture is kept for as long
    // as the path is unchanged.
    EXPECT_EQ(p.wallpaper_texture(screen.renderer), t);

    std::vector<uint8_t> grey(32 * 32 * 3, 0x80);
    const std::string jpeg = (folder / "grey.jpg").string();
    ASSERT_NE(stbi_write_jpg(jpeg.c_str(), 32, 32, 3, grey.data(), 95), 0);
    p.wallpaper = jpeg;
    t = p.wallpaper_texture(screen.renderer);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(size(t).x, 32);
    EXPECT_TRUE(messages.empty());

    // An empty path means no wallpaper, and that is not reported as an error.
    p.wallpaper.clear();
    EXPECT_EQ(p.wallpaper_texture(screen.renderer), nullptr);
    EXPECT_TRUE(messages.empty());
}

TEST_F(WallpaperTest, AnImageLargerThanTheRendererTakesIsRefusedUndecoded) {
    // The software renderer names no limit: 8192 stands in for it.
    EXPECT_EQ(qv::Presenter::max_texture_side(screen.renderer), 8192);
    EXPECT_EQ(qv::Presenter::max_texture_side(nullptr), 8192);
    // One pixel over the limit. The message quotes the "8193 x 2" size taken from the header.
    p.wallpaper = png("wide.png", 8193, 2, 0xFFFFFF);
    EXPECT_EQ(p.wallpaper_texture(screen.renderer), nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("too large"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("8193 x 2"), std::string::npos) << messages[0];
    // Remembered as failed: not tried again until the setting changes.
    EXPECT_EQ(p.wallpaper_texture(screen.renderer), nullptr);
    EXPECT_EQ(messages.size(), 1u);

    // A new path clears the remembered failure, and a side of exactly 8192 is accepted.
    p.wallpaper = png("edge.png", 8192, 2, 0xFFFFFF);
    EXPECT_NE(p.wallpaper_texture(screen.renderer), nullptr);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(WallpaperTest, UnreadableAndDamagedFilesLeaveNoWallpaper) {
    p.wallpaper = (folder / "missing.png").string();
    EXPECT_EQ(p.wallpaper_texture(screen.renderer), nullptr);
    p.wallpaper = (folder / "garbage.jpg").string();
    std::ofstream(p.wallpaper, std::ios::binary) << "not an image at all";
    EXPECT_EQ(p.wallpaper_texture(screen.renderer), nullptr);
    // A PNG whose data stops half-way: the header reads, the pixels do not.
    const std::string whole = png("whole.png", 64, 64, 0x123456);
    // Reads the whole PNG and writes only its first half, so the header survives but the pixel
    // data does not.
    std::vector<char> bytes(std::filesystem::file_size(whole));
    std::ifstream(whole, std::ios::binary).read(bytes.data(), bytes.size());
    p.wallpaper = (folder / "cut.png").string();
    std::ofstream(p.wallpaper, std::ios::binary).write(bytes.data(), bytes.size() / 2);
    EXPECT_EQ(p.wallpaper_texture(screen.renderer), nullptr);
    // A missing file, text that is not an image, and a cut PNG are each reported once, and the
    // report names the failing path.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_NE(messages[0].find("missing.png"), std::string::npos) << messages[0];
}

}  // namespace
