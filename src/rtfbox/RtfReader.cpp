// The RTF reader: a single forward pass over the input with an explicit group stack (no
// recursion), so time and memory stay linear in the input whatever it holds.
#include "rtfbox/RtfReader.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "rtfbox/CodePage.h"
#include "rtfbox/RtfControlWords.h"
#include "platform/TextEncoding.h"

namespace rtfbox {
namespace {

// Limits against hostile input. Deeper groups are still balanced but share the state of the
// deepest tracked group; longer control words are consumed and ignored.
constexpr std::size_t kMaxGroupDepth = 1000;
constexpr std::size_t kMaxControlWordLength = 32;
constexpr std::size_t kMaxFontNameBytes = 1024;   // UTF-8
constexpr std::size_t kMaxPrivateTextLength = 64;  // bytes
constexpr int32_t kMaxUnicodeSkip = 1 << 16;

constexpr int32_t kDefaultFontSizeHalfPoints = 24;
constexpr int32_t kDefaultRaiseHalfPoints = 6;  // \up and \dn without a parameter
// \super and \sub name no height; these are the usual automatic raise and drop.
constexpr float kSuperscriptPercent = 33.0f;
constexpr float kSubscriptPercent = -33.0f;
constexpr int kMaxColourComponent = 255;

enum class Destination : uint8_t { Text, FontTable, ColourTable, ExactOffset, ExactSize, Carried };

bool IsPrivate(Destination destination) {
    return destination == Destination::ExactOffset || destination == Destination::ExactSize || destination == Destination::Carried;
}
enum class OffsetMode : uint8_t { None, Superscript, Subscript, HalfPoints, Exact };

// The character formatting state of one group, in RTF's terms (numbers into the tables).
struct CharState {
    int32_t font = -1;    // -1: the document's default font (\deff)
    int32_t colour = 0;   // colour table index; 0 and undefined entries read as black
    float size = CharFormat{}.size;  // points
    float exactOffset = 0.0f;        // percent, for OffsetMode::Exact
    int32_t offsetHalfPoints = 0;    // for OffsetMode::HalfPoints: positive raised
    OffsetMode offsetMode = OffsetMode::None;
    bool bold = false, italic = false, underline = false, shadow = false, emboss = false;
    bool strike = false, caps = false;
    // Index into the reader's carried texts (0: none), so that opening a group copies no text.
    uint32_t carried = 0;
};

struct Group {
    CharState chars;
    Destination destination = Destination::Text;
    bool ignoreText = false;  // the ANSI branch of \upr
    bool textSeen = false;    // a destination word counts only before the group's first text
    int32_t unicodeSkip = 1;  // \uc: fallback characters after each \uN
    // The interned format of `chars`, valid while formatGeneration equals the reader's
    // generation: a group closing brings back its parent's format without a lookup.
    uint32_t format = 0;
    uint32_t formatGeneration = 0;
};

struct FontEntry {
    std::string name;
    int32_t charset = 0;
    bool charsetGiven = false;    // without \fcharset the document's code page applies
    std::optional<int> codePage;  // \cpg
};

struct ColourEntry {
    bool defined = false;
    bool automatic = true;
    uint32_t rgb = 0;
};

struct ControlWord {
    std::string_view name;  // empty when longer than the limit
    bool hasParameter = false;
    int32_t parameter = 0;
};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class Reader {
public:
    Reader(std::string_view input, RtfViewState& view)
        : p_(input.data()), end_(input.data() + input.size()), view_(view) {}

    Document Run();

private:
    // ---- tokens ----
    ControlWord ReadControlWord();
    void HandleControl();
    void HandleControlWord(const ControlWord& word);
    void HandleSymbol(char symbol);
    void HandleText();
    void SkipGroup();
    void SkipBinary(int32_t length);

    // ---- groups ----
    Group& Top() { return groups_.back(); }
    void OpenGroup();
    void CloseGroup();
    bool StartsDestination() const { return !groups_.empty() && !groups_.back().textSeen; }

    // ---- text ----
    void EmitByte(uint8_t byte, bool raw);
    void EmitUnicode(int32_t value);
    void Emit(char32_t codePoint);
    void Deliver(char32_t codePoint);
    void FlushPendingBytes();
    void FlushPendingSurrogate();
    bool TakesRawTrail(char c) const;
    void FinishDocument();

    // ---- tables ----
    void BeginFont(int32_t number);
    void FinishFont();
    void FinishColour();
    void ApplyPrivateText(Destination destination);

    // ---- formats ----
    // The top group's formatting changed.
    void FormatChanged() {
        if (!groups_.empty()) Top().formatGeneration = 0;
        codePageDirty_ = true;
    }
    // A font or colour definition changed what every group's formatting means.
    void TablesChanged() {
        ++generation_;
        codePageDirty_ = true;
    }
    uint32_t CurrentFormat();
    uint32_t FormatOf(const CharState& chars);
    const CodePage* CurrentCodePage();
    const FontEntry* FontOf(int32_t number) const;

    const char* p_;
    const char* end_;
    RtfViewState& view_;
    Document doc_;
    std::vector<Group> groups_;
    std::size_t untrackedDepth_ = 0;  // groups opened past kMaxGroupDepth
    bool rootClosed_ = false;
    bool ignorableMark_ = false;      // \* seen, waiting for its destination word

    std::unordered_map<int32_t, FontEntry> fonts_;
    std::vector<std::string> carriedTexts_{std::string()};
    std::unordered_map<std::string, uint32_t> carriedIndex_{{std::string(), 0}};
    std::vector<ColourEntry> colours_;
    std::optional<int32_t> defaultFont_;
    int documentCodePage_ = kCodePageWestern;
    std::optional<int> ansiCodePage_;

    bool fontPending_ = false;
    int32_t fontNumber_ = 0;
    FontEntry font_;
    std::size_t colourIndex_ = 0;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colourHasComponents_ = false;
    std::string privateText_;

    int32_t fallbackToSkip_ = 0;
    char32_t pendingHighSurrogate_ = 0;
    uint8_t pendingBytes_[4] = {};
    int pendingCount_ = 0;
    int pendingNeeded_ = 0;
    bool pendingRaw_ = false;
    const CodePage* pendingPage_ = nullptr;
    // Table cells become text: a tab between cells, a paragraph end after each row.
    bool pendingCellTab_ = false;
    int footnotes_ = 0;

    uint32_t generation_ = 1;
    bool codePageDirty_ = true;
    const CodePage* codePage_ = nullptr;
};

Document Reader::Run() {
    // An item takes at least one byte of input (a long footnote number aside), so this rarely
    // reallocates; pages beyond what is used are never touched, and ShrinkToFit gives them back.
    doc_.Reserve(static_cast<std::size_t>(end_ - p_));
    while (p_ < end_ && !rootClosed_) {
        const char c = *p_;
        switch (c) {
        case '{':
            ++p_;
            fallbackToSkip_ = 0;
            OpenGroup();
            break;
        case '}':
            ++p_;
            fallbackToSkip_ = 0;
            CloseGroup();
            break;
        case '\\':
            if (pendingCount_ > 0 && pendingRaw_ && TakesRawTrail(c)) {
                ++p_;
                EmitByte(static_cast<uint8_t>(c), true);
                break;
            }
            HandleControl();
            break;
        case '\r':
        case '\n':
            ++p_;
            break;
        default:
            HandleText();
            break;
        }
    }
    FinishDocument();
    doc_.ShrinkToFit();
    return std::move(doc_);
}

// A raw trail byte that looks like markup belongs to a raw lead byte when the two form a
// character: Shift-JIS and Big5 trail bytes include '\', '{' and '}'.
bool Reader::TakesRawTrail(char c) const {
    const uint8_t pair[2] = {pendingBytes_[0], static_cast<uint8_t>(c)};
    return pendingNeeded_ == 2 && pendingPage_ && pendingPage_->Decode(pair, 2) != platform::kReplacementCharacter;
}

void Reader::OpenGroup() {
    if (pendingCount_ > 0 && pendingRaw_ && TakesRawTrail('{')) {
        EmitByte('{', true);
        return;
    }
    FlushPendingBytes();
    ignorableMark_ = false;
    if (groups_.size() >= kMaxGroupDepth) {
        ++untrackedDepth_;
        return;
    }
    if (groups_.empty()) {
        groups_.emplace_back();
        return;
    }
    Group child = Top();
    child.textSeen = false;
    groups_.push_back(child);
}

void Reader::CloseGroup() {
    if (pendingCount_ > 0 && pendingRaw_ && TakesRawTrail('}')) {
        EmitByte('}', true);
        return;
    }
    FlushPendingBytes();
    ignorableMark_ = false;
    if (untrackedDepth_ > 0) {
        --untrackedDepth_;
        return;
    }
    if (groups_.empty()) return;
    const Destination closing = Top().destination;
    const bool leavesTable = groups_.size() < 2 || groups_[groups_.size() - 2].destination != closing;
    if (closing == Destination::FontTable) {
        // A font entry may end with its group instead of ';'.
        if (fontPending_ && !font_.name.empty()) FinishFont();
        if (leavesTable) fontPending_ = false;
    } else if (closing == Destination::ColourTable && leavesTable && colourHasComponents_) {
        FinishColour();
    }
    if (groups_.size() == 1) {
        // The root's own state at its close is the format of the end mark.
        FlushPendingSurrogate();
        doc_.SetEndFormatIndex(CurrentFormat());
        groups_.pop_back();
        rootClosed_ = true;
        return;
    }
    groups_.pop_back();
    codePageDirty_ = true;
    if (IsPrivate(closing) && Top().destination == Destination::Text) {
        ApplyPrivateText(closing);
    }
}

ControlWord Reader::ReadControlWord() {
    ControlWord word;
    const char* start = p_;
    while (p_ < end_ && IsLetter(*p_)) ++p_;
    const std::size_t length = static_cast<std::size_t>(p_ - start);
    if (length <= kMaxControlWordLength) word.name = std::string_view(start, length);
    bool negative = false;
    if (p_ + 1 < end_ && *p_ == '-' && IsDigit(p_[1])) {
        negative = true;
        ++p_;
    }
    if (p_ < end_ && IsDigit(*p_)) {
        // Parameters saturate instead of overflowing; every digit is still consumed.
        int64_t value = 0;
        constexpr int64_t kLimit = std::numeric_limits<int32_t>::max();
        while (p_ < end_ && IsDigit(*p_)) {
            value = std::min<int64_t>(value * 10 + (*p_ - '0'), kLimit + 1);
            ++p_;
        }
        if (negative) value = -value;
        word.hasParameter = true;
        word.parameter = static_cast<int32_t>(std::clamp<int64_t>(value, -kLimit - 1, kLimit));
    }
    if (p_ < end_ && *p_ == ' ') ++p_;
    return word;
}

void Reader::HandleControl() {
    ++p_;  // the backslash
    if (p_ >= end_) return;
    const char c = *p_;
    if (IsLetter(c)) {
        const ControlWord word = ReadControlWord();
        if (fallbackToSkip_ > 0) {
            --fallbackToSkip_;
            if (word.name == "bin" && word.hasParameter) SkipBinary(word.parameter);
            return;
        }
        FlushPendingBytes();
        HandleControlWord(word);
        return;
    }
    ++p_;
    if (c == '\'') {
        const int high = p_ < end_ ? HexValue(*p_) : -1;
        const int low = p_ + 1 < end_ ? HexValue(p_[1]) : -1;
        if (high < 0 || low < 0) {
            if (high >= 0) ++p_;  // a broken escape stands for nothing, its lone digit included
            return;
        }
        p_ += 2;
        if (fallbackToSkip_ > 0) {
            --fallbackToSkip_;
            return;
        }
        EmitByte(static_cast<uint8_t>(high * 16 + low), false);
        return;
    }
    if (fallbackToSkip_ > 0) {
        --fallbackToSkip_;
        return;
    }
    HandleSymbol(c);
}

void Reader::HandleSymbol(char symbol) {
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        EmitByte(static_cast<uint8_t>(symbol), false);
        return;
    case '*':
        FlushPendingBytes();
        ignorableMark_ = true;
        return;
    default:
        break;
    }
    FlushPendingBytes();
    switch (symbol) {
    case '~': Emit(0x00A0); break;   // no-break space
    case '-': Emit(0x00AD); break;   // optional hyphen
    case '_': Emit(0x2011); break;   // no-break hyphen
    case '\r':
    case '\n': Emit(U'\r'); break;   // a backslash before a line end is \par
    case '\t': Emit(U'\t'); break;
    default: break;                   // \: \| and unknown symbols carry no text
    }
}

void Reader::HandleControlWord(const ControlWord& word) {
    const RtfWordInfo info = LookUpRtfWord(word.name);
    const bool ignorable = ignorableMark_;
    ignorableMark_ = false;
    if (groups_.empty()) return;
    const int32_t n = word.parameter;
    const bool on = !word.hasParameter || n != 0;
    CharState& chars = Top().chars;
    // Past the depth limit a group has no state of its own, so it can only be skipped.
    const bool destination = StartsDestination() && untrackedDepth_ == 0;

    switch (info.word) {
    case RtfWord::FontTable:
        if (!destination) return;
        Top().destination = Destination::FontTable;
        fontPending_ = false;
        codePageDirty_ = true;
        return;
    case RtfWord::ColourTable:
        if (!destination) return;
        Top().destination = Destination::ColourTable;
        colourIndex_ = 0;
        colourHasComponents_ = false;
        red_ = green_ = blue_ = 0;
        return;
    case RtfWord::SkippedDestination:
        if (StartsDestination()) SkipGroup();
        return;
    case RtfWord::FieldResult:
        Top().destination = Destination::Text;
        return;
    case RtfWord::UnicodeAlternatives:
        Top().ignoreText = true;
        return;
    case RtfWord::UnicodeBranch:
        Top().ignoreText = false;
        return;
    case RtfWord::ExactOffset:
    case RtfWord::ExactSize:
    case RtfWord::Carried:
        if (!destination || Top().destination != Destination::Text) {
            if (StartsDestination()) SkipGroup();
            return;
        }
        Top().destination = info.word == RtfWord::ExactOffset ? Destination::ExactOffset
                            : info.word == RtfWord::ExactSize ? Destination::ExactSize
                                                              : Destination::Carried;
        privateText_.clear();
        return;
    default:
        break;
    }
    if (ignorable) {
        // An ignorable destination this reader does not know.
        if (StartsDestination()) SkipGroup();
        return;
    }

    switch (info.word) {
    case RtfWord::Ansi: documentCodePage_ = kCodePageWestern; codePageDirty_ = true; break;
    case RtfWord::Mac: documentCodePage_ = kCodePageMacRoman; codePageDirty_ = true; break;
    case RtfWord::Pc: documentCodePage_ = kCodePageOemUnitedStates; codePageDirty_ = true; break;
    case RtfWord::Pca: documentCodePage_ = kCodePageOemMultilingual; codePageDirty_ = true; break;
    case RtfWord::AnsiCodePage:
        if (word.hasParameter && n > 0) ansiCodePage_ = n;
        codePageDirty_ = true;
        break;
    case RtfWord::DefaultFont:
        // In a spliced header the first definition wins, as for the tables.
        if (!defaultFont_) defaultFont_ = n;
        TablesChanged();
        break;
    case RtfWord::ViewScale:
        if (word.hasParameter) view_.zoomPercent = n;
        break;
    case RtfWord::Font:
        if (Top().destination == Destination::FontTable) {
            BeginFont(n);
        } else {
            chars.font = n;
            FormatChanged();
        }
        break;
    case RtfWord::FontCharset:
        if (Top().destination == Destination::FontTable && fontPending_) {
            font_.charset = n;
            font_.charsetGiven = true;
            codePageDirty_ = true;
        }
        break;
    case RtfWord::FontCodePage:
        if (Top().destination == Destination::FontTable && fontPending_ && n > 0) {
            font_.codePage = n;
            codePageDirty_ = true;
        }
        break;
    case RtfWord::Red:
    case RtfWord::Green:
    case RtfWord::Blue:
        if (Top().destination == Destination::ColourTable) {
            const int value = std::clamp(n, 0, kMaxColourComponent);
            (info.word == RtfWord::Red ? red_ : info.word == RtfWord::Green ? green_ : blue_) = value;
            colourHasComponents_ = true;
        }
        break;
    case RtfWord::Plain: chars = CharState{}; FormatChanged(); break;
    case RtfWord::Bold: chars.bold = on; FormatChanged(); break;
    case RtfWord::Italic: chars.italic = on; FormatChanged(); break;
    case RtfWord::Underline: chars.underline = on; FormatChanged(); break;
    case RtfWord::UnderlineNone: chars.underline = false; FormatChanged(); break;
    case RtfWord::Shadow: chars.shadow = on; FormatChanged(); break;
    case RtfWord::Emboss:
    case RtfWord::Engrave: chars.emboss = on; FormatChanged(); break;
    case RtfWord::Strike:
    case RtfWord::DoubleStrike: chars.strike = on; FormatChanged(); break;
    case RtfWord::Caps: chars.caps = on; FormatChanged(); break;
    case RtfWord::FontSize: {
        const int32_t halfPoints = word.hasParameter ? n : kDefaultFontSizeHalfPoints;
        // The box holds sizes up to its own limit; a larger one is read as that limit.
        if (halfPoints > 0) chars.size = std::min(static_cast<float>(halfPoints) / 2.0f, kMaxSizePoints);
        FormatChanged();
        break;
    }
    case RtfWord::Colour: chars.colour = n; FormatChanged(); break;
    case RtfWord::Superscript:
        chars.offsetMode = on ? OffsetMode::Superscript : OffsetMode::None;
        FormatChanged();
        break;
    case RtfWord::Subscript:
        chars.offsetMode = on ? OffsetMode::Subscript : OffsetMode::None;
        FormatChanged();
        break;
    case RtfWord::NoSuperSub: chars.offsetMode = OffsetMode::None; FormatChanged(); break;
    case RtfWord::Up:
    case RtfWord::Down: {
        const int32_t halfPoints = word.hasParameter ? n : kDefaultRaiseHalfPoints;
        chars.offsetMode = halfPoints == 0 ? OffsetMode::None : OffsetMode::HalfPoints;
        chars.offsetHalfPoints = info.word == RtfWord::Up ? halfPoints : -std::max(halfPoints, -INT32_MAX);
        FormatChanged();
        break;
    }
    case RtfWord::Paragraph:
        pendingCellTab_ = false;
        Emit(U'\r');
        break;
    case RtfWord::Line: Emit(U'\v'); break;
    case RtfWord::Tab: Emit(U'\t'); break;
    case RtfWord::Cell:
        if (Top().destination == Destination::Text && !Top().ignoreText) pendingCellTab_ = true;
        break;
    case RtfWord::Row:
        pendingCellTab_ = false;
        Emit(U'\r');
        break;
    case RtfWord::Section:
    case RtfWord::Page:
        break;
    case RtfWord::Character: Emit(info.codePoint); break;
    case RtfWord::UnicodeSkip: Top().unicodeSkip = std::clamp(n, 0, kMaxUnicodeSkip); break;
    case RtfWord::Unicode:
        if (!word.hasParameter) break;
        EmitUnicode(n);
        fallbackToSkip_ = Top().unicodeSkip;
        break;
    case RtfWord::Binary: SkipBinary(n); break;
    case RtfWord::FootnoteMark:
        if (Top().destination == Destination::Text && !Top().ignoreText) {
            for (char digit : std::to_string(++footnotes_)) Emit(static_cast<char32_t>(digit));
        }
        break;
    default: break;
    }
}

void Reader::HandleText() {
    const uint8_t c = static_cast<uint8_t>(*p_);
    if (fallbackToSkip_ > 0) {
        --fallbackToSkip_;
        ++p_;
        return;
    }
    Group* top = groups_.empty() ? nullptr : &Top();
    if (top && c == ';' && (top->destination == Destination::FontTable || top->destination == Destination::ColourTable)) {
        ++p_;
        FlushPendingBytes();
        if (top->destination == Destination::FontTable) {
            if (fontPending_) FinishFont();
        } else {
            FinishColour();
        }
        return;
    }
    // The common case: a run of printable ASCII text in the document.
    if (top && pendingCount_ == 0 && pendingHighSurrogate_ == 0 && !pendingCellTab_ &&
        top->destination == Destination::Text && !top->ignoreText && c >= 0x20 && c < 0x7F) {
        const uint32_t format = CurrentFormat();
        top->textSeen = true;
        while (p_ < end_) {
            const char ch = *p_;
            if (ch < 0x20 || ch >= 0x7F || ch == '\\' || ch == '{' || ch == '}') break;
            doc_.AppendCodePoint(static_cast<char32_t>(ch), format);
            ++p_;
        }
        return;
    }
    ++p_;
    if (c >= 0x20) {
        EmitByte(c, true);
        return;
    }
    FlushPendingBytes();
    if (c == '\t') Emit(U'\t');
    // Other raw control characters carry no text.
}

void Reader::SkipBinary(int32_t length) {
    if (length <= 0) return;
    const auto available = static_cast<std::size_t>(end_ - p_);
    p_ += std::min(static_cast<std::size_t>(length), available);
}

// Skips the rest of the current group, its nested groups included, and closes it.
void Reader::SkipGroup() {
    FlushPendingBytes();
    // Raw double-byte characters are skipped whole: their trail byte may look like a brace.
    const CodePage* page = CurrentCodePage();
    std::size_t depth = 1;
    while (p_ < end_) {
        const char c = *p_++;
        if (static_cast<uint8_t>(c) >= 0x80 && page && page->SequenceLength(static_cast<uint8_t>(c)) == 2) {
            if (p_ < end_) ++p_;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth == 0) break;
        } else if (c == '\\' && p_ < end_) {
            if (!IsLetter(*p_)) {
                ++p_;  // an escaped brace or backslash
                continue;
            }
            const ControlWord word = ReadControlWord();
            if (word.name == "bin" && word.hasParameter) SkipBinary(word.parameter);
        }
    }
    if (depth != 0) return;  // the input ended inside the skipped group
    if (untrackedDepth_ > 0) {
        --untrackedDepth_;
        return;
    }
    if (groups_.size() == 1) {
        groups_.pop_back();
        rootClosed_ = true;
        return;
    }
    groups_.pop_back();
    codePageDirty_ = true;
}

