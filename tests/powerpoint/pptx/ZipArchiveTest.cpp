// Entries inflated ahead in parallel threads read as the ones inflated on demand, and a damaged
// entry fails the same way either way; an archive whose new entries are deflated in threads
// holds what one thread writes, in the same order.
#include <gtest/gtest.h>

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

std::vector<const ZipEntry*> AllEntries(const ZipReader& reader) {
    std::vector<const ZipEntry*> entries;
    for (const ZipEntry& entry : reader.Entries()) entries.push_back(&entry);
    return entries;
}

// The zip of `parts` with the deflated data of `name` overwritten in its middle.
std::string WithDamagedEntry(const pptxtest::Parts& parts, const std::string& name) {
    std::string bytes = pptxtest::Zip(parts);
    const std::size_t header = bytes.find("PK\x03\x04");
    std::size_t at = bytes.find(name, header);  // the local header's copy of the name comes first
    const std::size_t middle = at + name.size() + 40;
    for (std::size_t i = middle; i < middle + 16 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(~bytes[i]);
    return bytes;
}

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

class InflatingAhead : public ::testing::TestWithParam<unsigned> {};

TEST_P(InflatingAhead, GivesEveryEntryAsInflatingOnDemand) {
    const pptxtest::Parts parts = pptxtest::TalkDeck(7);
    ZipReader reader(pptxtest::Zip(parts));
    reader.InflateAhead(AllEntries(reader), GetParam());
    for (const ZipEntry& entry : reader.Entries()) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(reader.Read(entry), parts.at(entry.name));
        EXPECT_EQ(reader.Read(entry), parts.at(entry.name)) << "a second read inflates it again";
    }
}

TEST_P(InflatingAhead, LeavesADamagedEntryToFailWithItsMessage) {
    const std::string name = "ppt/slides/slide3.xml";
    const std::string bytes = WithDamagedEntry(pptxtest::TalkDeck(7), name);
    const std::string expected = ErrorOfReading(ZipReader(bytes), name);
    ASSERT_NE(expected.find("the part /" + name), std::string::npos) << expected;
    ZipReader reader(bytes);
    reader.InflateAhead(AllEntries(reader), GetParam());
    EXPECT_EQ(ErrorOfReading(reader, name), expected);
}

INSTANTIATE_TEST_SUITE_P(Threads, InflatingAhead, ::testing::Values(1u, 2u, 3u, 8u));

class DeflatingInThreads : public ::testing::TestWithParam<unsigned> {};

TEST_P(DeflatingInThreads, WritesWhatOneThreadWritesInTheSameOrder) {
    // Enough new content for the threads to be used, between entries copied from a source.
    const pptxtest::Parts parts = pptxtest::TalkDeck(3);
    ZipReader source(pptxtest::Zip(parts));
    std::vector<std::pair<std::string, std::string>> expected;
    ZipWriter writer(GetParam());
    for (const ZipEntry& entry : source.Entries()) {
        writer.CopyEntry(source, entry);
        expected.emplace_back(entry.name, parts.at(entry.name));
        const std::string name = "added/" + std::to_string(expected.size()) + ".xml";
        std::string content;
        while (content.size() < 60000) content += "<p n=\"" + std::to_string(content.size() * 7919 % 100003) + "\"/>";
        writer.AddEntry(name, content);
        expected.emplace_back(name, content);
    }
    ZipReader written(writer.Finish());
    ASSERT_EQ(written.Entries().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(written.Entries()[i].name, expected[i].first);
        EXPECT_EQ(written.Read(written.Entries()[i]), expected[i].second);
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, DeflatingInThreads, ::testing::Values(1u, 2u, 3u, 8u));

}  // namespace
