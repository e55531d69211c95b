// Segments over the bound: refused with a clear error by searches, stores and imports, which
// then change nothing.
#include <gtest/gtest.h>

#include "CorvaneTestSupport.h"
#include "corvane/SegmentBound.h"
#include "corvane/Tmx.h"
#include "corvane/XmlParser.h"
#include "support/TestEnvironment.h"

using namespace corvane;

namespace {

// Builds texts of an exact token count and checks both sides of the bound, 10000 and 10001 tokens,
// on one small memory per test. The words run from w0 to w96 and then repeat, so a text has few
// distinct words however long it is. Searches and term lookups must work at the bound and throw
// one token later; stores and imports must throw and leave the stored units as they were.
std::string Words(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += (i ? " w" : "w") + std::to_string(i % 97);
    return text;
}

class SegmentBoundTest : public ::testing::Test {
protected:
    // dir_ must stay declared before memory_: the memory's file is created in it, and reverse
    // destruction releases the memory first.
    testsupport::TempDir dir_;
    std::unique_ptr<Memory> memory_ = Memory::Create(dir_.File("m.cvm"), "en", "de");
};

TEST_F(SegmentBoundTest, SearchesUpToTheBoundAndRefusesBeyond) {
    memory_->Add(corvanetest::Unit("w1 w2 w3", "x"));
    EXPECT_NO_THROW(memory_->Search(Segment::FromText(Words(kMaxSegmentTokens)), SearchSettings{}));
    try {
        memory_->Search(Segment::FromText(Words(kMaxSegmentTokens + 1)), SearchSettings{});
        FAIL() << "no error";
    } catch (const SegmentTooLongError& e) {
        EXPECT_STREQ(e.what(), "the segment has 10001 tokens; Corvane searches and stores segments of at most 10000");
    }
}

TEST_F(SegmentBoundTest, TermLookupsOverTheBoundAreRefused) {
    memory_->ImportTerms({{0, "w1", "x", "", ""}});
    // w1 stands at positions 1, 98, 195 and so on up to 9992, which is 1 + 103 * 97, hence 104
    // hits.
    EXPECT_EQ(memory_->FindTerms(Words(kMaxSegmentTokens)).size(), 104u);  // w1 every 97 words
    EXPECT_THROW(memory_->FindTerms(Words(kMaxSegmentTokens + 1)), SegmentTooLongError);
}

TEST_F(SegmentBoundTest, StoresAndImportsOverTheBoundKeepNothing) {
    EXPECT_THROW(memory_->Add(corvanetest::Unit(Words(kMaxSegmentTokens + 1), "x")), SegmentTooLongError);
    UnitRecord kept = corvanetest::Unit("short", "kurz");
    kept.id = memory_->Add(kept);
    UnitRecord longer = kept;
    longer.source.text = Words(kMaxSegmentTokens + 1);
    EXPECT_THROW(memory_->Update(longer), SegmentTooLongError);
    const std::string tmx = "<tmx version=\"1.4\"><header srclang=\"en\"/><body>"
                            "<tu><tuv xml:lang=\"en\"><seg>fine</seg></tuv><tuv xml:lang=\"de\"><seg>gut</seg></tuv></tu>"
                            "<tu><tuv xml:lang=\"en\"><seg>" + Words(kMaxSegmentTokens + 1) +
                            "</seg></tuv><tuv xml:lang=\"de\"><seg>lang</seg></tuv></tu></body></tmx>";
    try {
        memory_->Import([&](UnitSink& sink) { ReadTmxText(tmx, "en", "de", sink); });
        FAIL() << "no error";
    } catch (const XmlError& e) {
        EXPECT_EQ(e.line(), 1u);
        EXPECT_NE(e.reason().find("10001 tokens"), std::string::npos);
    }
    // The one unit left is "short": neither the refused Add nor the import's "fine" was kept.
    EXPECT_EQ(Memory::Open(dir_.File("m.cvm"))->UnitCount(), 1u);
    EXPECT_EQ(memory_->store().Unit(kept.id)->source.text, "short");
}

}  // namespace
