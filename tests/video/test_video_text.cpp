// The pivot/text layer: character pixels and their nibble order, cell flips, pivot mode and the
// choice of its attribute bank.
#include "video_fixture.h"

namespace {

using vscene::fill_line_item;

class TextTest : public VideoTest {
protected:
    void SetUp() override {
        VideoTest::SetUp();
        vscene::identity_palette();
        fill_line_item(2, 1, SOLID_WEIGHTS);
        fill_line_item(3, 1, vscene::layer_control(1, 0));
        // X offset -41 - 5 and Y offset -31: picture pixel (x, y) shows layer pixel (x, y).
        video_regs[VREG_PIVOT_XSCROLL] = 41;
        video_regs[VREG_PIVOT_YSCROLL] = 31;
    }
};

TEST_F(TextTest, PixelZeroIsTheLowNibble) {
    vscene::set_char_row(1, 0, 0x87654321);
    vscene::set_char_row(1, 7, 0xFEDCBA98);
    vscene::set_text_cell(0, 0, 3 << 9 | 1);           // character 1, colour 3
    vscene::set_text_cell(0, 1, 3 << 9 | 0x100 | 1);   // flipped X
    vscene::set_text_cell(0, 2, 3 << 9 | 0x8000 | 1);  // flipped Y: row 0 shows character row 7
    render();
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(pixel(x, 0), 48u + x + 1) << x;
        EXPECT_EQ(pixel(8 + x, 0), 48u + 8 - x) << x;
        EXPECT_EQ(pixel(16 + x, 0), 48u + 8 + x) << x;
    }
}

TEST_F(TextTest, PixelValueZeroIsTransparent) {
    fill_line_item(2, 3, 7);
    vscene::set_char_row(1, 0, 0x00000010);
    vscene::set_text_cell(0, 0, 3 << 9 | 1);
    render();
    EXPECT_EQ(pixel(0, 0), 7u);
    EXPECT_EQ(pixel(1, 0), 48u + 1);
    EXPECT_EQ(pixel(2, 0), 7u);
}

TEST_F(TextTest, TextRowWithoutCharactersIsNotDrawn) {
    // Character 0 has pixels, but a row of character-0 cells is not drawn.
    vscene::set_char_row(0, 0, 0x11111111);
    vscene::set_text_cell(0, 0, 3 << 9);
    render();
    EXPECT_EQ(pixel(0, 0), 0u);
    vscene::set_text_cell(0, 63, 3 << 9 | 1);
    render();
    EXPECT_EQ(pixel(0, 0), 48u + 1);
}

TEST_F(TextTest, FlippedScreenMirrorsColumnsAndRows) {
    // Flipped: X offset 41 - 12, Y offset 31, so picture pixel (x, y) shows X = 0x1FF - (75 + x) =
    // 436 - x and v = 0x1FF - (62 + y) = 449 - y: text row 56, character rows 1 (y = 0) and 0 (y = 1);
    // picture columns 0-4 fall in cell 54 (X 436-432), 5-12 in cell 53, 13-20 in cell 52 and 317-319
    // in cell 14 (X 119-117).
    sprite_flip_screen = 1;
    vscene::set_char_row(1, 0, 0xFEDCBA98);
    vscene::set_char_row(1, 1, 0x87654321);
    vscene::set_char_row(1, 6, 0xAAAAAAAA);
    vscene::set_char_row(1, 7, 0xBBBBBBBB);
    vscene::set_text_cell(56, 54, 3 << 9 | 1);
    vscene::set_text_cell(56, 53, 3 << 9 | 0x100 | 1);   // flipped X: the mirrors cancel
    vscene::set_text_cell(56, 52, 3 << 9 | 0x8000 | 1);  // flipped Y: character rows 6 and 7
    vscene::set_text_cell(56, 14, 3 << 9 | 0x100 | 1);   // flipped X, pixels 0-2
    render();
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(pixel(x, 0), 48u + (4 - x) + 1) << x;
        EXPECT_EQ(pixel(x, 1), 48u + (4 - x) + 8) << x;
    }
    for (int x = 5; x < 13; ++x) EXPECT_EQ(pixel(x, 0), 48u + (x - 5) + 1) << x;
    for (int x = 13; x < 21; ++x) {
        EXPECT_EQ(pixel(x, 0), 48u + 0xA) << x;
        EXPECT_EQ(pixel(x, 1), 48u + 0xB) << x;
    }
    EXPECT_EQ(pixel(21, 0), 0u);
    for (int x = 317; x < 320; ++x) EXPECT_EQ(pixel(x, 0), 48u + (x - 317) + 1) << x;
}

