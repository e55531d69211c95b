// Parts a save adds: new names are free ones, found without trying every lower number again, and
// relationships are found by id however many a part has.
#include <gtest/gtest.h>

#include "TestDecks.h"
#include "powerpoint/pptx/Namespaces.h"
#include "powerpoint/pptx/Package.h"

using powerpoint::pptx::Package;

namespace {

const char* kTagList = "<?xml version=\"1.0\"?><p:tagLst xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"/>";

TEST(PackageParts, NewNamesAreFreeOnesAndGoOnFromTheLastOneGiven) {
    pptxtest::Parts parts = pptxtest::PlainDeck(1);
    for (const char* taken : {"ppt/tags/tag1.xml", "ppt/tags/tag2.xml", "ppt/tags/tag4.xml"}) parts[taken] = kTagList;
    Package package(pptxtest::Zip(parts));
    // The lowest free number first; asked again before it is used, the same name.
    EXPECT_EQ(package.UnusedPartName("/ppt/tags/tag"), "/ppt/tags/tag3.xml");
    EXPECT_EQ(package.UnusedPartName("/ppt/tags/tag"), "/ppt/tags/tag3.xml");
    package.AddXmlPart("/ppt/tags/tag3.xml", powerpoint::pptx::ns::type::kTags, kTagList);
    EXPECT_EQ(package.UnusedPartName("/ppt/tags/tag"), "/ppt/tags/tag5.xml");
    // Each stem counts on its own; a name in other letter case is taken too.
    EXPECT_EQ(package.UnusedPartName("/ppt/slides/slide"), "/ppt/slides/slide2.xml");
    package.AddXmlPart("/PPT/Slides/Slide2.xml", "application/xml", kTagList);
    EXPECT_EQ(package.UnusedPartName("/ppt/slides/slide"), "/ppt/slides/slide3.xml");

    // Thousands of new parts one after another, as a save that tags every shape adds them.
    for (int i = 0; i < 1000; ++i) package.AddXmlPart(package.UnusedPartName("/ppt/tags/tag"), powerpoint::pptx::ns::type::kTags, kTagList);
    EXPECT_TRUE(package.Has("/ppt/tags/tag1004.xml"));
    EXPECT_FALSE(package.Has("/ppt/tags/tag1005.xml"));
}

TEST(PackageParts, RelationshipsAreFoundByIdAfterAddingAndRemoving) {
    Package package(pptxtest::Zip(pptxtest::PlainDeck(2)));
    powerpoint::pptx::Relationships& relationships = package.RelationshipsOf(package.MainPart());
    ASSERT_NE(relationships.ById("rId10"), nullptr);
    EXPECT_EQ(relationships.ById("rId11")->targetPart, "/ppt/slides/slide2.xml");
    relationships.Remove("rId10");
    EXPECT_EQ(relationships.ById("rId10"), nullptr);
    EXPECT_EQ(relationships.ById("rId11")->targetPart, "/ppt/slides/slide2.xml");
    const std::string added = relationships.Add(powerpoint::pptx::ns::rel::kTags, "/ppt/tags/tag1.xml");
    EXPECT_EQ(relationships.ById(added)->targetPart, "/ppt/tags/tag1.xml");
    EXPECT_EQ(relationships.ById("rId11")->targetPart, "/ppt/slides/slide2.xml");
    EXPECT_EQ(relationships.ById("rId99"), nullptr);
}

}  // namespace
