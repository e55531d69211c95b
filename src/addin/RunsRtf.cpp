// Conversion between runs and RTF through the RTF box's document model.
#include "addin/RunsRtf.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "automation/Utf8.h"
#include "rtfbox/RtfReader.h"
#include "rtfbox/RtfWriter.h"

namespace addin {

using powerpoint::Capitals;
using powerpoint::RunFormat;
using powerpoint::Strike;
using powerpoint::TextColour;
using powerpoint::TextRun;

namespace {

// The carried text: a mark, then "name=value;" for each property that differs from its
// default, in a fixed order so that equal properties give equal text; values percent-encoded,
// so the text is printable ASCII without ';' or '=' inside a value. The mark tells text that
// carries nothing unseen from text that carries nothing at all (typed into an empty box).
constexpr std::string_view kMark = "runs=1;";
// CarriedOf writes these names and UnseenOfCarried reads them. A new unseen property needs a name
// here, a line in both functions and one in WithUnseenOf; if CarriedOf leaves it out, SameUnseen
// does not notice it either.
constexpr std::string_view kLanguage = "lang";
constexpr std::string_view kLinkAddress = "link";
constexpr std::string_view kLinkInternal = "internal";
constexpr std::string_view kLinkAction = "action";
constexpr std::string_view kLinkTip = "tip";
constexpr std::string_view kHoverAddress = "hover";
constexpr std::string_view kHoverInternal = "hoverinternal";
constexpr std::string_view kHoverAction = "hoveraction";
constexpr std::string_view kHoverTip = "hovertip";
constexpr std::string_view kHighlight = "highlight";
constexpr std::string_view kSmallCapitals = "smallcaps";
constexpr std::string_view kDoubleStrike = "doublestrike";
constexpr std::string_view kSpacing = "spacing";
constexpr std::string_view kKerning = "kerning";
constexpr std::string_view kField = "field";

// '%', ';' and '=' must stay out of this set, since the carried text uses them as its own syntax.
bool Unreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
           c == '~' || c == ':' || c == '/' || c == '?' || c == '#' || c == '@' || c == '!' || c == '+' || c == ',';
}

// Works byte by byte, so a space becomes "%20" and "é" in UTF-8 becomes "%C3%A9". The bytes are
// taken as unsigned because a negative char would give a wrong index into kHex.
std::string Encoded(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        if (Unreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

// Accepts lower case as well, although Encoded writes upper case; -1 means the character is not a
// hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reverses Encoded. A '%' without two hex digits after it is kept as it stands, so damaged text is
// still read to its end: "5%" stays "5%", while "5%25" gives "5%".
std::string Decoded(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '%' && i + 2 < value.size() && HexDigit(value[i + 1]) >= 0 && HexDigit(value[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(value[i + 1]) * 16 + HexDigit(value[i + 2]));
            i += 2;
        } else {
            out += value[i];
        }
    }
    return out;
}

void Put(std::string& out, std::string_view name, std::string_view value) {
    out += name;
    out += '=';
    out += Encoded(value);
    out += ';';
}

// A run marked "en-US" with a spacing of 20 gives "runs=1;lang=en-US;spacing=20;". The result is
// never empty, as the mark is always there, and RunFormatOf relies on that.
std::string CarriedOf(const RunFormat& f) {
    std::string out(kMark);
    if (!f.language.empty()) Put(out, kLanguage, f.language);
    if (!f.link.Empty()) {
        // The address is written even when it is empty, as a link may consist of an action alone.
        Put(out, kLinkAddress, f.link.address);
        if (!f.link.external) Put(out, kLinkInternal, "1");
        if (!f.link.action.empty()) Put(out, kLinkAction, f.link.action);
        if (!f.link.tip.empty()) Put(out, kLinkTip, f.link.tip);
    }
    if (!f.hover.Empty()) {
        Put(out, kHoverAddress, f.hover.address);
        if (!f.hover.external) Put(out, kHoverInternal, "1");
        if (!f.hover.action.empty()) Put(out, kHoverAction, f.hover.action);
        if (!f.hover.tip.empty()) Put(out, kHoverTip, f.hover.tip);
    }
    if (f.highlighted) Put(out, kHighlight, std::to_string(f.highlight));
    // Only small capitals are carried, because the box shows all capitals itself. In the same way
    // a single strike is shown and only a double one needs carrying.
    if (f.capitals == Capitals::Small) Put(out, kSmallCapitals, "1");
    if (f.strike == Strike::Double) Put(out, kDoubleStrike, "1");
    if (f.spacing != 0) Put(out, kSpacing, std::to_string(f.spacing));
    if (f.kerning != 0) Put(out, kKerning, std::to_string(f.kerning));
    if (!f.field.empty()) Put(out, kField, f.field);
    return out;
}

// Gives 0 when the text does not start with a number or the number does not fit, because
// from_chars then leaves the value untouched.
template <class Number>
Number NumberOf(const std::string& text) {
    Number value{};
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The unseen properties a carried text states, on a format whose unseen properties are all
// unset; names it does not know are passed over.
RunFormat UnseenOfCarried(std::string_view carried) {
    RunFormat f;
    while (!carried.empty()) {
        const std::size_t end = carried.find(';');
        const std::string_view pair = carried.substr(0, end);
        // The last pair may lack its ';', in which case the rest of the text is taken and the loop
        // ends.
        carried.remove_prefix(end == std::string_view::npos ? carried.size() : end + 1);
        const std::size_t equals = pair.find('=');
        // A part without '=' is skipped. The mark "runs=1" does have one, but matches no name
        // below and so changes nothing.
        if (equals == std::string_view::npos) continue;
        const std::string_view name = pair.substr(0, equals);
        const std::string value = Decoded(pair.substr(equals + 1));
        if (name == kLanguage) f.language = value;
        else if (name == kLinkAddress) f.link.address = value;
        else if (name == kLinkInternal) f.link.external = value != "1";
        else if (name == kLinkAction) f.link.action = value;
        else if (name == kLinkTip) f.link.tip = value;
        else if (name == kHoverAddress) f.hover.address = value;
        else if (name == kHoverInternal) f.hover.external = value != "1";
        else if (name == kHoverAction) f.hover.action = value;
        else if (name == kHoverTip) f.hover.tip = value;
        else if (name == kHighlight) {
            f.highlighted = true;
            // Keeps the low 24 bits, so a larger number cannot put anything outside the colour.
            f.highlight = NumberOf<uint32_t>(value) & 0xFFFFFF;
        } else if (name == kSmallCapitals) f.capitals = Capitals::Small;
        else if (name == kDoubleStrike) f.strike = Strike::Double;
        else if (name == kSpacing) f.spacing = NumberOf<int>(value);
        else if (name == kKerning) f.kerning = NumberOf<int>(value);
        else if (name == kField) f.field = value;
    }
    return f;
}

// Only what the box can display goes in here, since SameShown compares these results. A double
// strike therefore looks like a single one, small capitals like none, and a scheme colour like the
// plain RGB colour of the same value.
rtfbox::CharFormat ShownOf(const RunFormat& f, const powerpoint::Presentation& presentation) {
    rtfbox::CharFormat c;
    c.bold = f.bold;
    c.italic = f.italic;
    c.underline = f.underline;
    c.shadow = f.shadow;
    c.emboss = f.emboss;
    c.extraA = f.strike != Strike::None;
    c.extraB = f.capitals == Capitals::All;
    c.size = f.size;
    c.offset = static_cast<float>(f.baselineOffset);
    c.fontName = f.fontName;
    c.charset = f.charset;
    c.colour = presentation.RgbOf(f.colour);
    return c;
}

rtfbox::CharFormat CharFormatOf(const RunFormat& f, const powerpoint::Presentation& presentation) {
    rtfbox::CharFormat c = ShownOf(f, presentation);
    c.carried = CarriedOf(f);
    return c;
}

// If several scheme entries share the value, the first one is taken, so RunFormatOf tries the
// model's own colour before coming here.
TextColour ColourOf(uint32_t rgb, const powerpoint::Presentation& presentation) {
    const auto& scheme = presentation.ColourScheme();
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        if (scheme[i] == rgb) return TextColour::FromScheme(static_cast<int>(i));
    }
    return TextColour::FromRgb(rgb);
}

// Starts from `model`, then overwrites everything the box shows. The box knows only one kind of
// strike and of capitals, so these come back as single and all, and WithUnseenOf restores the
// finer kinds at the end.
RunFormat RunFormatOf(const rtfbox::CharFormat& c, const powerpoint::Presentation& presentation, const RunFormat& model) {
    RunFormat f = model;
    f.bold = c.bold;
    f.italic = c.italic;
    f.underline = c.underline;
    f.shadow = c.shadow;
    f.emboss = c.emboss;
    f.strike = c.extraA ? Strike::Single : Strike::None;
    f.capitals = c.extraB ? Capitals::All : Capitals::None;
    f.size = c.size;
    // The box holds the offset as a float, so it is rounded to the nearest whole number and not
    // cut off.
    f.baselineOffset = static_cast<int>(std::lround(c.offset));
    f.fontName = c.fontName;
    f.charset = c.charset;
    // An unchanged colour keeps its scheme entry even when two entries share a value.
    if (presentation.RgbOf(model.colour) == c.colour) {
        f.colour = model.colour;
    } else {
        f.colour = ColourOf(c.colour, presentation);
    }
    // Empty carried text means the characters never had any, and the model fills in. Text with
    // just the mark means a run known to have no link, language and so on, which must not pick up
    // the model's.
    return WithUnseenOf(f, c.carried.empty() ? model : UnseenOfCarried(c.carried));
}

}  // namespace

RunFormat WithUnseenOf(const RunFormat& shown, const RunFormat& hidden) {
    RunFormat f = shown;
    f.language = hidden.language;
    f.link = hidden.link;
    f.hover = hidden.hover;
    f.highlighted = hidden.highlighted;
    f.highlight = hidden.highlight;
    f.spacing = hidden.spacing;
    f.kerning = hidden.kerning;
    f.field = hidden.field;
    // What the box shows wins. Small capitals return only where it shows no capitals, and a double
    // strike only where a strike is still shown, so removing the strike in the box removes the
    // double one too.
    if (f.capitals == Capitals::None && hidden.capitals == Capitals::Small) f.capitals = Capitals::Small;
    if (f.strike != Strike::None && hidden.strike == Strike::Double) f.strike = Strike::Double;
    return f;
}

bool SameShown(const RunFormat& a, const RunFormat& b, const powerpoint::Presentation& presentation) {
    return ShownOf(a, presentation) == ShownOf(b, presentation);
}

// Comparing the carried texts is enough because CarriedOf writes its properties in a fixed order.
bool SameUnseen(const RunFormat& a, const RunFormat& b) { return CarriedOf(a) == CarriedOf(b); }

std::string RtfOfRuns(const std::vector<TextRun>& runs, const powerpoint::Presentation& presentation) {
    rtfbox::Document document;
    for (const TextRun& run : runs) document.Append(run.text, CharFormatOf(run.format, presentation));
    if (!runs.empty()) {
        // Text typed at the end goes on in the last run's format, but never into a field.
        RunFormat end = runs.back().format;
        // With the field left in, text typed after a slide number, for example, would become part
        // of that field.
        end.field.clear();
        document.SetEndFormat(CharFormatOf(end, presentation));
    }
    return rtfbox::WriteRtf(document, {.exchangeMode = true});
}

// The runs are split where the document's format index changes. They have no origin, as they come
// from the box and not from the slide.
std::vector<BoxRun> BoxRunsOfRtf(const std::string& rtf, const powerpoint::Presentation& presentation, const RunFormat& model) {
    const rtfbox::Document document = rtfbox::ReadRtf(rtf);
    // Every paragraph end at the tail is dropped and the inner ones become '\v', so "A\rB\r\r"
    // gives "A\vB".
    std::size_t count = document.size();
    while (count > 0 && document.CodePoint(count - 1) == U'\r') --count;
    std::vector<BoxRun> runs;
    uint32_t currentFormat = UINT32_MAX;
    for (std::size_t i = 0; i < count; ++i) {
        const char32_t c = document.CodePoint(i) == U'\r' ? U'\v' : document.CodePoint(i);
        // The check for an empty list makes sure that the first character opens a run whatever its
        // format index is, so back() below is always valid.
        if (document.FormatIndex(i) != currentFormat || runs.empty()) {
            currentFormat = document.FormatIndex(i);
            const rtfbox::CharFormat& format = document.Format(i);
            runs.push_back({{{}, RunFormatOf(format, presentation, model), nullptr}, !format.carried.empty()});
        }
        runs.back().run.text += automation::ToUtf8(c);
    }
    return runs;
}

std::vector<TextRun> RunsOfRtf(const std::string& rtf, const powerpoint::Presentation& presentation, const RunFormat& model) {
    std::vector<TextRun> runs;
    for (BoxRun& run : BoxRunsOfRtf(rtf, presentation, model)) runs.push_back(std::move(run.run));
    return runs;
}

}  // namespace addin
