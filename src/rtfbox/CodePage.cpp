// Code-page decoders built from iconv, cached for the life of the process.
#include "rtfbox/CodePage.h"

#include <iconv.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/TextEncoding.h"

namespace rtfbox {
namespace {

constexpr char32_t kReplacement = platform::kReplacementCharacter;
constexpr char32_t kSymbolBase = 0xF000;
// Windows-1252 from 0x80 to 0x9F (0 where the code page defines no character); from 0xA0 on it
// is Latin-1. The most common code page is built from this table: it needs no iconv module
// loaded at start-up.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// The iconv names to try for a Windows code page number, best first.
std::vector<std::string> IconvNames(int number) {
    switch (number) {
    case kCodePageMacRoman: return {"MACINTOSH"};
    case 1361: return {"JOHAB", "CP1361"};
    case 20127: return {"ASCII"};
    case 20932: return {"EUC-JP"};
    case 28591: return {"ISO-8859-1"};
    case 949: return {"CP949", "UHC"};
    case 950: return {"CP950", "BIG5"};
    case 936: return {"CP936", "GBK"};
    case 932: return {"CP932", "SJIS"};
    // Code page 1250, for example, is tried as CP1250 and then as WINDOWS-1250.
    default: return {"CP" + std::to_string(number), "WINDOWS-" + std::to_string(number)};
    }
}

// One iconv descriptor converting to UTF-32LE; closed on destruction.
class Converter {
public:
    // Naming the byte order keeps iconv from writing a byte order mark, so the first four output
    // bytes are the character itself.
    explicit Converter(const std::string& from) : cd_(iconv_open("UTF-32LE", from.c_str())) {}
    ~Converter() {
        // iconv_open reports failure as -1, not as null, and such a value must not be closed.
        if (ok()) iconv_close(cd_);
    }
    // A copy would close the same descriptor a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    enum class Outcome { Character, Incomplete, Invalid };
    // Converts exactly `length` bytes; a character only when all of them were used.
    Outcome Convert(const uint8_t* bytes, std::size_t length, char32_t& out) {
        // Resets the descriptor to its initial state, so that a previous incomplete or invalid
        // attempt cannot affect this one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        // Limits length to 4; FillFrom passes 1 or 2.
        char input[4];
        for (std::size_t i = 0; i < length; ++i) input[i] = static_cast<char>(bytes[i]);
        unsigned char output[32];
        char* in = input;
        std::size_t inLeft = length;
        char* outp = reinterpret_cast<char*>(output);
        std::size_t outLeft = sizeof output;
        const std::size_t result = iconv(cd_, &in, &inLeft, &outp, &outLeft);
        // EINVAL means that the input ended inside a multibyte character, which is how FillFrom
        // recognises a lead byte. errno counts only when the result is -1.
        if (result == static_cast<std::size_t>(-1) && errno == EINVAL) return Outcome::Incomplete;
        if (result == static_cast<std::size_t>(-1) || inLeft != 0 || sizeof output - outLeft < 4) {
            return Outcome::Invalid;
        }
        // Put together byte by byte, so the result does not depend on the machine's byte order: 42
        // 30 00 00 gives U+3042.
        out = static_cast<char32_t>(output[0]) | static_cast<char32_t>(output[1]) << 8 |
              static_cast<char32_t>(output[2]) << 16 | static_cast<char32_t>(output[3]) << 24;
        return Outcome::Character;
    }

private:
    iconv_t cd_;
};

}  // namespace

class CodePageBuilder {
public:
    // Returns null when iconv knows none of the names. Every page shares the ASCII lower half; the
    // upper half comes from the rules below or from iconv.
    static std::unique_ptr<CodePage> Build(int number) {
        auto page = std::make_unique<CodePage>(number);
        for (int b = 0; b < 0x80; ++b) page->single_[b] = static_cast<char32_t>(b);
        if (number == kCodePageUtf8) {
            // The tables stay unfilled above 0x7F for UTF-8, so SequenceLength and Decode have to
            // test this flag before they look at them.
            page->utf8_ = true;
            return page;
        }
        if (number == kCodePageSymbol) {
            // Symbol bytes move into the private use area: 0xB7 becomes U+F0B7.
            for (int b = 0x80; b < 0x100; ++b) page->single_[b] = kSymbolBase + static_cast<char32_t>(b);
            return page;
        }
        if (number == kCodePageWestern) {
            for (int b = 0x80; b < 0xA0; ++b) {
                const char16_t cp = kWindows1252High[b - 0x80];
                page->single_[b] = cp ? cp : CodePage::kInvalid;
            }
            for (int b = 0xA0; b < 0x100; ++b) page->single_[b] = static_cast<char32_t>(b);
            return page;
        }
        for (const auto& name : IconvNames(number)) {
            Converter converter(name);
            if (!converter.ok()) continue;
            // The first name that opens supplies the whole page; the remaining names are not
            // tried.
            FillFrom(*page, converter);
            return page;
        }
        return nullptr;
    }

private:
    // Tries each high byte alone. If iconv wants more input, the byte is a lead byte and gets a
    // row with the result of all 256 second bytes. In Shift-JIS, 0x82 alone is incomplete, and
    // 0x82 0xA0 gives U+3042.
    static void FillFrom(CodePage& page, Converter& converter) {
        for (int b = 0x80; b < 0x100; ++b) {
            const uint8_t lead = static_cast<uint8_t>(b);
            char32_t cp = 0;
            switch (converter.Convert(&lead, 1, cp)) {
            case Converter::Outcome::Character: page.single_[b] = cp; break;
            case Converter::Outcome::Incomplete: page.single_[b] = CodePage::kLeadByte; break;
            case Converter::Outcome::Invalid: page.single_[b] = CodePage::kInvalid; break;
            }
            if (page.single_[b] != CodePage::kLeadByte) continue;
            auto row = std::make_unique<std::array<char32_t, 256>>();
            for (int t = 0; t < 0x100; ++t) {
                const uint8_t pair[2] = {lead, static_cast<uint8_t>(t)};
                char32_t decoded = 0;
                (*row)[t] = converter.Convert(pair, 2, decoded) == Converter::Outcome::Character ? decoded
                                                                                                  : CodePage::kInvalid;
            }
            // Only lead bytes own a row, so a null row tells Decode that no pair starts with this
            // byte.
            page.rows_[b] = std::move(row);
        }
    }
};

// Charsets not listed, among them 1 (default), give no value and leave the choice to the caller.
std::optional<int> CodePageOfCharset(int charset) {
    switch (charset) {
    case 0: return kCodePageWestern;
    case 2: return kCodePageSymbol;
    case 77: return kCodePageMacRoman;
    case 78: return 932;   // Mac Japanese, read as Shift-JIS
    case 79: return 949;   // Mac Korean
    case 80: return 936;   // Mac Simplified Chinese
    case 81: return 950;   // Mac Traditional Chinese
    case 128: return 932;  // Shift-JIS
    case 129: return 949;  // Hangul
    case 130: return 1361; // Johab
    case 134: return 936;  // GB2312
    case 136: return 950;  // Big5
    case 161: return 1253; // Greek
    case 162: return 1254; // Turkish
    case 163: return 1258; // Vietnamese
    case 177: return 1255; // Hebrew
    case 178: case 179: case 180: return 1256;  // Arabic
    case 181: return 1255;
    case 186: return 1257; // Baltic
    case 204: return 1251; // Cyrillic
    case 222: return 874;  // Thai
    case 238: return 1250; // Eastern European
    case 254: return kCodePageOemUnitedStates;
    case 255: return kCodePageOemMultilingual;
    default: return std::nullopt;
    }
}

const CodePage* CodePage::Get(int number) {
    static std::mutex lock;
    static std::map<int, std::unique_ptr<CodePage>> pages;
    std::lock_guard guard(lock);
    // Inserts an empty entry first, so a page that cannot be built is remembered as null and not
    // tried again. Entries are never removed, so the returned pointer stays valid after the lock
    // is released.
    auto [it, added] = pages.try_emplace(number);
    if (added) it->second = CodePageBuilder::Build(number);
    return it->second.get();
}

// Returns 0 for a byte that cannot start a character. For UTF-8 only the leading bits are tested:
// 0xE3 gives 3, while the continuation byte 0x82 gives 0. Whether the following bytes fit is left
// to Decode.
int CodePage::SequenceLength(uint8_t lead) const {
    if (lead < 0x80) return 1;
    if (utf8_) {
        if ((lead & 0xE0) == 0xC0) return 2;
        if ((lead & 0xF0) == 0xE0) return 3;
        if ((lead & 0xF8) == 0xF0) return 4;
        return 0;
    }
    if (single_[lead] == kLeadByte) return 2;
    return single_[lead] == kInvalid ? 0 : 1;
}

char32_t CodePage::Decode(const uint8_t* bytes, int length) const {
    if (length <= 0) return kReplacement;
    const uint8_t lead = bytes[0];
    if (utf8_ && lead >= 0x80) {
        // Valid only when the bytes are exactly one well-formed sequence.
        const std::string_view sequence(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
        std::size_t end = 0;
        const char32_t cp = platform::DecodeUtf8At(sequence, end);
        // Stopping early or leaving bytes over means that the caller's length does not match the
        // sequence, so the result is the replacement character.
        return end == sequence.size() ? cp : kReplacement;
    }
    if (length == 1) {
        const char32_t cp = single_[lead];
        // A lead byte without its second byte is no character, and the internal markers must not
        // reach the caller.
        return cp == kLeadByte || cp == kInvalid ? kReplacement : cp;
    }
    if (length == 2 && rows_[lead]) {
        const char32_t cp = (*rows_[lead])[bytes[1]];
        return cp == kInvalid ? kReplacement : cp;
    }
    return kReplacement;
}

std::optional<uint8_t> EncodeWindows1252(char32_t cp) {
    // Code points 0x80 to 0x9F are left out because those bytes have other meanings in this code
    // page. They and everything above 0xFF go through the table: U+2019 is found at index 18 and
    // gives 0x92.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<uint8_t>(cp);
    for (int i = 0; i < 32; ++i) {
        if (kWindows1252High[i] != 0 && kWindows1252High[i] == cp) return static_cast<uint8_t>(0x80 + i);
    }
    return std::nullopt;
}

}  // namespace rtfbox
