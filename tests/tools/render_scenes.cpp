// Renders every test scene of the video chip and writes each picture as a PNG file, so a person can
// look at the renderer at work. Not part of the player.
//   render_scenes [output folder [scale]]   (default: the current folder, scale 1)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "video/video.h"
#include "video_scenes.h"

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    const int scale = argc > 2 ? std::atoi(argv[2]) : 1;
    if (scale < 1 || scale > 8) {
        std::fprintf(stderr, "scale must be 1 to 8\n");
        return 1;
    }
    const int width = FRAME_WIDTH * scale;
    const int height = FRAME_HEIGHT * scale;
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    for (int i = 0; i < vscene::SCENE_COUNT; ++i) {
        const vscene::Scene& scene = vscene::SCENES[i];
        scene.build();
        // Sprites written now are parsed, drawn, then shown: the third frame has them all.
        for (int frame = 0; frame < 3; ++frame) render_frame(framebuffer);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const uint32_t pixel = framebuffer[(y / scale) * FRAME_WIDTH + x / scale];
                uint8_t* out = &rgb[(size_t(y) * width + x) * 3];
                out[0] = uint8_t(pixel >> 16);
                out[1] = uint8_t(pixel >> 8);
                out[2] = uint8_t(pixel);
            }
        }
        const std::string path = folder + "/" + scene.name + ".png";
        if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
