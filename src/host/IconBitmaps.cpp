// Pixel drawings of the menu icons and the bitmap file encoder they are written with.
#include "host/IconBitmaps.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace host {
namespace {

// Turns fixed character drawings into complete bitmap files held in memory. IconBitmap picks a
// drawing and one of two encoders; the encoder starts with the 54 bytes from Headers, adds the
// palette when the format has one, then writes the pixels. Both encoders look colours up through
// PaletteIndex and kPalette16, so a drawing character has the same colour at either depth. Nothing
// is cached: a call builds a new string.
constexpr int kSide = 16;  // pixels
using Drawing = std::array<std::string_view, kSide>;

// One character a pixel, top row first: '.' background, 'b' blue, 'r' red, 'k' black,
// 'y' yellow.
constexpr Drawing kFlagMan = {
    "................", ".r............r.", ".rr..........rr.", ".rrr..bbbb..rrr.",
    ".k...bbbbbb...k.", ".k....bbbb....k.", "..k....bb....k..", "...k.bbbbbb.k...",
    "....bbbbbbbb....", ".......bb.......", "......bbbb......", "......b..b......",
    ".....bb..bb.....", ".....b....b.....", "....bb....bb....", "................"};
constexpr Drawing kOpen = {
    "................", ".........rr.....", "........rr......", ".......rr.......",
    "......rr........", "......rr........", ".....rr.........", ".....rr.........",
    ".....rr.........", ".....rr.........", "......rr........", "......rr........",
    ".......rr.......", "........rr......", ".........rr.....", "................"};
constexpr Drawing kOpenGet = {
    "................", ".....rr.........", "....rr.....k....", "...rr......k....",
    "..rr.......k....", "..rr.......k....", ".rr........k....", ".rr........k....",
    ".rr......kkkkk..", ".rr.......kkk...", "..rr.......k....", "..rr............",
    "...rr...........", "....rr..........", ".....rr.........", "................"};
constexpr Drawing kHelp = {
    "................", ".....yyyyyy.....", "....yy....yy....", "...yy......yy...",
    "...yy......yy...", "...........yy...", "..........yy....", ".........yy.....",
    "........yy......", ".......yy.......", ".......yy.......", ".......yy.......",
    "................", ".......yy.......", ".......yy.......", "................"};

// Members stand in red, green, blue order, while the file wants blue first, so the encoders write
// them one by one in reverse instead of copying the struct.
struct Rgb {
    uint8_t r, g, b;
};

// The classic 16-colour palette of the desktop, by index.
constexpr std::array<Rgb, 16> kPalette16 = {{{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                              {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                              {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                              {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}}};

// Palette index of a drawing character.
uint8_t PaletteIndex(char pixel) {
    // The numbers are positions in kPalette16: 7 is light grey (192, 192, 192), 9 is full red, 12
    // full blue, 11 full yellow. Reordering the palette means changing them too.
    switch (pixel) {
    case '.': return 7;
    case 'k': return 0;
    case 'r': return 9;
    case 'b': return 12;
    case 'y': return 11;
    // A new drawing character needs its own case first; until then encoding a drawing that uses it
    // throws.
    default: throw std::logic_error("unknown icon pixel");
    }
}

// Appends the lowest `bytes` bytes of the value, least significant first: 2835 is 0x0B13 and goes
// out in four bytes as 13 0B 00 00. `bytes` must not exceed 4, because a shift by 32 or more is
// undefined for a 32-bit value.
void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// File header, then the info header of a bottom-up bitmap without compression.
std::string Headers(int bitsPerPixel, uint32_t paletteBytes, uint32_t pixelBytes) {
    constexpr uint32_t kFileHeader = 14, kInfoHeader = 40;
    std::string out = "BM";
    // Size of the whole file: 54 + 64 + 128 = 246 bytes in 16 colours, 54 + 0 + 768 = 822 in
    // 24-bit colour.
    PutLittleEndian(out, kFileHeader + kInfoHeader + paletteBytes + pixelBytes, 4);
    // Two reserved 16-bit fields, written together as one zero.
    PutLittleEndian(out, 0, 4);
    // Offset of the first pixel byte: 118 behind the 16-colour palette, 54 without a palette.
    PutLittleEndian(out, kFileHeader + kInfoHeader + paletteBytes, 4);
    PutLittleEndian(out, kInfoHeader, 4);
    PutLittleEndian(out, kSide, 4);
    // The height is positive, which tells readers that the bottom row comes first; both encoders
    // must keep looping from the last row up.
    PutLittleEndian(out, kSide, 4);
    PutLittleEndian(out, 1, 2);  // planes
    PutLittleEndian(out, static_cast<uint32_t>(bitsPerPixel), 2);
    PutLittleEndian(out, 0, 4);  // no compression
    PutLittleEndian(out, pixelBytes, 4);
    PutLittleEndian(out, 2835, 4);  // 72 dots an inch, in dots a metre
    PutLittleEndian(out, 2835, 4);
    // Number of palette entries that follow; it has to agree with the size of kPalette16.
    PutLittleEndian(out, bitsPerPixel == 4 ? 16 : 0, 4);
    PutLittleEndian(out, 0, 4);
    return out;
}

// Rows are stored bottom row first; 16 pixels make 8 bytes at 4 bits and 48 at 24 bits, both
// already multiples of the 4-byte row alignment.
std::string Bitmap16Colours(const Drawing& drawing) {
    // The sizes announced here must equal what is appended below: 16 entries of 4 bytes, and 256
    // pixels at two a byte, which is 128 bytes.
    std::string out = Headers(4, 16 * 4, kSide * kSide / 2);
    for (const Rgb& c : kPalette16) {
        out.push_back(static_cast<char>(c.b));
        out.push_back(static_cast<char>(c.g));
        out.push_back(static_cast<char>(c.r));
        // The fourth byte of a palette entry is reserved and stays zero.
        out.push_back('\0');
    }
    for (int row = kSide - 1; row >= 0; --row) {
        for (int x = 0; x < kSide; x += 2) {
            // The left pixel takes the high four bits: 'r' followed by 'b' gives 9 << 4 | 12 =
            // 0x9C. Reading x + 1 relies on an even width and on rows of 16 characters, as
            // string_view indexing does not check its bounds.
            out.push_back(static_cast<char>((PaletteIndex(drawing[row][x]) << 4) | PaletteIndex(drawing[row][x + 1])));
        }
    }
    return out;
}

std::string Bitmap24Bit(const Drawing& drawing) {
    std::string out = Headers(24, 0, kSide * kSide * 3);
    for (int row = kSide - 1; row >= 0; --row) {
        for (char pixel : drawing[row]) {
            const Rgb& c = kPalette16[PaletteIndex(pixel)];
            out.push_back(static_cast<char>(c.b));
            out.push_back(static_cast<char>(c.g));
            out.push_back(static_cast<char>(c.r));
        }
    }
    return out;
}

}  // namespace

std::string IconBitmap(MenuIcon icon) {
    switch (icon) {
    case MenuIcon::FlagMan: return Bitmap16Colours(kFlagMan);
    case MenuIcon::Open: return Bitmap24Bit(kOpen);
    case MenuIcon::OpenGet: return Bitmap24Bit(kOpenGet);
    // Help leaves the switch and is encoded by the final return, which also answers for a value
    // outside the enumeration.
    case MenuIcon::Help: break;
    }
    return Bitmap24Bit(kHelp);
}

}  // namespace host
