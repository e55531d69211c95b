// A list style's levels, worked out once and shared by the chains of many slides, give each
// level its own properties whatever order the levels are asked in, with the style's default
// paragraph properties below every level.
#include <gtest/gtest.h>

#include <memory>

#include "powerpoint/pptx/TextStyles.h"
#include "powerpoint/pptx/XmlPart.h"

namespace {

using powerpoint::pptx::RunProperties;
using powerpoint::pptx::StyleChain;
using powerpoint::pptx::XmlPart;

const char* const kListStyle =
    "<a:lstStyle xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
    "<a:defPPr><a:defRPr b=\"1\" sz=\"900\"/></a:defPPr>"
    "<a:lvl1pPr><a:defRPr sz=\"1000\"/></a:lvl1pPr>"
    "<a:lvl2pPr><a:defRPr sz=\"2000\" i=\"1\"/></a:lvl2pPr>"
    "</a:lstStyle>";

TEST(SharedListStyleLevels, GiveEveryChainEachLevelsOwnProperties) {
    const XmlPart part("/ppt/slideLayouts/slideLayout1.xml", kListStyle);
    const auto levels = std::make_shared<StyleChain::Levels>();
    StyleChain firstSlide;
    firstSlide.AddListStyle(&part, part.Root(), levels);
    RunProperties fixed;
    fixed.size = 44;
    StyleChain secondSlide;
    secondSlide.AddFixed(fixed);
    secondSlide.AddListStyle(&part, part.Root(), levels);

    // The second level first, then the first: each is its own.
    EXPECT_EQ(firstSlide.At(1).size, 20);
    EXPECT_EQ(firstSlide.At(1).italic, true);
    EXPECT_EQ(firstSlide.At(0).size, 10);
    EXPECT_FALSE(firstSlide.At(0).italic.has_value());
    EXPECT_EQ(firstSlide.At(0).bold, true) << "the default paragraph properties stand below the level";
    EXPECT_EQ(firstSlide.At(2).size, 9) << "a level the style does not state takes its defaults";
    EXPECT_EQ(firstSlide.At(20).size, 10) << "a level out of range reads as the first";
    // The chain that shares the levels still puts its own layers first.
    EXPECT_EQ(secondSlide.At(1).size, 44);
    EXPECT_EQ(secondSlide.At(1).italic, true);
    EXPECT_EQ(secondSlide.After(&part, pugi::xml_node()).At(0).size, 44);
}

}  // namespace