void Reader::EmitByte(uint8_t byte, bool raw) {
    if (pendingCount_ > 0) {
        pendingBytes_[pendingCount_++] = byte;
        if (pendingCount_ < pendingNeeded_) {
            // UTF-8 continuation bytes only; anything else breaks the sequence.
            if ((byte & 0xC0) == 0x80) return;
            pendingCount_ = 0;
            FlushPendingSurrogate();
            Deliver(platform::kReplacementCharacter);
            EmitByte(byte, raw);
            return;
        }
        const char32_t decoded = pendingPage_->Decode(pendingBytes_, pendingCount_);
        pendingCount_ = 0;
        if (decoded != platform::kReplacementCharacter || pendingNeeded_ != 2) {
            Emit(decoded);
            return;
        }
        // Not a valid trail byte: the lead stands alone and this byte starts afresh.
        Emit(platform::kReplacementCharacter);
        EmitByte(byte, raw);
        return;
    }
    if (byte < 0x80) {
        Emit(byte);
        return;
    }
    const CodePage* page = CurrentCodePage();
    if (!page) {
        Emit(platform::kReplacementCharacter);
        return;
    }
    const int length = page->SequenceLength(byte);
    if (length <= 1) {
        Emit(length == 1 ? page->Decode(&byte, 1) : platform::kReplacementCharacter);
        return;
    }
    pendingBytes_[0] = byte;
    pendingCount_ = 1;
    pendingNeeded_ = length;
    pendingRaw_ = raw;
    pendingPage_ = page;
}

