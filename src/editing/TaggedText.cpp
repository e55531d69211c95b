// Conversion between a box's content and the tagged text form.
#include "editing/TaggedText.h"

#include <vector>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "automation/Utf8.h"
#include "platform/Platform.h"
#include "rtfbox/RtfBox.h"

namespace editing {
namespace {

// Turns a box's content into one string of fields joined by "#" and back again. Reading takes
// name, size and flags from the format at the current selection, walks the characters for their
// character sets and borrows the selection to fetch the plain text. Writing clears the box first,
// applies name, size and flags as their closing separators are found, then types the text
// character by character, so a failure part way leaves what was already applied.
constexpr char32_t kSeparator = U'#';

const char* FlagText(bool on) { return on ? "1" : "0"; }

// "0" is false, any other digit true; anything else has no truth value.
bool FlagOf(const std::u32string& text, std::size_t index) {
    // A flag field that is too short fails here as well: in "#1#" the second flag's position holds
    // the separator, which is not a digit.
    if (index >= text.size() || text[index] < U'0' || text[index] > U'9') throw automation::Error(automation::error::TypeMismatch);
    return text[index] != U'0';
}

// Position of the first separator at or after `from`, or npos.
std::size_t NextSeparator(const std::u32string& text, std::size_t from) {
    const std::size_t at = text.find(kSeparator, from);
    return at;
}

std::string Slice(const std::u32string& text, std::size_t from, std::size_t to) {
    return automation::ToUtf8(std::u32string_view(text).substr(from, to - from));
}

// The values field split at every ","; an empty field holds no value and an empty item after a
// final "," adds none.
std::vector<int16_t> ValuesOf(const std::string& field) {
    // "0,0" and "0,0," both give two values, while "0,,0" gives three, because an empty item
    // between commas still takes a place.
    std::vector<int16_t> values;
    if (field.empty()) return values;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = field.find(',', start);
        const std::string item = field.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (comma == std::string::npos) {
            if (!item.empty()) values.push_back(automation::RoundToInt16(automation::LeadingNumber(item)));
            return values;
        }
        values.push_back(automation::RoundToInt16(automation::LeadingNumber(item)));
        start = comma + 1;
    }
}

}  // namespace

std::string ReadTaggedText(rtfbox::Editor& editor, bool isTarget) {
    if (isTarget && editor.Characters().Count() < 2) return {};
    rtfbox::Format format = editor.SelFormat();
    std::string tagged = format.Font().Name() + "#" +
                         automation::SingleText(format.Size(), platform::Current().screen().DecimalSeparator()) + "#" +
                         FlagText(format.Bold()) + FlagText(format.Italic()) + "#";
    const int32_t count = editor.Characters().Count();
    // The count includes the box's end mark, so "Hi" counts 3 and the loop writes two numbers.
    for (int32_t i = 1; i < count; ++i) {
        tagged += automation::NumberText(static_cast<int64_t>(editor.Characters().Item(i).Format().Font().Charset())) + ",";
    }
    if (tagged.back() == ',') tagged.pop_back();
    tagged += "#";
    rtfbox::Selection selection = editor.Selection();
    // SelectAll below replaces the selection, so both ends are kept here and put back once the
    // text is read.
    const int32_t start = selection.Start(), end = selection.End();
    selection.SelectAll();
    tagged += selection.Text();
    selection.SetStart(start);
    selection.SetEnd(end);
    return tagged;
}

void WriteTaggedText(rtfbox::Editor& editor, std::string_view taggedUtf8) {
    editor.Clear();
    const std::u32string tagged = automation::ToUtf32(taggedUtf8);
    constexpr auto npos = std::u32string::npos;
    rtfbox::Format format = editor.SelFormat();
    // Fields are found from the left, so the text may itself hold "#"; the font name may not.
    const std::size_t p1 = NextSeparator(tagged, 0);
    std::size_t p = p1;
    if (p1 != npos) format.Font().SetName(Slice(tagged, 0, p1));
    const std::size_t p2 = p1 == npos ? npos : NextSeparator(tagged, p1 + 1);
    if (p2 != npos) {
        format.SetSize(static_cast<float>(automation::LeadingNumber(Slice(tagged, p1 + 1, p2))));
        p = p2;
    }
    // p is the last separator found, and the next field starts at p + 1. In "Arial#18#10#0,0#Hi"
    // the four separators stand at 5, 8, 11 and 15.
    const std::size_t p3 = p == npos ? npos : NextSeparator(tagged, p + 1);
    if (p3 != npos) {
        format.SetBold(FlagOf(tagged, p + 1));
        format.SetItalic(FlagOf(tagged, p + 2));
        p = p3;
    }
    const std::size_t p4 = p == npos ? npos : NextSeparator(tagged, p + 1);
    std::vector<int16_t> values;
    // Without a fourth separator the whole input counts as text with no values, so it fails at its
    // first character; an empty input just leaves the box cleared.
    std::u32string text = tagged;
    if (p4 != npos) {
        values = ValuesOf(Slice(tagged, p + 1, p4));
        text = tagged.substr(p4 + 1);
    }
    rtfbox::Selection selection = editor.Selection();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i >= values.size()) throw automation::Error(automation::error::SubscriptOutOfRange);
        // The character set goes in before the character is typed, so that the character takes it.
        format.Font().SetCharset(values[i]);
        selection.TypeText(automation::ToUtf8(text[i]));
    }
}

}  // namespace editing
