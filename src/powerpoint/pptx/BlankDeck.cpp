// The blank package, written part by part.
#include "powerpoint/pptx/BlankDeck.h"

#include <cstdio>
#include <map>

#include "powerpoint/pptx/Namespaces.h"
#include "powerpoint/pptx/ZipArchive.h"

namespace powerpoint::pptx {
namespace {

// Builds a small presentation package in memory: string helpers return the XML of single parts,
// and BlankPackage puts them into a zip and returns its bytes. Parts refer to each other by
// relationship id, and Rels hands those ids out by position, so the order of each Rels list and
// the r:id values written in the part it belongs to must be changed together. Of all the content,
// only the theme's twelve colours depend on the caller; the rest is fixed text.
const std::string kXml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
// Starts with a space, so it can follow an element name directly, as in "<p:sldMaster" + kNs.
const std::string kNs = std::string(" xmlns:a=\"") + std::string(ns::kDrawing) + "\" xmlns:r=\"" + std::string(ns::kRelationshipsAttr) +
                        "\" xmlns:p=\"" + std::string(ns::kPresentation) + "\"";
const std::string kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
// Common front of the content types in BlankPackage's table, so "theme+xml" there is written out
// as "application/vnd.openxmlformats-officedocument.theme+xml".
const std::string kType = "application/vnd.openxmlformats-officedocument.";

// Ids count from 1 in list order: the third pair becomes rId3. Each first member is only the last
// piece of the relationship type, put after kRel. Both strings go in unescaped, so they must hold
// no characters that XML reserves.
std::string Rels(const std::vector<std::pair<std::string, std::string>>& typeAndTarget) {
    std::string xml = kXml + "<Relationships xmlns=\"" + std::string(ns::kPackageRelationships) + "\">";
    for (std::size_t i = 0; i < typeAndTarget.size(); ++i) {
        xml += "<Relationship Id=\"rId" + std::to_string(i + 1) + "\" Type=\"" + kRel + typeAndTarget[i].first + "\" Target=\"" +
               typeAndTarget[i].second + "\"/>";
    }
    return xml + "</Relationships>";
}

std::string ThemePart(const std::vector<Rgb>& scheme) {
    // The theme lists dk1, lt1, dk2, lt2 …; the scheme given lists them as the colour map shows them.
    const pptx::Theme defaults;
    // Light and dark change places within each pair: slot 0 (dk1) takes entry 1 (tx1) and slot 1
    // (lt1) takes entry 0 (bg1). This agrees with the masters' clrMap, which shows lt1 as bg1 and
    // dk1 as tx1; changing one without the other would swap text and background colours.
    const std::size_t order[12] = {1, 0, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11};  // theme slot -> scheme entry
    std::string colours;
    for (std::size_t slot = 0; slot < 12; ++slot) {
        // The default is looked up by slot, not by scheme entry, because the Theme's colours are
        // already in theme order. With a scheme of one colour, slot 1 takes it and slot 0 keeps
        // the default dk1.
        const Rgb rgb = order[slot] < scheme.size() ? scheme[order[slot]] : defaults.colours[slot];
        colours += "<a:" + std::string(kSchemeColourNames[slot]) + "><a:srgbClr val=\"" + HexOf(rgb) + "\"/></a:" + kSchemeColourNames[slot] + ">";
    }
    // phClr stands for the colour named by whatever refers to the style. The format scheme needs
    // at least three entries in each of its four lists, hence the same fill, line and empty effect
    // three times over.
    const std::string fill = "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>";
    const std::string line = "<a:ln w=\"6350\">" + fill + "</a:ln>";
    return kXml + "<a:theme" + kNs + " name=\"Office Theme\"><a:themeElements><a:clrScheme name=\"Office\">" + colours +
           "</a:clrScheme><a:fontScheme name=\"Office\"><a:majorFont><a:latin typeface=\"" + defaults.majorLatin +
           "\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:majorFont><a:minorFont><a:latin typeface=\"" + defaults.minorLatin +
           "\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:minorFont></a:fontScheme><a:fmtScheme name=\"Office\"><a:fillStyleLst>" +
           fill + fill + fill + "</a:fillStyleLst><a:lnStyleLst>" + line + line + line +
           "</a:lnStyleLst><a:effectStyleLst><a:effectStyle><a:effectLst/></a:effectStyle><a:effectStyle><a:effectLst/></a:effectStyle>"
           "<a:effectStyle><a:effectLst/></a:effectStyle></a:effectStyleLst><a:bgFillStyleLst>" + fill + fill + fill +
           "</a:bgFillStyleLst></a:fmtScheme></a:themeElements></a:theme>";
}

// A shape tree without shapes. The group properties are required even so, and the tree itself
// takes shape id 1.
const std::string kTree = "<p:spTree><p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr/></p:spTree>";

// Sizes are in hundredths of a point, so 2800 is 28 points; `level` counts from 1, as the element
// names lvl1pPr, lvl2pPr do.
std::string Level(int level, int hundredths) {
    return "<a:lvl" + std::to_string(level) + "pPr><a:defRPr sz=\"" + std::to_string(hundredths) + "\"/></a:lvl" + std::to_string(level) + "pPr>";
}

std::string Master() {
    return kXml + "<p:sldMaster" + kNs + "><p:cSld><p:bg><p:bgRef idx=\"1001\"><a:schemeClr val=\"bg1\"/></p:bgRef></p:bg>" + kTree +
           "</p:cSld><p:clrMap bg1=\"lt1\" tx1=\"dk1\" bg2=\"lt2\" tx2=\"dk2\" accent1=\"accent1\" accent2=\"accent2\" accent3=\"accent3\" "
           "accent4=\"accent4\" accent5=\"accent5\" accent6=\"accent6\" hlink=\"hlink\" folHlink=\"folHlink\"/>"
           "<p:sldLayoutIdLst><p:sldLayoutId id=\"2147483649\" r:id=\"rId1\"/><p:sldLayoutId id=\"2147483650\" r:id=\"rId2\"/></p:sldLayoutIdLst>"
           "<p:txStyles><p:titleStyle><a:lvl1pPr><a:defRPr sz=\"4400\"><a:solidFill><a:schemeClr val=\"tx1\"/></a:solidFill>"
           "<a:latin typeface=\"+mj-lt\"/></a:defRPr></a:lvl1pPr></p:titleStyle><p:bodyStyle>" +
           Level(1, 2800) + Level(2, 2400) + Level(3, 2000) + Level(4, 1800) + Level(5, 1800) + "</p:bodyStyle><p:otherStyle>" + Level(1, 1800) +
           "</p:otherStyle></p:txStyles></p:sldMaster>";
}

// A layout has no shapes of its own here and takes the master's colour map unchanged. `type` must
// be one of the format's layout type names, while `name` is free text for display, written
// unescaped.
std::string Layout(const std::string& type, const std::string& name) {
    return kXml + "<p:sldLayout" + kNs + " type=\"" + type + "\" preserve=\"1\"><p:cSld name=\"" + name + "\">" + kTree +
           "</p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sldLayout>";
}

}  // namespace

std::string BlankPackage(const std::vector<Rgb>& scheme) {
    // Every part added below apart from the .rels files and the content types themselves needs an
    // entry here, otherwise it would count as plain application/xml by the default for its
    // extension. Part names start with a slash, unlike the zip entry names.
    std::map<std::string, std::string> overrides = {
        {"/ppt/presentation.xml", "presentationml.presentation.main+xml"},
        {"/ppt/slideMasters/slideMaster1.xml", "presentationml.slideMaster+xml"},
        {"/ppt/slideLayouts/slideLayout1.xml", "presentationml.slideLayout+xml"},
        {"/ppt/slideLayouts/slideLayout2.xml", "presentationml.slideLayout+xml"},
        {"/ppt/theme/theme1.xml", "theme+xml"},
        {"/ppt/notesMasters/notesMaster1.xml", "presentationml.notesMaster+xml"},
    };
    std::string types = kXml + "<Types xmlns=\"" + std::string(ns::kContentTypes) + "\"><Default Extension=\"rels\" ContentType=\"" +
                        std::string(ns::type::kRelationships) + "\"/><Default Extension=\"xml\" ContentType=\"application/xml\"/>";
    for (const auto& [part, type] : overrides) types += "<Override PartName=\"" + part + "\" ContentType=\"" + kType + type + "\"/>";
    types += "</Types>";

    ZipWriter zip;
    zip.AddEntry("[Content_Types].xml", types);
    zip.AddEntry("_rels/.rels", Rels({{"officeDocument", "ppt/presentation.xml"}}));
    // rId1 and rId3 are the slide master and the notes master in the Rels list that follows; rId2
    // is the theme. The slide size is in EMU: 12192000 / 914400 is 13.33 inches wide and 6858000 /
    // 914400 is 7.5 high.
    zip.AddEntry("ppt/presentation.xml",
                 kXml + "<p:presentation" + kNs + "><p:sldMasterIdLst><p:sldMasterId id=\"2147483648\" r:id=\"rId1\"/></p:sldMasterIdLst>"
                        "<p:notesMasterIdLst><p:notesMasterId r:id=\"rId3\"/></p:notesMasterIdLst>"
                        "<p:sldSz cx=\"12192000\" cy=\"6858000\"/><p:notesSz cx=\"6858000\" cy=\"9144000\"/><p:defaultTextStyle>"
                        "<a:defPPr><a:defRPr lang=\"en-US\"/></a:defPPr><a:lvl1pPr><a:defRPr sz=\"1800\"><a:solidFill><a:schemeClr val=\"tx1\"/>"
                        "</a:solidFill><a:latin typeface=\"+mn-lt\"/></a:defRPr></a:lvl1pPr></p:defaultTextStyle></p:presentation>");
    zip.AddEntry("ppt/_rels/presentation.xml.rels", Rels({{"slideMaster", "slideMasters/slideMaster1.xml"},
                                                          {"theme", "theme/theme1.xml"},
                                                          {"notesMaster", "notesMasters/notesMaster1.xml"}}));
    zip.AddEntry("ppt/notesMasters/notesMaster1.xml",
                 kXml + "<p:notesMaster" + kNs + "><p:cSld>" + kTree +
                     "</p:cSld><p:clrMap bg1=\"lt1\" tx1=\"dk1\" bg2=\"lt2\" tx2=\"dk2\" accent1=\"accent1\" accent2=\"accent2\" "
                     "accent3=\"accent3\" accent4=\"accent4\" accent5=\"accent5\" accent6=\"accent6\" hlink=\"hlink\" folHlink=\"folHlink\"/>"
                     "<p:notesStyle>" + Level(1, 1200) + "</p:notesStyle></p:notesMaster>");
    zip.AddEntry("ppt/notesMasters/_rels/notesMaster1.xml.rels", Rels({{"theme", "../theme/theme1.xml"}}));
    zip.AddEntry("ppt/slideMasters/slideMaster1.xml", Master());
    // Targets are relative to the folder of the part that owns the relationships, so
    // "../theme/theme1.xml" leads from ppt/slideMasters to ppt/theme.
    zip.AddEntry("ppt/slideMasters/_rels/slideMaster1.xml.rels",
                 Rels({{"slideLayout", "../slideLayouts/slideLayout1.xml"}, {"slideLayout", "../slideLayouts/slideLayout2.xml"}, {"theme", "../theme/theme1.xml"}}));
    zip.AddEntry("ppt/slideLayouts/slideLayout1.xml", Layout("title", "Title Slide"));
    zip.AddEntry("ppt/slideLayouts/slideLayout2.xml", Layout("blank", "Blank"));
    // Master and layouts are linked both ways: the master lists its layouts, and each layout
    // points back to its master.
    for (const char* rels : {"ppt/slideLayouts/_rels/slideLayout1.xml.rels", "ppt/slideLayouts/_rels/slideLayout2.xml.rels"}) {
        zip.AddEntry(rels, Rels({{"slideMaster", "../slideMasters/slideMaster1.xml"}}));
    }
    zip.AddEntry("ppt/theme/theme1.xml", ThemePart(scheme));
    return zip.Finish();
}

}  // namespace powerpoint::pptx