void Reader::FlushPendingBytes() {
    if (pendingCount_ == 0) return;
    pendingCount_ = 0;
    Emit(platform::kReplacementCharacter);
}

void Reader::FlushPendingSurrogate() {
    if (pendingHighSurrogate_ == 0) return;
    pendingHighSurrogate_ = 0;
    Deliver(platform::kReplacementCharacter);
}

void Reader::EmitUnicode(int32_t value) {
    // \u takes a signed 16-bit number for the upper half of the BMP; some writers give the
    // code point itself, which is taken as it is.
    const int64_t v = value < 0 ? int64_t{value} + 0x10000 : int64_t{value};
    const char32_t cp = v < 0 || v > platform::kMaxCodePoint ? platform::kReplacementCharacter : static_cast<char32_t>(v);
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        FlushPendingSurrogate();
        pendingHighSurrogate_ = cp;
        return;
    }
    if (cp >= 0xDC00 && cp <= 0xDFFF) {
        if (pendingHighSurrogate_ == 0) {
            Deliver(platform::kReplacementCharacter);
            return;
        }
        const char32_t combined = 0x10000 + ((pendingHighSurrogate_ - 0xD800) << 10) + (cp - 0xDC00);
        pendingHighSurrogate_ = 0;
        Deliver(combined);
        return;
    }
    FlushPendingSurrogate();
    Deliver(cp);
}

