// The presenter's picture: rotation, colour table, the picture rectangle for every aspect mode, and
// what the filters and opacity put on the software renderer.
#include <gtest/gtest.h>

#include <vector>

#include "game_picture.h"
#include "presenter/presenter.h"
#include "test_screen.h"

namespace {

// A W x H frame, every pixel distinct: red = x, green = y, blue 0x40, plus a top byte that must not
// reach the texture.
struct Frame {
    // Holds stride × height pixels; the padding beyond each row's width keeps 0xAB000000, so a
    // presenter that read past the width would show the wrong value.
    std::vector<uint32_t> pixels;
    qv::VideoFrame frame;
    // A stride_pixels of 0 means rows exactly w wide. For example, Frame(320, 224, 4/3, 330) fills
    // 330 × 224 pixels and reports a stride of 1320 bytes.
    Frame(int w, int h, double aspect = 4.0 / 3.0, int stride_pixels = 0) {
        const int stride = stride_pixels ? stride_pixels : w;
        pixels.assign(size_t(stride) * h, 0xAB000000u);
        // Red and green wrap at 256. For example, x = 300 gives red 0x2C, so the value is distinct
        // only within the first 256 columns and rows. That is enough for the corners and points
        // these tests check.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[size_t(y) * stride + x] =
                    0x12000040u | uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8;
        frame.pixels = pixels.data();
        frame.width = w;
        frame.height = h;
        // VideoFrame takes its stride in bytes, 4 for each pixel.
        frame.stride = stride * 4;
        frame.aspect = aspect;
    }
    // Gives the value the presenter should store for source (x, y): the same colour with the top
    // byte forced to 0xFF in place of the source's 0x12. For example, at(17, 5) is 0xFF110540.
    static uint32_t at(int x, int y) {
        return 0xFF000040u | uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8;
    }
};

// The cases fix the rule: "yoko" always gives 0, "tate" keeps a turned game's rotation and turns
// an unturned one to 270, "auto" passes the game's rotation through, and an unknown mode such as
// "other" passes 180 through as well.
TEST(PresenterPicture, OrientationPicksTheRotation) {
    qv::Presenter p;
    struct Case {
        const char* orientation;
        int game, expected;
    };
    for (const Case& c :
         {Case{"yoko", 90, 0}, Case{"yoko", 0, 0}, Case{"tate", 0, 270}, Case{"tate", 90, 90},
          Case{"tate", 270, 270}, Case{"auto", 90, 90}, Case{"auto", 0, 0}, Case{"other", 180, 180}}) {
        p.orientation = c.orientation;
        EXPECT_EQ(p.rotation_for(c.game), c.expected) << c.orientation << " " << c.game;
    }
}

// Rows padded to 330 pixels check that the upload steps by the stride and not the width. Each
// rotation must also resize the texture to the turned size.
TEST(PresenterPicture, FramesAreTurnedIntoTheTexture) {
    TestScreen screen(64, 64);
    qv::Presenter p;
    p.set_renderer(screen.renderer);
    Frame f(320, 224, 4.0 / 3.0, 330);  // rows padded beyond the width
    struct Case {
        int rotation;
        int w, h;
        int x, y;  // where source (0, 0) lands
    };
    for (const Case& c : {Case{0, 320, 224, 0, 0}, Case{90, 224, 320, 223, 0}, Case{180, 320, 224, 319, 223},
                          Case{270, 224, 320, 0, 319}}) {
        p.orientation = "auto";
        p.upload_frame(f.frame, c.rotation);
        // ASSERT rather than EXPECT, so a wrong size stops the case before the index below could
        // run past the buffer.
        ASSERT_EQ(p.frame_w, c.w);
        ASSERT_EQ(p.frame_h, c.h);
        EXPECT_EQ(p.swapped, c.rotation == 90 || c.rotation == 270);
        // source_rows stays at the game's 224 lines even when the turned picture is 320 high.
        EXPECT_EQ(p.source_rows, 224);
        EXPECT_EQ(p.pixels[size_t(c.y) * c.w + c.x], Frame::at(0, 0)) << c.rotation;
        int tw = 0, th = 0;
        SDL_QueryTexture(p.game_texture, nullptr, nullptr, &tw, &th);
        EXPECT_EQ(tw, c.w);
        EXPECT_EQ(th, c.h);
    }
    // Rotation 90: source (x, y) goes to (H - 1 - y, x).
    p.upload_frame(f.frame, 90);
    // With rotation 90, source (17, 5) lands at (224 - 1 - 5, 17) = (218, 17), so its index is 17
    // × 224 + 218.
    EXPECT_EQ(p.pixels[size_t(17) * 224 + (223 - 5)], Frame::at(17, 5));
}

// The screen and the destination are exactly the turned size, 224 × 320, so each screen pixel
// shows one game pixel and the corners can be compared exactly.
TEST(PresenterPicture, ATurnedPictureShowsItsCornersOnScreen) {
    const GamePicture game = synthetic_game_picture(120);
    ASSERT_EQ(game.width, 320);
    TestScreen screen(224, 320);
    qv::Presenter p;
    p.set_renderer(screen.renderer);
    p.upload_frame(game.frame(), game.rotation);
    ASSERT_EQ(game.rotation, 90);
    p.draw(screen.gfx, SDL_Rect{0, 0, 224, 320}, 1.0);
    // Turned by 90 degrees: the game's top-left pixel is at the top right, its bottom-left at the top
    // left, its top-right at the bottom right.
    const auto source = [&](int x, int y) { return game.pixels[size_t(y) * game.width + x]; };
    EXPECT_EQ(screen.pixel(223, 0), source(0, 0));
    EXPECT_EQ(screen.pixel(0, 0), source(0, 223));
    EXPECT_EQ(screen.pixel(223, 319), source(319, 0));
    EXPECT_EQ(screen.pixel(0, 319), source(319, 223));
    // Screen (100, 150) reads source x = 150 and source y = 223 - 100 = 123.
    EXPECT_EQ(screen.pixel(100, 150), source(150, 223 - 100));
}

TEST(PresenterPicture, TheColourTableFollowsBrightnessAndGamma) {
    TestScreen screen(64, 64);
    qv::Presenter p;
    p.set_renderer(screen.renderer);
    std::vector<uint32_t> pixels = {0x00FF6400u, 0x00000000u};
    qv::VideoFrame frame{pixels.data(), 2, 1, 8, 4.0 / 3.0};
    p.brightness = 1.2;
    p.upload_frame(frame, 0);
    EXPECT_EQ(p.lut[255], 255);
    // With brightness 1.2, 100 maps to 120 and 255 stays at 255 rather than 306. So 0x00FF6400
    // becomes 0xFFFF7800: red stays at 0xFF, green 0x64 becomes 0x78, and alpha is set opaque.
    EXPECT_EQ(p.lut[100], 120);
    EXPECT_EQ(p.pixels[0], 0xFFFF7800u);
    // Neutral settings copy the pixels unchanged; a change rebuilds the table at the next upload.
    p.brightness = 1.0;
    p.upload_frame(frame, 0);
    EXPECT_EQ(p.pixels[0], 0xFFFF6400u);
    // lut_gamma records the gamma the table was built with. The expected 128 equals 255 × (64 /
    // 255)^(1/2) ≈ 127.7, rounded.
    p.gamma = 2.0;
    p.upload_frame(frame, 0);
    EXPECT_EQ(p.lut_gamma, 2.0);
    EXPECT_EQ(p.lut[64], 128);
}

TEST(PresenterPicture, EmptyFramesAreIgnored) {
    TestScreen screen(64, 64);
    qv::Presenter p;
    p.set_renderer(screen.renderer);
    std::vector<uint32_t> one = {0x123456};
    // Each of the three frames is rejected: no pixels, zero width, and a stride of 0 bytes for a
    // 4-byte row. So frame_w stays 0 and no texture is made.
    p.upload_frame(qv::VideoFrame{nullptr, 320, 224, 1280, 1.0}, 0);
    p.upload_frame(qv::VideoFrame{one.data(), 0, 1, 4, 1.0}, 0);
    p.upload_frame(qv::VideoFrame{one.data(), 1, 1, 0, 1.0}, 0);  // stride shorter than a row
    EXPECT_EQ(p.frame_w, 0);
    EXPECT_EQ(p.game_texture, nullptr);
    // Nothing to draw yet: the rectangle is the whole output and drawing does nothing.
    EXPECT_EQ(p.dest_rect(640, 480).w, 640);
    p.draw(screen.gfx, SDL_Rect{0, 0, 64, 64}, 1.0);
    EXPECT_EQ(screen.pixel(10, 10), 0u);
}

TEST(PresenterPicture, ThePictureRectangleFollowsAspectScalingAndZoom) {
    TestScreen screen(64, 64);
    qv::Presenter p;
    p.set_renderer(screen.renderer);
    Frame f(320, 224);
    struct Case {
        const char* aspect_mode;
        bool integer;
        double zoom;
        int rotation, out_w, out_h;
        SDL_Rect expected;
    };
    // Worked case: "original" with integer scaling on 1280 × 800 fits 3 whole multiples of 224
    // rows, giving 672. The width is 672 × 4/3 = 896, centred at ((1280 - 896) / 2, (800 - 672) /
    // 2) = (192, 64). Without integer scaling the width is 1066.67 and x = 106.67; both are
    // truncated. With zoom 1.5, x = -159.99 truncates toward zero to -159.
    const Case cases[] = {
        {"original", true, 1.0, 0, 1280, 800, {192, 64, 896, 672}},
        {"square", true, 1.0, 0, 1280, 800, {160, 64, 960, 672}},
        {"original", false, 1.0, 0, 1280, 800, {106, 0, 1066, 800}},
        {"original", false, 0.5, 0, 1280, 800, {373, 200, 533, 400}},
        {"original", false, 1.5, 0, 1280, 800, {-159, -200, 1599, 1200}},  // 1599.99 truncated
        {"original", true, 1.0, 0, 300, 200, {16, 0, 266, 200}},           // smaller than the frame: fitted
        {"stretch", true, 2.0, 0, 1280, 800, {0, 0, 1280, 800}},
        {"stretch", false, 0.5, 90, 1000, 300, {0, 0, 1000, 300}},
        // Turned: the picture's aspect is inverted; two whole multiples of 320 rows fit in 800.
        {"original", true, 1.0, 90, 1280, 800, {400, 80, 480, 640}},
        {"original", false, 1.0, 90, 1280, 800, {340, 0, 600, 800}},
        {"square", true, 1.0, 90, 1280, 800, {416, 80, 448, 640}},
        {"square", false, 1.0, 90, 1920, 1080, {582, 0, 756, 1080}},
        {"original", true, 1.0, 0, 1920, 1080, {362, 92, 1194, 896}},
    };
    // Each case uploads again because the rotation, and so the swapped size, feeds the rectangle.
    for (const Case& c : cases) {
        p.aspect_mode = c.aspect_mode;
        p.integer_scaling = c.integer;
        p.zoom = c.zoom;
        p.upload_frame(f.frame, c.rotation);
        const SDL_Rect r = p.dest_rect(c.out_w, c.out_h);
        EXPECT_EQ(r.x, c.expected.x) << c.aspect_mode << " " << c.out_w << "x" << c.out_h << " rot "
                                     << c.rotation;
        EXPECT_EQ(r.y, c.expected.y) << c.aspect_mode << " " << c.out_w << "x" << c.out_h << " rot "
                                     << c.rotation;
        EXPECT_EQ(r.w, c.expected.w) << c.aspect_mode << " " << c.out_w << "x" << c.out_h << " rot "
                                     << c.rotation;
        EXPECT_EQ(r.h, c.expected.h) << c.aspect_mode << " " << c.out_w << "x" << c.out_h << " rot "
                                     << c.rotation;
    }
}

// sharp_target is the intermediate texture at factor × frame size. The cases show 1066 × 800
// giving 4, 2560 × 1600 capped at 6, and destinations at or below 320 × 224 giving 1.
TEST(PresenterPicture, SharpScalingPicksAWholeFactorUpToSix) {
    TestScreen screen(320, 240);
    qv::Presenter p;
    p.set_renderer(screen.renderer);
    p.filter = "sharp";
    Frame f(320, 224);
    p.upload_frame(f.frame, 0);
    struct Case {
        SDL_Rect dest;
        int factor;
    };
    for (const Case& c : {Case{{0, 0, 1066, 800}, 4}, Case{{0, 0, 2560, 1600}, 6}, Case{{0, 0, 320, 224}, 1},
                          Case{{0, 0, 100, 50}, 1}}) {
        p.draw(screen.gfx, c.dest, 1.0);
        int w = 0, h = 0;
        // A return of 0 from the query also proves that sharp_target exists after each draw.
        ASSERT_EQ(SDL_QueryTexture(p.sharp_target, nullptr, nullptr, &w, &h), 0);
        EXPECT_EQ(w, 320 * c.factor);
        EXPECT_EQ(h, 224 * c.factor);
    }
    // Sharp keeps each source pixel's colour in the middle of its block.
    screen.clear(0);
    p.draw(screen.gfx, SDL_Rect{0, 0, 640, 448}, 1.0);
    // At factor 2, source (100, 50) covers screen pixels 200 to 201 and 100 to 101. The colour is
    // compared without its top byte, because screen pixels are compared as plain RGB throughout
    // these tests.
    EXPECT_EQ(screen.pixel(2 * 100 + 1, 2 * 50 + 1), Frame::at(100, 50) & 0xFFFFFF);
}

TEST(PresenterPicture, OpacityBlendsThePictureOverWhatIsBehind) {
    TestScreen screen(320, 224);
    qv::Presenter p;
    p.set_renderer(screen.renderer);
    std::vector<uint32_t> white(320 * 224, 0xFFFFFF);
    p.upload_frame(qv::VideoFrame{white.data(), 320, 224, 1280, 4.0 / 3.0}, 0);
    screen.clear(0x000000);
    p.draw(screen.gfx, SDL_Rect{0, 0, 320, 224}, 0.85);
    // White at 0.85 over black gives 255 × 0.85 ≈ 216.75, expected within 2 of 216.
    EXPECT_NEAR(red(screen.pixel(100, 100)), 216, 2);
    screen.clear(0x000000);
    p.draw(screen.gfx, SDL_Rect{0, 0, 320, 224}, 1.0);
    EXPECT_EQ(screen.pixel(100, 100), 0xFFFFFFu);
}

}  // namespace
