// Renders a busy scene (four playfields, text, hundreds of sprites in four groups, blending, clip
// windows, mosaic and per-line offsets) over and over and prints the median time per frame.
//   video_bench [frames]   (default 2000)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "video/video.h"
#include "video_scenes.h"

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 2000;
    if (frames < 1) {
        std::fprintf(stderr, "usage: video_bench [frames]\n");
        return 1;
    }
    vscene::build_busy_scene();
    // Fill the sprite pipeline, so every measured frame draws and shows the full sprite list.
    int sprites = 0;
    for (int i = 0; i < 3; ++i) sprites = render_frame(framebuffer);

    std::vector<double> microseconds(static_cast<size_t>(frames));  // allocated before the timed loop
    for (double& us : microseconds) {
        const auto start = std::chrono::steady_clock::now();
        render_frame(framebuffer);
        const auto end = std::chrono::steady_clock::now();
        us = std::chrono::duration<double, std::micro>(end - start).count();
    }
    std::sort(microseconds.begin(), microseconds.end());
    std::printf("video_bench: %d frames, %d sprites, median %.1f us per frame (fastest %.1f, slowest %.1f)\n",
                frames, sprites, microseconds[microseconds.size() / 2], microseconds.front(),
                microseconds.back());
    return 0;
}