void Reader::Emit(char32_t codePoint) {
    FlushPendingSurrogate();
    Deliver(codePoint);
}

void Reader::Deliver(char32_t codePoint) {
    // U+0000 (\u0, \'00 or a raw NUL) is no character of any text.
    if (groups_.empty() || codePoint == 0) return;
    Group& top = Top();
    top.textSeen = true;
    if (top.ignoreText) return;
    switch (top.destination) {
    case Destination::Text:
        if (pendingCellTab_) {
            pendingCellTab_ = false;
            doc_.AppendCodePoint(U'\t', CurrentFormat());
        }
        doc_.AppendCodePoint(codePoint, CurrentFormat());
        return;
    case Destination::FontTable:
        if (fontPending_ && font_.name.size() < kMaxFontNameBytes) platform::AppendUtf8(font_.name, codePoint);
        return;
    case Destination::Carried:
        if (codePoint >= 0x20 && codePoint < 0x7F && privateText_.size() < kMaxCarriedBytes) privateText_ += static_cast<char>(codePoint);
        return;
    case Destination::ExactOffset:
    case Destination::ExactSize:
        if (codePoint < 0x80 && privateText_.size() < kMaxPrivateTextLength) {
            privateText_ += static_cast<char>(codePoint);
        }
        return;
    case Destination::ColourTable:
        return;
    }
}

