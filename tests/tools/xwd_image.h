// Reads the screen dumps Xvfb keeps of its framebuffer (-fbdir: an XWD file, 24-bit TrueColor in 32-bit
// pixels), so that scripts/smoke can look at what the player showed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct XwdImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, row by row
};

// False, with an error text, for anything but a 32-bit TrueColor ZPixmap dump that the file holds whole.
bool read_xwd(const std::vector<uint8_t>& bytes, XwdImage& image, std::string& error);
