// How a screen line is laid out for the layers and the composer.
#pragma once

#include <cstdint>

// Screen columns as the chip counts them: 432 a line, picture column 0 is column 46.
constexpr int LINE_COLUMNS = 432;
constexpr int FIRST_VISIBLE_COLUMN = 46;
constexpr int VISIBLE_COLUMNS = 320;
constexpr int END_VISIBLE_COLUMN = FIRST_VISIBLE_COLUMN + VISIBLE_COLUMNS;

// A layer's pixel as its line filler hands it to the composer: the colour index in bits 0-14 (every
// layer's indices stay below 0x4000; 0 is transparent) and the blend select in bit 15.
constexpr uint16_t PIXEL_COLOUR_MASK = 0x7FFF;
constexpr uint16_t PIXEL_BLEND_SELECT = 0x8000;