void Reader::FinishDocument() {
    FlushPendingBytes();
    FlushPendingSurrogate();
    if (rootClosed_ || groups_.empty()) return;
    // Truncated input: the innermost text group's state is the end mark's format.
    for (auto it = groups_.rbegin(); it != groups_.rend(); ++it) {
        if (it->destination == Destination::Text && !it->ignoreText) {
            doc_.SetEndFormatIndex(FormatOf(it->chars));
            return;
        }
    }
    doc_.SetEndFormatIndex(FormatOf(groups_.front().chars));
}

void Reader::BeginFont(int32_t number) {
    if (fontPending_ && !font_.name.empty()) FinishFont();
    fontPending_ = true;
    fontNumber_ = number;
    font_ = FontEntry{};
    codePageDirty_ = true;
}

void Reader::FinishFont() {
    fontPending_ = false;
    codePageDirty_ = true;
    // Names end at ';'; blanks around them are not part of the name.
    auto& name = font_.name;
    const auto first = name.find_first_not_of(' ');
    name = first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(' ') - first + 1);
    // The first definition of a number wins (a spliced header comes before the RTF's own table).
    if (fonts_.try_emplace(fontNumber_, std::move(font_)).second) TablesChanged();
    font_ = FontEntry{};
}

void Reader::FinishColour() {
    if (colours_.size() <= colourIndex_) colours_.resize(colourIndex_ + 1);
    ColourEntry& entry = colours_[colourIndex_];
    if (!entry.defined) {
        entry.defined = true;
        entry.automatic = !colourHasComponents_;
        entry.rgb = static_cast<uint32_t>(red_) | static_cast<uint32_t>(green_) << 8 |
                    static_cast<uint32_t>(blue_) << 16;
        TablesChanged();
    }
    ++colourIndex_;
    red_ = green_ = blue_ = 0;
    colourHasComponents_ = false;
}

