// A program image for the generator's tests, written as 16-bit words at an address.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "program_image.h"

inline rcgen::ProgramImage image_with(uint32_t at, std::initializer_list<uint16_t> words) {
    rcgen::ProgramImage image;
    image.bytes.assign(rcgen::ROM_SIZE, 0);
    for (uint16_t w : words) {
        image.bytes[at++] = uint8_t(w >> 8);
        image.bytes[at++] = uint8_t(w);
    }
    return image;
}
