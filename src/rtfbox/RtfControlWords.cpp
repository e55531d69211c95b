// The table of control words the reader knows.
#include "rtfbox/RtfControlWords.h"

#include <unordered_map>
#include <vector>

namespace rtfbox {
namespace {

using Table = std::unordered_map<std::string_view, RtfWordInfo>;

// The table's keys are views, not copies, so the names must live as long as the program, as these
// literals do.
void AddSkipped(Table& table) {
    // Destinations whose content is never text of the document, also when a writer leaves out
    // the \* mark. Header and footer text, footnotes and comments are not part of the box's text.
    static constexpr std::string_view kSkipped[] = {
        "stylesheet", "info", "pict", "object", "objdata", "shppict", "nonshppict", "shp", "shpinst",
        "shprslt", "shptxt", "do", "listtable", "listoverridetable", "themedata", "colorschememapping",
        "datastore", "latentstyles", "rsidtbl", "generator", "xmlnstbl", "mmathPr", "revtbl", "filetbl",
        "template", "fldinst", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
        "footerf", "footnote", "annotation", "atnid", "atnauthor", "atndate", "atnref", "atrfstart",
        "atrfend", "bkmkstart", "bkmkend", "xe", "tc", "txe", "rxe", "pn", "pntxta", "pntxtb", "pntext",
        "listtext", "nonesttables", "nesttableprops", "pgdsctbl", "ftnsep", "ftnsepc", "aftnsep",
        "aftnsepc", "ftncn", "aftncn", "userprops", "docvar", "background", "falt", "panose", "fname",
        "result", "sp", "sn", "sv", "pgptbl", "protusertbl", "passwordhash", "wgrffmtfilter", "fchars",
        "lchars", "blipuid", "oldcprops", "oldpprops", "oldsprops", "oldtprops", "ffdeftext", "ffformat",
        "ffhelptext", "ffl", "ffname", "ffstattext", "formfield", "datafield", "mhtmltag", "htmltag",
        "svb", "picprop", "keycode", "private"};
    for (auto name : kSkipped) table.emplace(name, RtfWordInfo{RtfWord::SkippedDestination});
}

void AddCharacters(Table& table) {
    static constexpr std::pair<std::string_view, char32_t> kCharacters[] = {
        {"emdash", 0x2014}, {"endash", 0x2013}, {"emspace", 0x2003}, {"enspace", 0x2002},
        {"qmspace", 0x2005}, {"lquote", 0x2018}, {"rquote", 0x2019}, {"ldblquote", 0x201C},
        {"rdblquote", 0x201D}, {"bullet", 0x2022}, {"zwj", 0x200D}, {"zwnj", 0x200C},
        {"zwbo", 0x200B}, {"zwnbo", 0xFEFF}, {"ltrmark", 0x200E}, {"rtlmark", 0x200F}};
    // The code point travels in the entry itself, so a new character word needs only a row in the
    // list above.
    for (auto [name, cp] : kCharacters) table.emplace(name, RtfWordInfo{RtfWord::Character, cp});
}

Table BuildTable() {
    Table t;
    AddSkipped(t);
    AddCharacters(t);
    const std::pair<std::string_view, RtfWord> words[] = {
        {"rtf", RtfWord::Rtf}, {"ansi", RtfWord::Ansi}, {"mac", RtfWord::Mac}, {"pc", RtfWord::Pc},
        {"pca", RtfWord::Pca}, {"ansicpg", RtfWord::AnsiCodePage}, {"deff", RtfWord::DefaultFont},
        {"viewscale", RtfWord::ViewScale},
        {"fonttbl", RtfWord::FontTable}, {"colortbl", RtfWord::ColourTable},
        {"fldrslt", RtfWord::FieldResult}, {"upr", RtfWord::UnicodeAlternatives}, {"ud", RtfWord::UnicodeBranch},
        {kExactOffsetWord, RtfWord::ExactOffset}, {kExactSizeWord, RtfWord::ExactSize},
        {kCarriedWord, RtfWord::Carried},
        {"f", RtfWord::Font}, {"fcharset", RtfWord::FontCharset}, {"cpg", RtfWord::FontCodePage},
        {"red", RtfWord::Red}, {"green", RtfWord::Green}, {"blue", RtfWord::Blue},
        {"plain", RtfWord::Plain}, {"b", RtfWord::Bold}, {"i", RtfWord::Italic},
        {"ul", RtfWord::Underline}, {"uld", RtfWord::Underline}, {"uldb", RtfWord::Underline},
        {"ulw", RtfWord::Underline}, {"ulwave", RtfWord::Underline}, {"uldash", RtfWord::Underline},
        {"uldashd", RtfWord::Underline}, {"uldashdd", RtfWord::Underline}, {"ulth", RtfWord::Underline},
        {"ulthd", RtfWord::Underline}, {"ulthdash", RtfWord::Underline}, {"ulthdashd", RtfWord::Underline},
        {"ulthdashdd", RtfWord::Underline}, {"ulhwave", RtfWord::Underline}, {"ululdbwave", RtfWord::Underline},
        {"ulldash", RtfWord::Underline}, {"ulthldash", RtfWord::Underline},
        {"ulnone", RtfWord::UnderlineNone},
        {"shad", RtfWord::Shadow}, {"embo", RtfWord::Emboss}, {"impr", RtfWord::Engrave},
        {"strike", RtfWord::Strike}, {"striked", RtfWord::DoubleStrike}, {"caps", RtfWord::Caps},
        {"fs", RtfWord::FontSize}, {"cf", RtfWord::Colour}, {"super", RtfWord::Superscript},
        {"sub", RtfWord::Subscript}, {"nosupersub", RtfWord::NoSuperSub}, {"up", RtfWord::Up},
        {"dn", RtfWord::Down},
        {"par", RtfWord::Paragraph}, {"line", RtfWord::Line}, {"tab", RtfWord::Tab},
        {"cell", RtfWord::Cell}, {"nestcell", RtfWord::Cell}, {"row", RtfWord::Row},
        {"nestrow", RtfWord::Row}, {"sect", RtfWord::Section}, {"page", RtfWord::Page},
        {"uc", RtfWord::UnicodeSkip}, {"u", RtfWord::Unicode}, {"bin", RtfWord::Binary},
        {"chftn", RtfWord::FootnoteMark},
    };
    // insert_or_assign lets this list win over the two filled in before it: a name that also
    // stands among the skipped destinations would get its meaning from here. Within the list, the
    // later row wins.
    for (auto [name, word] : words) t.insert_or_assign(name, RtfWordInfo{word});
    return t;
}

// Control words are looked up once per word of the input, so the table is an open-addressing
// hash of the names (FNV-1a) rather than a node-based map.
class WordIndex {
public:
    // The slot count starts at 64 and doubles until there are at least four slots for each name:
    // 200 names need 800, so it goes 64, 128, 256, 512, 1024. Staying a power of two is what lets
    // size - 1 serve as the mask. The size must be final before the first name goes in, because a
    // name's slot depends on it.
    explicit WordIndex(const Table& table) {
        while (slots_.size() < table.size() * 4) slots_.resize(slots_.empty() ? 64 : slots_.size() * 2);
        for (const auto& [name, info] : table) {
            // A taken slot sends the name on to the next free one, wrapping at the end: with 1024
            // slots, 1023 is followed by 0.
            std::size_t i = Hash(name) & (slots_.size() - 1);
            while (!slots_[i].name.empty()) i = (i + 1) & (slots_.size() - 1);
            // An empty name marks a free slot, so a table entry must not have an empty name; its
            // slot would still count as free.
            slots_[i] = {name, info};
        }
    }