void Reader::ApplyPrivateText(Destination destination) {
    if (destination == Destination::Carried) {
        auto [entry, added] = carriedIndex_.try_emplace(privateText_, static_cast<uint32_t>(carriedTexts_.size()));
        if (added) carriedTexts_.push_back(privateText_);
        Top().chars.carried = entry->second;
        FormatChanged();
        return;
    }
    float value = 0.0f;
    const char* first = privateText_.data();
    const char* last = first + privateText_.size();
    while (first < last && *first == ' ') ++first;
    const auto result = std::from_chars(first, last, value);
    if (result.ec != std::errc() || !(value == value)) return;
    CharState& chars = Top().chars;
    if (destination == Destination::ExactOffset) {
        chars.offsetMode = OffsetMode::Exact;
        chars.exactOffset = std::clamp(value, -kMaxOffsetPercent, kMaxOffsetPercent);
    } else if (value > 0.0f && value <= std::numeric_limits<float>::max()) {
        chars.size = std::min(value, kMaxSizePoints);
    }
    FormatChanged();
}

const FontEntry* Reader::FontOf(int32_t number) const {
    if (number < 0) number = defaultFont_.value_or(0);
    if (auto found = fonts_.find(number); found != fonts_.end()) return &found->second;
    if (auto fallback = fonts_.find(defaultFont_.value_or(0)); fallback != fonts_.end()) return &fallback->second;
    return nullptr;
}

