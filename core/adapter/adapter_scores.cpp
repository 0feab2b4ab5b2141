// The score gadgets: the game prints its scores as eight digits down one column of the text layer
// (the screen is rotated), with a label down the next column that says whose score it is.
#include <cstring>

#include "adapter/brakmor_adapter.h"
#include "video/video_memory.h"

namespace {

constexpr int TEXT_ROW_BYTES = 128;  // 64 cells of one big-endian word
constexpr int LABEL_COLUMN = 39;
constexpr int DIGIT_COLUMN = 38;
constexpr int SCORE_DIGITS = 8;

struct ScorePlace {
    const char* id;
    const char* label;  // one character per row from label_row down
    int label_row;
    int first_digit_row;
};

constexpr ScorePlace SCORE_PLACES[] = {
    {"score", "1P", 3, 0},
    {"hiscore", "HIGH", 9, 10},
    {"score2", "2P", 23, 20},
};

// The character code of a text cell: the low byte of its word.
char text_character(int row, int column) { return char(text_ram[row * TEXT_ROW_BYTES + 2 * column + 1]); }

}  // namespace

bool BrakmorAdapter::gadget_value(const std::string& id, qv::GadgetValue& out) {
    out.valid = false;
    if (!loaded) return false;
    const ScorePlace* place = nullptr;
    for (const ScorePlace& p : SCORE_PLACES)
        if (id == p.id) place = &p;
    if (!place) return false;

    // Anything else at the label's place (an attract screen) means no score is shown.
    const size_t label_length = std::strlen(place->label);
    for (size_t i = 0; i < label_length; ++i)
        if (text_character(place->label_row + int(i), LABEL_COLUMN) != place->label[i]) return true;

    uint32_t value = 0;
    for (int i = 0; i < SCORE_DIGITS; ++i) {
        const char digit = text_character(place->first_digit_row + i, DIGIT_COLUMN);
        if (digit < '0' || digit > '9') return true;
        value = value * 10 + uint32_t(digit - '0');
    }
    out.text = std::to_string(value);
    out.value = double(value);
    out.valid = true;
    return true;
}