TEST_F(TextTest, MosaicRepeatsBlockStarts) {
    // Size 16 on the text layer: picture columns 0-13 show screen column 44 (layer column 510, cell
    // 63, pixel 6), 14-29 screen column 60 (cell 1, pixel 6), 30-45 screen column 76 (cell 3, empty).
    fill_line_item(2, 2, 0x0200);
    vscene::set_char_row(1, 0, 0x87654321);
    vscene::set_char_row(2, 0, 0xFEDCBA98);
    vscene::set_text_cell(0, 63, 3 << 9 | 2);
    vscene::set_text_cell(0, 1, 3 << 9 | 1);
    render();
    for (int x : {0, 13}) EXPECT_EQ(pixel(x, 0), 48u + 0xE) << x;
    for (int x : {14, 29}) EXPECT_EQ(pixel(x, 0), 48u + 7) << x;
    for (int x : {30, 45}) EXPECT_EQ(pixel(x, 0), 0u) << x;
}

class PivotTest : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        fill_line_item(2, 0, 0x2000);  // pivot mode on every line
        // Every pivot cell in column c has pixels (c mod 15) + 1; text row R carries colour R.
        for (int col = 0; col < 64; ++col) {
            for (int row = 0; row < 32; ++row) {
                for (int y = 0; y < 8; ++y)
                    vscene::set_pivot_row(col, row, y, 0x11111111u * uint32_t(col % 15 + 1));
            }
            for (int row = 0; row < 64; ++row) vscene::set_text_cell(row, col, uint16_t(row << 9));
        }
    }

    static uint32_t pivot_colour(int attribute_row, int cell_column) {
        return uint32_t(attribute_row * 16 + cell_column % 15 + 1);
    }
};

TEST_F(PivotTest, BankFollowsTheYScrollPlusTheCellRow) {
    // Y scroll 95: v = (line - 95) & 0xFF, bank = bit 8 of (95 + (v & 0xF8)). Picture rows 0-63
    // have v 192-255 and take bank 1 (text rows 56-63); from row 64 on v runs from 0, bank 0.
    video_regs[VREG_PIVOT_YSCROLL] = 95;
    render();
    EXPECT_EQ(pixel(0, 0), pivot_colour(24 + 32, 0));
    EXPECT_EQ(pixel(0, 63), pivot_colour(31 + 32, 0));
    EXPECT_EQ(pixel(0, 64), pivot_colour(0, 0));
    EXPECT_EQ(pixel(20, 100), pivot_colour(4, 2));
}

TEST_F(PivotTest, FlippedScreenMirrorsAndTakesTheOtherBankFormula) {
    // Flipped: X = 0x1FF - ((column + 41 - 12) & 0x1FF), v = 0xFF - ((line + 95) & 0xFF), bank =
    // bit 8 of ((v & 0xF8) + 95 + 0x100). Picture pixel (0, 0): X = 436 (cell 54), v = 129, bank 1.
    video_regs[VREG_PIVOT_YSCROLL] = 95;
    sprite_flip_screen = 1;
    fill_line_item(2, 0, 0x8000);  // bit 15 selects pivot mode as well as bit 13
    render();
    EXPECT_EQ(pixel(0, 0), pivot_colour(16 + 32, 54));
    // Picture row 100: v = 0xFF - (226 & 0xFF) = 29, (24 + 95 + 256) has bit 8 set: bank 1 again.
    EXPECT_EQ(pixel(0, 100), pivot_colour(3 + 32, 54));
}

}  // namespace
