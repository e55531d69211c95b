// A picture shape of a slide or of the master holds the image its blip embeds, read from the
// package when asked for; a picture whose relationship is missing or linked holds none, and a
// shape that is no picture has no image at all.
#include <gtest/gtest.h>

#include "PptxTestSupport.h"

namespace {

using namespace powerpoint;

// The blip argument is pasted in as raw attributes, so the caller chooses between embed and link.
// The r prefix is declared on the blip itself, so the fragment parses in whichever part it is put.
std::string PictureXml(int id, const std::string& name, const std::string& blip) {
    return "<p:pic><p:nvPicPr><p:cNvPr id=\"" + std::to_string(id) + "\" name=\"" + name +
           "\"/><p:cNvPicPr/><p:nvPr/></p:nvPicPr><p:blipFill><a:blip "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" " +
           blip +
           "/><a:stretch><a:fillRect/></a:stretch></p:blipFill><p:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext "
           "cx=\"914400\" cy=\"914400\"/></a:xfrm><a:prstGeom prst=\"rect\"/></p:spPr></p:pic>";
}

// Inserts before the closing tag, so new shapes come last and the indices of existing ones stay
// the same. A part without that tag makes insert throw.
void AddToTree(std::string& part, const std::string& shapes) { part.insert(part.find("</p:spTree>"), shapes); }

// Returns null when no top-level shape has the name, so callers assert before they dereference.
const Shape* Named(const Place& place, const std::string& name) {
    for (const auto& shape : place.Shapes())
        if (shape->Name() == name) return shape.get();
    return nullptr;
}

class DeckPictures : public pptxtest::ProgramTest {};

TEST_F(DeckPictures, APictureOfASlideOrOfTheMasterHoldsTheImageItsBlipEmbeds) {
    pptxtest::Parts parts = pptxtest::FullDeck();
    const std::string image = parts.at("ppt/media/image1.png");
    // Photo and Linked use the same relationship id and differ only in the attribute, so the empty
    // result for Linked comes from r:link alone.
    AddToTree(parts["ppt/slides/slide1.xml"], PictureXml(90, "Photo", "r:embed=\"rId7\"") +
                                                  PictureXml(91, "Broken", "r:embed=\"rId99\"") +
                                                  PictureXml(92, "Linked", "r:link=\"rId7\""));
    std::string& masterRels = parts["ppt/slideMasters/_rels/slideMaster1.xml.rels"];
    // Relationship ids belong to one part, so the master needs its own entry to reach the image.
    // The target is relative to the master's folder.
    masterRels.insert(masterRels.find("</Relationships>"),
                      "<Relationship Id=\"rId9\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
                      "Target=\"../media/image1.png\"/>");
    AddToTree(parts["ppt/slideMasters/slideMaster1.xml"], PictureXml(93, "Logo", "r:embed=\"rId9\""));

    // The parts must be fully edited before this point, as the deck is opened from them here.
    Presentation& deck = Open(parts);
    const Place& slide = deck.Slides()[0]->Content();
    const Shape* photo = Named(slide, "Photo");
    ASSERT_NE(photo, nullptr);
    ASSERT_NE(photo->Picture(), nullptr);
    EXPECT_EQ(photo->Picture()->Bytes(), image);
    ASSERT_TRUE(photo->Bounds());
    // 914400 EMU at 12700 per point is 72 points.
    EXPECT_DOUBLE_EQ(photo->Bounds()->width, 72.0);
    for (const char* none : {"Broken", "Linked"}) {
        SCOPED_TRACE(none);
        ASSERT_NE(Named(slide, none), nullptr);
        // A picture without an image still has a Picture object with empty bytes; null is kept for
        // shapes that are no picture.
        ASSERT_NE(Named(slide, none)->Picture(), nullptr) << "a picture all the same";
        EXPECT_EQ(Named(slide, none)->Picture()->Bytes(), "");
    }
    for (const auto& shape : slide.Shapes()) {
        if (shape->Kind() == ShapeKind::Text) {
            EXPECT_EQ(shape->Picture(), nullptr) << shape->Name();
        }
    }

    const Place* master = deck.Master(PlaceKind::SlideMaster);
    ASSERT_NE(master, nullptr);
    const Shape* logo = Named(*master, "Logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->Placeholder());
    ASSERT_NE(logo->Picture(), nullptr);
    EXPECT_EQ(logo->Picture()->Bytes(), image);
}

}  // namespace
