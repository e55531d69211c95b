// The zip layer: entries read back as written, damaged or mis-declared entries refused with the
// part's name, and a written archive that holds the copied and the new entries in their order.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TestDecks.h"
#include "powerpoint/pptx/PackageError.h"
#include "powerpoint/pptx/ZipArchive.h"

namespace {

using powerpoint::pptx::PackageError;
using powerpoint::pptx::ZipEntry;
using powerpoint::pptx::ZipReader;
using powerpoint::pptx::ZipWriter;

// The offset of `name` in the first local header that holds it (the local header's copy of
// the name comes before the directory's).
std::size_t LocalName(const std::string& bytes, const std::string& name) {
    // A plain byte search: it yields the first occurrence after the first local header signature,
    // so the name asked for must not appear earlier, say inside a longer entry name.
    return bytes.find(name, bytes.find("PK\x03\x04"));
}

// Turns the outcome into text: the error's message, "read" when the entry inflates, "absent" when
// no entry has the name. Neither of those two words contains "the part /", so a missing refusal
// fails the caller's search and prints which of them happened.
std::string ErrorOfReading(const ZipReader& reader, const std::string& name) {
    for (const ZipEntry& entry : reader.Entries()) {
        if (entry.name != name) continue;
        try {
            reader.Read(entry);
        } catch (const PackageError& e) {
            return e.what();
        }
        return "read";
    }
    return "absent";
}

// Lowest byte first, as zip headers store numbers: 0x0102 becomes 02 01 00 00. It overwrites in
// place, so all four bytes from `at` must exist.
void PutLittleEndian32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

TEST(ZipReading, GivesEveryEntryAsWritten) {
    const pptxtest::Parts parts = pptxtest::TalkDeck(7);
    ZipReader reader(pptxtest::Zip(parts));
    // The loop below visits only what the reader lists, so an entry lost from the archive would
    // show up here alone.
    ASSERT_EQ(reader.Entries().size(), parts.size());
    for (const ZipEntry& entry : reader.Entries()) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(reader.Read(entry), parts.at(entry.name));
        EXPECT_EQ(reader.Read(entry), parts.at(entry.name)) << "a second read inflates it again";
    }
}

TEST(ZipReading, RefusesDamagedDataWithThePartsName) {
    const std::string name = "ppt/slides/slide3.xml";
    std::string bytes = pptxtest::Zip(pptxtest::TalkDeck(7));
    // Counted from the end of the name, which leaves the local header's fixed fields and name
    // intact. The reader is constructed outside the try in ErrorOfReading, so the archive must
    // still open and the damage surface in Read.
    const std::size_t middle = LocalName(bytes, name) + name.size() + 40;
    // Inverting every bit changes each byte whatever its value was.
    for (std::size_t i = middle; i < middle + 16 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(~bytes[i]);
    const std::string error = ErrorOfReading(ZipReader(bytes), name);
    EXPECT_NE(error.find("the part /" + name + " "), std::string::npos) << error;
}

TEST(ZipReading, RefusesAnEntryWhoseSizeOrChecksumIsNotItsOwn) {
    // The entry's CRC and inflated size, changed alike in its local header and in its record
    // in the central directory (so that the archive is consistent and opens).
    const std::string name = "ppt/slides/slide2.xml";
    const std::string original = pptxtest::Zip(pptxtest::TalkDeck(3));
    // A local header has 30 fixed bytes before the name, so this is where its signature starts.
    const std::size_t local = LocalName(original, name) - 30;
    // The central directory follows all entry data, so the last occurrence of the name lies in its
    // record; the signature nearest before it starts that record.
    const std::size_t central = original.rfind("PK\x01\x02", original.rfind(name));
    struct Case {
        const char* what;
        // Offsets from each header's signature. The central record carries two more bytes ahead of
        // these fields, hence 24 for 22 and 16 for 14.
        std::size_t localField, centralField;
        // Added modulo 2^32, so 0xffffffff takes one away: a declared 1000 becomes 999.
        std::uint32_t added;
        const char* expected;
    };
    for (const Case& c : {Case{"a size one byte short", 22, 24, 0xffffffffu, "does not inflate to the size the package declares"},
                          Case{"a size one byte long", 22, 24, 1, "does not inflate to the size the package declares"},
                          Case{"another checksum", 14, 16, 0x5a5a, "is damaged (CRC error)"}}) {
        SCOPED_TRACE(c.what);
        std::string bytes = original;
        for (const std::size_t field : {local + c.localField, central + c.centralField}) {
            std::uint32_t declared = 0;
            // Assembled from the highest byte down. The unsigned cast matters where char is
            // signed: 0x80 would otherwise be extended to 0xffffff80 and overwrite the higher
            // bytes.
            for (int i = 3; i >= 0; --i) declared = (declared << 8) | static_cast<unsigned char>(bytes[field + i]);
            PutLittleEndian32(bytes, field, declared + c.added);
        }
        const std::string error = ErrorOfReading(ZipReader(bytes), name);
        EXPECT_NE(error.find("the part /" + name + " " + c.expected), std::string::npos) << error;
    }
}

TEST(ZipWriting, HoldsCopiedAndNewEntriesInTheirOrder) {
    const pptxtest::Parts parts = pptxtest::TalkDeck(3);
    ZipReader source(pptxtest::Zip(parts));
    std::vector<std::pair<std::string, std::string>> expected;
    ZipWriter writer;
    for (const ZipEntry& entry : source.Entries()) {
        writer.CopyEntry(source, entry);
        expected.emplace_back(entry.name, parts.at(entry.name));
        // The copied entry is already counted, so the names run 1, 3, 5 and stay unique.
        const std::string name = "added/" + std::to_string(expected.size()) + ".xml";
        // Grown to at least 6000 bytes with changing numbers: 0 at length 0, 79190 at length 10,
        // 90053 at length 24.
        std::string content;
        while (content.size() < 6000) content += "<p n=\"" + std::to_string(content.size() * 7919 % 100003) + "\"/>";
        writer.AddEntry(name, content);
        expected.emplace_back(name, content);
    }
    writer.AddEntry("added/empty.xml", "");
    expected.emplace_back("added/empty.xml", "");
    const std::string bytes = writer.Finish();
    ZipReader written(bytes);
    ASSERT_EQ(written.Entries().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(written.Entries()[i].name, expected[i].first);
        EXPECT_EQ(written.Read(written.Entries()[i]), expected[i].second);
    }
    // Index 1 is the first added entry, right after the first copied one. Stored without
    // compression, its two sizes would be equal and this would fail.
    EXPECT_LT(written.Entries()[1].compressedSize, written.Entries()[1].size / 3) << "new entries are deflated";
}

}  // namespace