    // Follows the same probe path as the constructor and stops at the first free slot, where the
    // name would have been placed. This holds because names are not removed after construction;
    // clearing a slot would cut off names stored beyond it. With at least three quarters of the
    // slots free, the loop ends for unknown words too, which give a default RtfWordInfo. The
    // comparison is exact, so case matters: "par" is found, "PAR" is not.
    RtfWordInfo Find(std::string_view name) const {
        if (name.empty()) return {};
        for (std::size_t i = Hash(name) & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i].name.empty()) return {};
            if (slots_[i].name == name) return slots_[i].info;
        }
    }

private:
    struct Slot {
        std::string_view name;
        RtfWordInfo info;
    };
    // The cast to unsigned char keeps bytes from 0x80 up from being sign-extended, so the hash
    // does not depend on whether char is signed.
    static std::size_t Hash(std::string_view name) {
        uint64_t hash = 0xcbf29ce484222325ull;
        for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
        // The mask keeps only low bits, so the higher ones are folded down to take part in
        // choosing the slot.
        return static_cast<std::size_t>(hash ^ (hash >> 29));
    }
    std::vector<Slot> slots_;
};

}  // namespace

// The index is built on the first call, and the language makes that initialisation safe when
// threads race for it; later calls only read. The temporary table is gone once the index is built,
// which works because the slots' names view the literals and not memory owned by the table.
RtfWordInfo LookUpRtfWord(std::string_view name) {
    static const WordIndex index(BuildTable());
    return index.Find(name);
}

}  // namespace rtfbox
