// Parts a save adds: new names are free ones, found without trying every lower number again;
// relationships are found by id however many a part has; and child look-ups through the index
// used while reading answer what a walk through the children answers.
#include <gtest/gtest.h>

#include "TestDecks.h"
#include "powerpoint/pptx/Namespaces.h"
#include "powerpoint/pptx/Package.h"
#include "powerpoint/pptx/XmlPart.h"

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

TEST(PackageParts, ChildLookUpsThroughTheIndexFindTheFirstChildOfThatName) {
    // Many children, with one name under two prefixes and a prefix declared again below the root.
    std::string xml = "<r xmlns:a=\"urn:a\" xmlns:b=\"urn:b\"><list>";
    for (int i = 0; i < 100; ++i) xml += "<a:item n=\"" + std::to_string(i) + "\"/><b:item n=\"b" + std::to_string(i) + "\"/>";
    xml += "<c:item xmlns:c=\"urn:a\" n=\"c\"/><a:last n=\"last\"/><b:last xmlns:b=\"urn:a\" n=\"redeclared\"/></list></r>";
    powerpoint::pptx::XmlPart part("/x.xml", xml);
    const pugi::xml_node list = part.Root().first_child();
    const struct {
        const char* uri;
        const char* local;
        const char* n;  // of the child found; null for none
    } cases[] = {{"urn:a", "item", "0"}, {"urn:b", "item", "b0"}, {"urn:a", "last", "last"}, {"urn:b", "last", nullptr},
                 {"urn:c", "item", nullptr}, {"urn:a", "missing", nullptr}};
    for (bool indexing : {false, true, false}) {
        part.SetChildIndexing(indexing);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.uri) + " " + c.local + (indexing ? " indexed" : ""));
            const pugi::xml_node found = part.Child(list, c.uri, c.local);
            if (c.n == nullptr) {
                EXPECT_FALSE(found);
            } else {
                EXPECT_STREQ(found.attribute("n").value(), c.n);
            }
        }
    }
}

}  // namespace