uint32_t Reader::FormatOf(const CharState& chars) {
    CharFormat format;
    if (const FontEntry* font = FontOf(chars.font)) {
        format.fontName = font->name;
        format.charset = static_cast<int16_t>(std::clamp<int32_t>(font->charset, INT16_MIN, INT16_MAX));
    }
    if (chars.colour >= 0 && static_cast<std::size_t>(chars.colour) < colours_.size()) {
        const ColourEntry& colour = colours_[static_cast<std::size_t>(chars.colour)];
        if (colour.defined && !colour.automatic) format.colour = colour.rgb;
    }
    format.size = chars.size;
    format.bold = chars.bold;
    format.italic = chars.italic;
    format.underline = chars.underline;
    format.shadow = chars.shadow;
    format.emboss = chars.emboss;
    format.extraA = chars.strike;
    format.extraB = chars.caps;
    format.carried = carriedTexts_[chars.carried];
    switch (chars.offsetMode) {
    case OffsetMode::None: format.offset = 0.0f; break;
    case OffsetMode::Superscript: format.offset = kSuperscriptPercent; break;
    case OffsetMode::Subscript: format.offset = kSubscriptPercent; break;
    case OffsetMode::Exact: format.offset = chars.exactOffset; break;
    case OffsetMode::HalfPoints: {
        // \up and \dn are absolute heights; the box holds them as a share of the font size.
        const double percent = static_cast<double>(chars.offsetHalfPoints) / 2.0 / chars.size * 100.0;
        format.offset = static_cast<float>(std::clamp(percent, -100.0, 100.0));
        break;
    }
    }
    return doc_.formats().Intern(format);
}

