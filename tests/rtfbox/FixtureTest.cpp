// Real-world RTF written by other programs (tests/data/rtf/, made by scripts/rtf-fixtures):
// the reader finds the same text as LibreOffice's own text export of each file and the
// attributes the source document gave its words. Fuzz findings under fuzz/ read without harm.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "automation/Utf8.h"
#include "rtfbox/RtfReader.h"
#include "rtfbox/RtfWriter.h"

namespace rtfbox {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    // Binary mode keeps the bytes unchanged, including line ends. A file that cannot be opened
    // reads as an empty string.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

std::vector<fs::path> FilesWithExtension(const fs::path& directory, const std::string& extension) {
    std::vector<fs::path> files;
    // A missing directory gives an empty list, where directory_iterator would throw. The search
    // does not enter subdirectories, so files in fuzz/ stay out of the first suite.
    if (!fs::exists(directory)) return files;
    for (const auto& entry : fs::directory_iterator(directory)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps the order of the tests the same from run to
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

// Recognises one bullet character, or digits followed by "." or ")", plus the blanks after it. For
// "12) abc" the length is 4, while "2024" is no label. A line "3.5" does count as one and loses
// "3.", but both texts are treated alike. The length is set only when the result is true.
bool IsListLabel(const std::u32string& line, std::size_t& length) {
    static const std::u32string kBullets = U"\u2022\u25e6\u25aa\u2023\u2013\u2014-*\uf0b7";
    std::size_t i = 0;
    if (!line.empty() && kBullets.find(line[0]) != std::u32string::npos) {
        i = 1;
    } else {
        while (i < line.size() && line[i] >= U'0' && line[i] <= U'9') ++i;
        if (i == 0 || i >= line.size() || (line[i] != U'.' && line[i] != U')')) return false;
        ++i;
    }
    while (i < line.size() && line[i] == U' ') ++i;
    length = i;
    return true;
}

// Text compared the way the two programs can agree on it. LibreOffice writes each table cell
// as a paragraph where the box separates cells with a tab; it shows list labels, which the box
// keeps as paragraph formatting, not text; and its spacing of blanks differs in places.
std::u32string Comparable(std::u32string text) {
    // A byte order mark at the start of an exported text is not part of its content.
    if (!text.empty() && text[0] == 0xFEFF) text.erase(0, 1);
    std::u32string joined;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // The "\r" of a "\r\n" pair is skipped, so the pair counts as one line end and not two.
        if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') continue;
        if (c == U'\r' || c == U'\v' || c == U'\t') c = U'\n';
        // The typographic spaces of various widths become ordinary blanks, so that the folding
        // below catches them too.
        if (c >= 0x2000 && c <= 0x200A) c = U' ';
        joined += c;
    }
    std::u32string result;
    std::size_t start = 0;
    // The test is <= so that the text after the last line end is handled as well, even when it is
    // empty. There end is the size, and start = end + 1 then finishes the loop.
    while (start <= joined.size()) {
        std::size_t end = joined.find(U'\n', start);
        if (end == std::u32string::npos) end = joined.size();
        std::u32string line;
        for (std::size_t i = start; i < end; ++i) {
            // Blanks at the start of a line and repeated blanks are dropped, so "  a   b " becomes
            // "a b" once the trailing one is removed below.
            if (joined[i] == U' ' && (line.empty() || line.back() == U' ')) continue;
            line += joined[i];
        }
        while (!line.empty() && line.back() == U' ') line.pop_back();
        // Labels are looked for after the leading blanks are gone, since IsListLabel examines the
        // first character.
        if (std::size_t label = 0; IsListLabel(line, label)) line.erase(0, label);
        result += line;
        result += U'\n';
        start = end + 1;
    }
    while (!result.empty() && result.back() == U'\n') result.pop_back();
    return result;
}

class RealWorldFixture : public ::testing::TestWithParam<fs::path> {};

TEST_P(RealWorldFixture, SameTextAsLibreOfficeExport) {
    const fs::path rtf = GetParam();
    // replace_extension changes the path it is called on, so it works on a copy and rtf stays
    // usable.
    const fs::path reference = fs::path(rtf).replace_extension(".txt");
    // A fixture must have its text export; the attribute list of the next test is optional.
    ASSERT_TRUE(fs::exists(reference)) << reference;
    const Document doc = ReadRtf(ReadBytes(rtf));
    // Both sides are turned back into UTF-8 so that a failure prints readable text.
    EXPECT_EQ(automation::ToUtf8(Comparable(automation::ToUtf32(doc.Text()))),
              automation::ToUtf8(Comparable(automation::ToUtf32(ReadBytes(reference)))));
}

// Whether a format has the attribute an expectation names; `seen` says what it has instead.
bool HasAttribute(const CharFormat& f, const std::string& key, const std::string& value, std::string& seen) {
    // On/off attributes are written as 1 or 0 in the expectations; another word matches neither
    // state.
    const auto flag = [&](bool on) {
        seen = on ? "1" : "0";
        return seen == value;
    };
    if (key == "bold") return flag(f.bold);
    if (key == "italic") return flag(f.italic);
    if (key == "underline") return flag(f.underline);
    // Strikethrough is held in extraA and capitals in extraB.
    if (key == "strike") return flag(f.extraA);
    if (key == "caps") return flag(f.extraB);
    if (key == "shadow") return flag(f.shadow);
    if (key == "emboss") return flag(f.emboss);
    if (key == "size") {
        seen = std::to_string(f.size);
        return f.size == std::stof(value);
    }
    if (key == "font") {
        seen = f.fontName;
        return f.fontName == value;
    }
    if (key == "colour") {
        seen = std::to_string(f.colour);
        // stoul reads decimal here, so colours must be listed as decimal numbers.
        return f.colour == std::stoul(value);
    }
    if (key == "offset") {
        seen = std::to_string(f.offset);
        // Only the direction is compared: "+" for raised, "-" for lowered, and anything else asks
        // for no offset at all.
        return value == "+" ? f.offset > 0.0f : value == "-" ? f.offset < 0.0f : f.offset == 0.0f;
    }
    // An unknown key counts as a mismatch, so a misspelt expectation fails and is not passed over.
    seen = "an unknown attribute";
    return false;
}

TEST_P(RealWorldFixture, AttributesOfTheSource) {
    const fs::path rtf = GetParam();
    const fs::path expectations = fs::path(rtf).replace_extension(".expect");
    if (!fs::exists(expectations)) GTEST_SKIP() << "no attributes listed";
    const Document doc = ReadRtf(ReadBytes(rtf));
    const std::u32string text = automation::ToUtf32(doc.Text());
    std::istringstream lines(ReadBytes(expectations));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        std::vector<std::string> fields;
        std::istringstream split(line);
        // A line holds the text to look for and then key=value fields, separated by tabs.
        for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
        SCOPED_TRACE(line);
        const std::u32string find = automation::ToUtf32(fields[0]);
        // Only the first occurrence is checked, so the listed text should be long enough to be
        // unique. The search runs on UTF-32 because Format counts characters, not bytes.
        const std::size_t at = text.find(find);
        ASSERT_NE(at, std::u32string::npos) << "text not found";
        for (std::size_t k = 1; k < fields.size(); ++k) {
            const auto equals = fields[k].find('=');
            // Without "=" the position is npos and npos + 1 wraps to 0, so key and value both
            // become the whole field, which no on/off attribute matches.
            const std::string key = fields[k].substr(0, equals), value = fields[k].substr(equals + 1);
            for (std::size_t i = at; i < at + find.size(); ++i) {
                std::string seen;
                if (!HasAttribute(doc.Format(i), key, value, seen)) {
                    ADD_FAILURE() << key << " is " << seen << " at character " << i - at;
                    // One failure per attribute is enough; the remaining fields and lines are
                    // still checked.
                    break;
                }
            }
        }
    }
}

TEST_P(RealWorldFixture, RoundTripsThroughOurDialect) {
    const Document doc = ReadRtf(ReadBytes(GetParam()));
    // The document is compared with what its own written RTF reads back as, so a loss in either
    // the writer or the reader shows.
    EXPECT_TRUE(ReadRtf(WriteRtf(doc)).SameContent(doc));
}

std::string FixtureName(const ::testing::TestParamInfo<fs::path>& info) {
    std::string name = info.param.stem().string();
    // GoogleTest allows only letters, digits and underscores in these names, so "a-b" becomes
    // "a_b", and two files must not end up with the same name. The cast is needed because isalnum
    // is undefined for negative char values.
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Programs, RealWorldFixture,
                         ::testing::ValuesIn(FilesWithExtension(PELORIN_RTF_FIXTURES, ".rtf")), FixtureName);

// Inputs the fuzzers found harmful once: each must read, and read back from our own RTF.
class FuzzFinding : public ::testing::TestWithParam<fs::path> {};

TEST_P(FuzzFinding, ReadsAndRoundTrips) {
    // An exception while reading fails the test, so getting past this line is already part of the
    // check.
    const Document doc = ReadRtf(ReadBytes(GetParam()));
    EXPECT_TRUE(ReadRtf(WriteRtf(doc)).SameContent(doc));
}

INSTANTIATE_TEST_SUITE_P(Regressions, FuzzFinding,
                         ::testing::ValuesIn(FilesWithExtension(fs::path(PELORIN_RTF_FIXTURES) / "fuzz", ".rtf")),
                         FixtureName);
// The fuzz directory may be missing or empty, and GoogleTest would otherwise report a suite
// without parameters as a failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FuzzFinding);

}  // namespace
}  // namespace rtfbox
