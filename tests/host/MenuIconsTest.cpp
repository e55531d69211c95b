// The menu icons: real 16 x 16 bitmap files in the colour depth each one is drawn in, held by
// the hidden icon form.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "component/ComponentFixture.h"
#include "host/IconBitmaps.h"
#include "host/frmPasteBoard.h"

namespace {

// Checks the icons on the bytes of their bitmap files and then the form that holds them. This
// helper reads a little-endian number by going from the last byte to the first, so the bytes 10 00
// 00 00 give 16. The pixel helper builds on it for both the start of the pixel data and the
// colour. The caller must keep offset plus bytes within the string.
uint32_t Field(const std::string& bitmap, std::size_t offset, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bitmap[offset + i]);
    return value;
}

// The colour of pixel (x, y), y counted from the top, of a 24-bit bitmap as 0xRRGGBB.
uint32_t Pixel24(const std::string& bitmap, int x, int y) {
    // Rows are stored from the bottom up, 16 pixels of 3 bytes making 48, which needs no padding.
    // Pixel (7, 14) lies 1 * 48 + 21 = 69 bytes past the pixel data's start.
    const std::size_t at = Field(bitmap, 10, 4) + static_cast<std::size_t>((15 - y) * 48 + x * 3);
    // The bytes are stored blue, green, red, so reading them as a little-endian number yields
    // 0xRRGGBB.
    return Field(bitmap, at, 3);
}

TEST(MenuIcons, AreSixteenPixelBitmapsOnLightGrey) {
    const struct {
        host::MenuIcon icon;
        uint32_t bitsPerPixel;
    } icons[] = {{host::MenuIcon::FlagMan, 4}, {host::MenuIcon::Open, 24}, {host::MenuIcon::OpenGet, 24}, {host::MenuIcon::Help, 24}};
    for (const auto& [icon, bits] : icons) {
        SCOPED_TRACE(static_cast<int>(icon));
        const std::string bitmap = host::IconBitmap(icon);
        // The two headers take 14 + 40 = 54 bytes; the assertion keeps the reads below inside the
        // string.
        ASSERT_GE(bitmap.size(), 54u);
        EXPECT_EQ(bitmap.substr(0, 2), "BM");
        EXPECT_EQ(Field(bitmap, 2, 4), bitmap.size());
        EXPECT_EQ(Field(bitmap, 18, 4), 16u);
        EXPECT_EQ(Field(bitmap, 22, 4), 16u);
        EXPECT_EQ(Field(bitmap, 28, 2), bits);
        // The pixels must fill the file to its end: 768 bytes at 24 bits, 128 at 4 bits.
        EXPECT_EQ(Field(bitmap, 10, 4) + 16 * 16 * bits / 8, bitmap.size());
    }
    const std::string help = host::IconBitmap(host::MenuIcon::Help);
    EXPECT_EQ(Pixel24(help, 0, 0), 0xC0C0C0u);
    EXPECT_EQ(Pixel24(help, 7, 14), 0xFFFF00u);  // the question mark's dot
    EXPECT_EQ(Pixel24(host::IconBitmap(host::MenuIcon::Open), 5, 7), 0xFF0000u);
    EXPECT_EQ(Pixel24(host::IconBitmap(host::MenuIcon::OpenGet), 11, 4), 0x000000u);
}

class PasteBoardTest : public ComponentTest {};

TEST_F(PasteBoardTest, TheHiddenFormHoldsTheFourImages) {
    host::frmPasteBoard board;
    EXPECT_EQ(board.Caption(), "Form1");
    EXPECT_EQ(board.Get<forms::Label>("Label1").Caption(),
              "This form is only used to hold icons needed for the powerpoint menus and toolbars.");
    for (const char* name : {"imgFlagMan", "imgOpen", "imgOpenGet", "imgHelp"}) {
        SCOPED_TRACE(name);
        const auto& image = board.Get<forms::PictureBox>(name);
        // 240 twips are 16 pixels at 15 twips each, the icons' own size.
        EXPECT_EQ(image.Width(), 240);
        EXPECT_EQ(image.Height(), 240);
    }
    // Compares addresses: the lookup by icon must return the named control itself, not another one
    // with an equal picture.
    EXPECT_EQ(&board.ImageOf(host::MenuIcon::OpenGet), &board.Get<forms::PictureBox>("imgOpenGet"));
    EXPECT_EQ(board.PictureOf(host::MenuIcon::FlagMan), host::IconBitmap(host::MenuIcon::FlagMan));
    EXPECT_FALSE(board.Visible());
}

}  // namespace
