// Property: any document — text with non-BMP characters, paragraph ends, line breaks, markup
// characters, and random formats — reads back exactly from the RTF the writer makes of it.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "rtfbox/RtfReader.h"
#include "rtfbox/RtfWriter.h"

namespace rtfbox {
namespace {

// Makes documents from a seeded generator, so the same seed gives the same series in the same
// build. Next first draws a small pool of formats, then gives each character one of them, so that
// formats recur and change within a text.
class RandomDocuments {
public:
    explicit RandomDocuments(uint32_t seed) : random_(seed) {}

    Document Next() {
        Document doc;
        std::vector<uint32_t> formats;
        const int formatCount = Between(1, 6);
        for (int i = 0; i < formatCount; ++i) formats.push_back(doc.formats().Intern(Format()));
        // A length of 0 is allowed: the document then holds nothing but its end format.
        const int length = Between(0, 200);
        for (int i = 0; i < length; ++i) {
            doc.AppendCodePoint(CodePoint(), formats[static_cast<std::size_t>(Between(0, formatCount - 1))]);
        }
        // The end mark has a format of its own, drawn separately, so it often differs from the
        // last character's.
        doc.SetEndFormatIndex(formats[static_cast<std::size_t>(Between(0, formatCount - 1))]);
        return doc;
    }

private:
    // Both ends are included, which is why array indexes are drawn up to size - 1.
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool Flip() { return Between(0, 1) == 1; }

    // Cases 4 and 5 fall to the default, so about a third of the characters are printable ASCII;
    // the rest are markup and control characters, or come from the two-, three- and four-byte
    // UTF-8 ranges.
    char32_t CodePoint() {
        static constexpr char32_t kSpecial[] = {U'\r', U'\v', U'\t', U'\\', U'{', U'}', U';', U'?', U' ', U'\n', 0x7F,
                                                0x01, 0xA0, 0xE9, 0x20AC, 0x3042, 0xFFFD, 0xFEFF};
        switch (Between(0, 5)) {
        case 0: return kSpecial[Between(0, std::size(kSpecial) - 1)];
        case 1: return static_cast<char32_t>(Between(0x80, 0x7FF));
        case 2: {
            char32_t c = static_cast<char32_t>(Between(0x800, 0xFFFD));
            // Surrogates are not characters by themselves, so a draw in that range is replaced by
            // an ordinary ideograph.
            return c >= 0xD800 && c <= 0xDFFF ? 0x4E2D : c;
        }
        case 3: return static_cast<char32_t>(Between(0x10000, 0x10FFFF));
        default: return static_cast<char32_t>(Between(0x20, 0x7E));
        }
    }

    CharFormat Format() {
        static const char* kFonts[] = {"Arial", "Times New Roman", "\uff2d\uff33 \u660e\u671d", "Symbol", "A;B{c}"};
        static constexpr int16_t kCharsets[] = {0, 1, 2, 128, 134, 204, 238};
        CharFormat f;
        f.bold = Flip();
        f.italic = Flip();
        f.underline = Flip();
        f.shadow = Flip();
        f.emboss = Flip();
        f.extraA = Flip();
        f.extraB = Flip();
        // Half of the sizes are whole half points, such as 25 / 2 = 12.5, which RTF's \fs can
        // state. The others are arbitrary floats that \fs alone cannot hold, and they must come
        // back exactly too.
        f.size = Flip() ? static_cast<float>(Between(2, 200)) / 2.0f
                        : std::uniform_real_distribution<float>(0.1f, 1638.0f)(random_);
        f.offset = Flip() ? 0.0f : std::uniform_real_distribution<float>(-100.0f, 100.0f)(random_);
        f.fontName = kFonts[Between(0, std::size(kFonts) - 1)];
        f.charset = kCharsets[Between(0, std::size(kCharsets) - 1)];
        f.colour = static_cast<uint32_t>(Between(0, 0xFFFFFF));
        // The carried strings contain braces, a backslash and outer blanks, which would break the
        // RTF or get lost if written unescaped.
        static const char* kCarried[] = {"", "", "runs=1;", "link=a{b}\\c;tip=x y;", " leading and trailing "};
        f.carried = kCarried[Between(0, std::size(kCarried) - 1)];
        return f;
    }

    std::mt19937 random_;
};

TEST(RoundTripProperty, RandomDocumentsReadBackExactly) {
    RandomDocuments documents(20240601);
    for (int i = 0; i < 500; ++i) {
        const Document doc = documents.Next();
        // Each document makes the trip in both modes, since neither may lose anything.
        for (bool exchange : {false, true}) {
            const std::string rtf = WriteRtf(doc, {.exchangeMode = exchange});
            const Document back = ReadRtf(rtf);
            ASSERT_TRUE(back.SameContent(doc)) << "document " << i << "\n" << rtf;
        }
    }
}

}  // namespace
}  // namespace rtfbox