uint32_t Reader::CurrentFormat() {
    Group& top = Top();
    if (top.formatGeneration != generation_) {
        top.format = FormatOf(top.chars);
        top.formatGeneration = generation_;
    }
    return top.format;
}

const CodePage* Reader::CurrentCodePage() {
    if (!codePageDirty_) return codePage_;
    codePageDirty_ = false;
    const FontEntry* font = nullptr;
    if (!groups_.empty() && Top().destination == Destination::FontTable) {
        if (fontPending_) font = &font_;  // a font's name is written in its own character set
    } else if (!groups_.empty()) {
        font = FontOf(Top().chars.font);
    }
    std::optional<int> number;
    if (font && font->codePage) number = font->codePage;
    if (!number && font && font->charsetGiven) number = CodePageOfCharset(font->charset);
    if (!number) number = ansiCodePage_;
    if (!number) number = documentCodePage_;
    codePage_ = CodePage::Get(*number);
    // A declared code page that iconv does not know reads as the Western one.
    if (!codePage_) codePage_ = CodePage::Get(kCodePageWestern);
    return codePage_;
}

Document ReadPlainText(std::string_view input) {
    Document doc;
    // U+0000 is no character of any text, in plain text as in RTF.
    std::string withoutNul;
    if (input.find('\0') != std::string_view::npos) {
        withoutNul.reserve(input.size());
        for (char c : input)
            if (c != '\0') withoutNul += c;
        input = withoutNul;
    }
    const std::string_view text = input;
    if (platform::IsValidUtf8(text)) {
        doc.Append(text, CharFormat{});
        return doc;
    }
    // Not UTF-8: bytes of the Western code page.
    const CodePage* western = CodePage::Get(kCodePageWestern);
    std::string converted;
    converted.reserve(text.size() * 2);
    for (char c : text) {
        const auto byte = static_cast<uint8_t>(c);
        platform::AppendUtf8(converted, western ? western->Decode(&byte, 1) : (byte < 0x80 ? byte : platform::kReplacementCharacter));
    }
    doc.Append(converted, CharFormat{});
    return doc;
}

std::size_t RtfStart(std::string_view text) {
    std::size_t i = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    return text.substr(i).starts_with("{\\rtf") ? i : std::string_view::npos;
}

}  // namespace

bool LooksLikeRtf(std::string_view text) { return RtfStart(text) != std::string_view::npos; }

Document ReadRtf(std::string_view rtf, RtfViewState& view) {
    const std::size_t start = RtfStart(rtf);
    if (start == std::string_view::npos) return ReadPlainText(rtf);
    return Reader(rtf.substr(start), view).Run();
}

Document ReadRtf(std::string_view rtf) {
    RtfViewState ignored;
    return ReadRtf(rtf, ignored);
}

}  // namespace rtfbox
