// Writes the sample deck that the main job opens: four slides with notes, a slide master with
// its own text, two layouts, a table and a group, every shape at its place. Written part by
// part as Office Open XML and packed with the presentation files' zip writer.
// Usage: make_sample_deck OUT.pptx
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "powerpoint/pptx/ZipArchive.h"

namespace {

using Parts = std::map<std::string, std::string>;

// The XML declaration has to be the very first thing in a part, so each builder of a whole part
// puts this in front of its root element.
const std::string kXml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
// Starts with a space so that it can follow an element name directly, as in "<p:sld" + kNs + ">".
// It goes on the root elements of the parts; fragments such as shapes and tables use the a:, r:
// and p: prefixes without declaring them and are well formed only inside such a root.
const std::string kNs =
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"";
// Common beginning of the relationship types: Rels appends a short name, so "slide" becomes the
// full type ending in "/relationships/slide".
const std::string kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
// Ends with a dot; the content types in SampleDeck append the rest, such as
// "presentationml.slide+xml".
const std::string kType = "application/vnd.openxmlformats-officedocument.";

// 16:9 slides, in EMU (914400 to the inch).
constexpr long kSlideWidth = 12192000;
// 12192000 by 6858000 is 13.333 by 7.5 inches. The boxes below are worked out for this size and
// don't follow if it changes.
constexpr long kSlideHeight = 6858000;

// Position of the top left corner and size, both in EMU.
struct Box {
    long x, y, cx, cy;
};

// Builds a relationships part. Ids are given by position, rId1 for the first pair, rId2 for the
// second and so on, so where another part names an r:id, the order of the list is part of the
// contract: inserting a pair in the middle shifts the ids after it. Targets are relative to the
// folder of the part that owns the relationships.
std::string Rels(const std::vector<std::pair<std::string, std::string>>& relationships) {
    std::string xml = kXml + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    int id = 1;
    for (const auto& [type, target] : relationships) {
        xml += "<Relationship Id=\"rId" + std::to_string(id++) + "\" Type=\"" + kRel + type + "\" Target=\"" + target + "\"/>";
    }
    return xml + "</Relationships>";
}

// The a: form of a transform, as p:spPr takes it. The table's frame needs the p: form and writes
// its own.
std::string Xfrm(const Box& b) {
    return "<a:xfrm><a:off x=\"" + std::to_string(b.x) + "\" y=\"" + std::to_string(b.y) + "\"/><a:ext cx=\"" +
           std::to_string(b.cx) + "\" cy=\"" + std::to_string(b.cy) + "\"/></a:xfrm>";
}

// A run; `properties` are attributes of a:rPr, `children` its elements (a fill, a font).
std::string Run(const std::string& text, const std::string& properties = "", const std::string& children = "") {
    // `properties` is appended straight after an attribute, so it must be empty or begin with a
    // space. Without children a:rPr closes itself; with them it gets a separate end tag. The text
    // goes in unescaped, so a caller has to pass an ampersand or a less-than sign already as an
    // entity.
    return "<a:r><a:rPr lang=\"en-US\" dirty=\"0\"" + properties + (children.empty() ? "/>" : ">" + children + "</a:rPr>") +
           "<a:t>" + text + "</a:t></a:r>";
}
// Takes finished runs, joined by the caller; several of them give one paragraph with mixed
// formatting.
std::string Paragraph(const std::string& runs) { return "<a:p>" + runs + "</a:p>"; }

// A shape; `placeholder` is the p:ph element or empty, `box` may be omitted for placeholders
// that take their place from the layout.
std::string Shape(int id, const std::string& name, const std::string& placeholder, const Box* box,
                  const std::string& paragraphs, bool textBox = false, const std::string& listStyle = "") {
    // With a null `box` p:spPr stays empty, which is how a placeholder inherits its place. A text
    // box has nothing to inherit from, so its callers pass a box, and the rectangle geometry is
    // written along with the transform. The id must be unique within the slide. The element order
    // is the one the schema demands: p:nvSpPr, p:spPr, p:txBody.
    return "<p:sp><p:nvSpPr><p:cNvPr id=\"" + std::to_string(id) + "\" name=\"" + name + "\"/><p:cNvSpPr" +
           (textBox ? " txBox=\"1\"" : "") + "/><p:nvPr>" + placeholder + "</p:nvPr></p:nvSpPr><p:spPr>" +
           (box ? Xfrm(*box) + (textBox ? "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom>" : "") : "") +
           "</p:spPr><p:txBody><a:bodyPr" + (textBox ? " wrap=\"square\"" : "") + "/><a:lstStyle>" + listStyle + "</a:lstStyle>" + paragraphs +
           "</p:txBody></p:sp>";
}

// Wraps the shapes in the root group that every shape tree needs. The group takes id 1, so the
// shapes of a slide number from 2. The result must keep beginning with exactly "<p:cSld>", because
// Layout cuts that many characters off it.
std::string Tree(const std::string& shapes) {
    return "<p:cSld><p:spTree><p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>"
           "<p:grpSpPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"0\" cy=\"0\"/><a:chOff x=\"0\" y=\"0\"/>"
           "<a:chExt cx=\"0\" cy=\"0\"/></a:xfrm></p:grpSpPr>" +
           shapes + "</p:spTree></p:cSld>";
}

// Both themes share the colours and fonts and differ in name alone. The scheme colour phClr stands
// for whatever colour the shape using the style brings along.
std::string Theme(const std::string& name) {
    const std::string fill = "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>";
    // A line width of 6350 EMU is half a point, at 12700 EMU to the point.
    const std::string line = "<a:ln w=\"6350\"><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill></a:ln>";
    return kXml + "<a:theme" + kNs + " name=\"" + name + "\"><a:themeElements><a:clrScheme name=\"Northwind\">" +
           "<a:dk1><a:srgbClr val=\"1F2A36\"/></a:dk1><a:lt1><a:srgbClr val=\"FFFFFF\"/></a:lt1>"
           "<a:dk2><a:srgbClr val=\"27445C\"/></a:dk2><a:lt2><a:srgbClr val=\"EEF3F7\"/></a:lt2>"
           "<a:accent1><a:srgbClr val=\"F2A007\"/></a:accent1><a:accent2><a:srgbClr val=\"2E86C1\"/></a:accent2>"
           "<a:accent3><a:srgbClr val=\"28B463\"/></a:accent3><a:accent4><a:srgbClr val=\"C0392B\"/></a:accent4>"
           "<a:accent5><a:srgbClr val=\"8E44AD\"/></a:accent5><a:accent6><a:srgbClr val=\"7F8C8D\"/></a:accent6>"
           "<a:hlink><a:srgbClr val=\"2E86C1\"/></a:hlink><a:folHlink><a:srgbClr val=\"8E44AD\"/></a:folHlink></a:clrScheme>"
           "<a:fontScheme name=\"Northwind\"><a:majorFont><a:latin typeface=\"DejaVu Sans\"/><a:ea typeface=\"\"/>"
           "<a:cs typeface=\"\"/></a:majorFont><a:minorFont><a:latin typeface=\"DejaVu Sans\"/><a:ea typeface=\"\"/>"
           "<a:cs typeface=\"\"/></a:minorFont></a:fontScheme><a:fmtScheme name=\"Northwind\"><a:fillStyleLst>" +
           fill + fill + fill + "</a:fillStyleLst><a:lnStyleLst>" + line + line + line +
           "</a:lnStyleLst><a:effectStyleLst><a:effectStyle><a:effectLst/></a:effectStyle><a:effectStyle><a:effectLst/>"
           "</a:effectStyle><a:effectStyle><a:effectLst/></a:effectStyle></a:effectStyleLst><a:bgFillStyleLst>" +
           fill + fill + fill + "</a:bgFillStyleLst></a:fmtScheme></a:themeElements></a:theme>";
}

// Translates the names used in the text styles to theme slots: tx2, the title colour, leads to dk2
// and so to 27445C. Both masters carry it; layouts, slides and notes refer to their master's map.
const std::string kColourMap =
    "<p:clrMap bg1=\"lt1\" tx1=\"dk1\" bg2=\"lt2\" tx2=\"dk2\" accent1=\"accent1\" accent2=\"accent2\" accent3=\"accent3\" "
    "accent4=\"accent4\" accent5=\"accent5\" accent6=\"accent6\" hlink=\"hlink\" folHlink=\"folHlink\"/>";

// Builds one list level; `tag` names both the start and the end element. A bulleted level has a
// hanging indent: the margin 342900 (0.375 inch) with indent -342900 puts the bullet at 0 and the
// text at 342900. `size` is in hundredths of a point, so 2400 is 24 pt. The typeface +mn-lt is the
// theme's minor Latin font.
std::string Level(const char* tag, int size, const std::string& colour, bool bullet) {
    return std::string("<a:") + tag + " marL=\"" + (bullet ? "342900" : "0") + "\" indent=\"" + (bullet ? "-342900" : "0") +
           "\">" + (bullet ? "<a:buChar char=\"&#8226;\"/>" : "<a:buNone/>") + "<a:defRPr sz=\"" + std::to_string(size) +
           "\"><a:solidFill><a:schemeClr val=\"" + colour + "\"/></a:solidFill><a:latin typeface=\"+mn-lt\"/></a:defRPr></a:" +
           tag + ">";
}

// Left margin twice plus the width gives the slide width: 2 * 838200 + 10515600 = 12192000. The
// title ends at 1690688, above the body's top at 1825625.
const Box kTitleBox{838200, 365125, 10515600, 1325563};
const Box kBodyBox{838200, 1825625, 10515600, 4351338};
// Centred as well: 2 * 1524000 + 9144000 = 12192000. It ends at 3509963, just above the subtitle.
const Box kCentreTitleBox{1524000, 1122363, 9144000, 2387600};
const Box kSubtitleBox{1524000, 3602038, 9144000, 1655762};
// Ends at 6721475, inside the slide height of 6858000, and starts below the end of the body at
// 6176963.
const Box kFooterBox{838200, 6356350, 4114800, 365125};
// Stands on the last slide below the group, which ends at 3657600.
const Box kQuestionsBox{838200, 4572000, 10515600, 640080};

// The company name has no p:ph element, so it is text of the master itself, while the two
// placeholders hold prompts and pass their place and style on to layouts and slides.
std::string SlideMaster() {
    const std::string shapes =
        Shape(2, "Title Placeholder 1", "<p:ph type=\"title\"/>", &kTitleBox,
              Paragraph(Run("Click to edit Master title style"))) +
        Shape(3, "Text Placeholder 2", "<p:ph type=\"body\" idx=\"1\"/>", &kBodyBox,
              Paragraph(Run("Click to edit Master text styles"))) +
        Shape(4, "Company Name", "", &kFooterBox,
              Paragraph(Run("Northwind Solar", " sz=\"1200\" b=\"1\"")), true);
    // rId1 and rId2 must be the two layouts in the master's relationships. The numeric layout ids
    // continue from the master's own id 2147483648 in presentation.xml, since masters and layouts
    // share one range of unique ids.
    return kXml + "<p:sldMaster" + kNs + ">" + Tree(shapes) + kColourMap +
           "<p:sldLayoutIdLst><p:sldLayoutId id=\"2147483649\" r:id=\"rId1\"/><p:sldLayoutId id=\"2147483650\" r:id=\"rId2\"/>"
           "</p:sldLayoutIdLst><p:txStyles><p:titleStyle>" +
           Level("lvl1pPr", 4000, "tx2", false) + "</p:titleStyle><p:bodyStyle>" + Level("lvl1pPr", 2400, "tx1", true) +
           Level("lvl2pPr", 2000, "tx1", true) + "</p:bodyStyle><p:otherStyle>" + Level("lvl1pPr", 1800, "tx1", false) +
           "</p:otherStyle></p:txStyles></p:sldMaster>";
}

// The title layout sets its own boxes, centring and sizes (54 and 24 pt) and removes the
// subtitle's bullet. The other passes null boxes, so title and content take their place from the
// master.
std::string Layout(const std::string& type, const std::string& name, bool title) {
    const std::string shapes =
        title ? Shape(2, "Title 1", "<p:ph type=\"ctrTitle\"/>", &kCentreTitleBox, Paragraph(Run("Click to edit Master title style")),
                      false, "<a:lvl1pPr algn=\"ctr\"><a:defRPr sz=\"5400\"/></a:lvl1pPr>") +
                    Shape(3, "Subtitle 2", "<p:ph type=\"subTitle\" idx=\"1\"/>", &kSubtitleBox,
                          Paragraph(Run("Click to edit Master subtitle style")), false,
                          "<a:lvl1pPr marL=\"0\" indent=\"0\" algn=\"ctr\"><a:buNone/><a:defRPr sz=\"2400\"/></a:lvl1pPr>")
              : Shape(2, "Title 1", "<p:ph type=\"title\"/>", nullptr, Paragraph(Run("Click to edit Master title style"))) +
                    Shape(3, "Content Placeholder 2", "<p:ph idx=\"1\"/>", nullptr,
                          Paragraph(Run("Click to edit Master text styles")));
    // A layout's p:cSld carries a name, which Tree doesn't write: the named start tag is put here
    // and the plain one, 8 characters long, is cut from Tree's result.
    return kXml + "<p:sldLayout" + kNs + " type=\"" + type + "\" preserve=\"1\"><p:cSld name=\"" + name + "\">" +
           Tree(shapes).substr(std::string("<p:cSld>").size()) + "<p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sldLayout>";
}

// The a:masterClrMapping element keeps the master's colour map in force for the slide.
std::string Slide(const std::string& shapes) {
    return kXml + "<p:sld" + kNs + ">" + Tree(shapes) + "<p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>";
}

// The table brings its own frame with id 4, so the slide that holds it must not use that id again.
// The measures agree: 2709333 + 2709333 + 2709334 = 8128000 for the width, three rows of 640080 =
// 1920240 for the height, and 2 * 2032000 + 8128000 = 12192000 centres it.
std::string Table() {
    // A cell's text body is an a: element, unlike a shape's p:txBody, so Shape can't build it. The
    // header is made bold in its runs because the table names no style that would do it.
    auto cell = [](const std::string& text, bool header) {
        return "<a:tc><a:txBody><a:bodyPr/><a:lstStyle/>" +
               Paragraph(Run(text, header ? " sz=\"1800\" b=\"1\"" : " sz=\"1800\"")) + "</a:txBody><a:tcPr/></a:tc>";
    };
    // Each row must have as many cells as the grid has columns, three here.
    auto row = [&](const std::vector<std::string>& cells, bool header) {
        std::string xml = "<a:tr h=\"640080\">";
        for (const auto& c : cells) xml += cell(c, header);
        return xml + "</a:tr>";
    };
    return "<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id=\"4\" name=\"Table 3\"/><p:cNvGraphicFramePr>"
           "<a:graphicFrameLocks noGrp=\"1\"/></p:cNvGraphicFramePr><p:nvPr/></p:nvGraphicFramePr>"
           "<p:xfrm><a:off x=\"2032000\" y=\"2032000\"/><a:ext cx=\"8128000\" cy=\"1920240\"/></p:xfrm>"
           "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/table\"><a:tbl>"
           "<a:tblPr firstRow=\"1\" bandRow=\"1\"/><a:tblGrid><a:gridCol w=\"2709333\"/><a:gridCol w=\"2709333\"/>"
           "<a:gridCol w=\"2709334\"/></a:tblGrid>" +
           row({"Region", "Systems", "Growth"}, true) + row({"North", "120", "8%"}, false) +
           row({"South", "220", "15%"}, false) + "</a:tbl></a:graphicData></a:graphic></p:graphicFrame>";
}

// Child offset and extent equal the group's own, so nothing is scaled and the two boxes are given
// in slide coordinates. They fill the group exactly: the right one ends at 6553200 + 4800600 =
// 11353800, which is 838200 + 10515600, and an inch lies between them. The group uses ids 4 to 6.
std::string Group() {
    const Box left{838200, 2286000, 4800600, 1371600};
    const Box right{6553200, 2286000, 4800600, 1371600};
    return "<p:grpSp><p:nvGrpSpPr><p:cNvPr id=\"4\" name=\"Group 3\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>"
           "<p:grpSpPr><a:xfrm><a:off x=\"838200\" y=\"2286000\"/><a:ext cx=\"10515600\" cy=\"1371600\"/>"
           "<a:chOff x=\"838200\" y=\"2286000\"/><a:chExt cx=\"10515600\" cy=\"1371600\"/></a:xfrm></p:grpSpPr>" +
           Shape(5, "TextBox 4", "", &left, Paragraph(Run("Open three new offices in the north.", " sz=\"2400\"")), true) +
           Shape(6, "TextBox 5", "", &right, Paragraph(Run("Train 50 new installers.", " sz=\"2400\"")), true) +
           "</p:grpSp>";
}

// Each string becomes a paragraph with a single run. The list must not be empty, because a text
// body needs at least one paragraph.
std::string NotesSlide(const std::vector<std::string>& paragraphs) {
    std::string body;
    for (const auto& p : paragraphs) body += Paragraph(Run(p));
    // Measured on the notes page of 6858000 by 9144000, not on the slide: 2 * 685800 + 5486400 =
    // 6858000.
    const Box notesBox{685800, 4400550, 5486400, 3600450};
    return kXml + "<p:notes" + kNs + ">" +
           Tree(Shape(2, "Notes Placeholder 1", "<p:ph type=\"body\" idx=\"1\"/>", &notesBox, body)) +
           "<p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:notes>";
}

// Its body placeholder has the same type and idx as the one in NotesSlide, which ties the two
// together.
std::string NotesMaster() {
    const Box notesBox{685800, 4400550, 5486400, 3600450};
    return kXml + "<p:notesMaster" + kNs + ">" +
           Tree(Shape(2, "Notes Placeholder 1", "<p:ph type=\"body\" idx=\"1\"/>", &notesBox,
                      Paragraph(Run("Click to edit Master text styles")))) +
           kColourMap + "<p:notesStyle>" + Level("lvl1pPr", 1200, "tx1", false) + "</p:notesStyle></p:notesMaster>";
}

// Maps part names to contents. A new slide needs an entry in several places: its content type, its
// p:sldId, its relationship from the presentation, the slide itself and the slide's own
// relationships. The map sorts by name, and as "[" comes before "_" and "p", the content types
// part is the first entry handed to the zip writer.
Parts SampleDeck() {
    Parts parts;
    // The default for "xml" says only that a part is XML, so a part with a meaning of its own
    // needs an Override; relationship parts are covered by the default for "rels". Part names
    // start with a slash here, the map's keys don't.
    parts["[Content_Types].xml"] =
        kXml + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
               "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
               "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
               "<Override PartName=\"/ppt/presentation.xml\" ContentType=\"" + kType + "presentationml.presentation.main+xml\"/>"
               "<Override PartName=\"/ppt/slideMasters/slideMaster1.xml\" ContentType=\"" + kType + "presentationml.slideMaster+xml\"/>"
               "<Override PartName=\"/ppt/slideLayouts/slideLayout1.xml\" ContentType=\"" + kType + "presentationml.slideLayout+xml\"/>"
               "<Override PartName=\"/ppt/slideLayouts/slideLayout2.xml\" ContentType=\"" + kType + "presentationml.slideLayout+xml\"/>"
               "<Override PartName=\"/ppt/notesMasters/notesMaster1.xml\" ContentType=\"" + kType + "presentationml.notesMaster+xml\"/>"
               "<Override PartName=\"/ppt/theme/theme1.xml\" ContentType=\"" + kType + "theme+xml\"/>"
               "<Override PartName=\"/ppt/theme/theme2.xml\" ContentType=\"" + kType + "theme+xml\"/>"
               "<Override PartName=\"/ppt/slides/slide1.xml\" ContentType=\"" + kType + "presentationml.slide+xml\"/>"
               "<Override PartName=\"/ppt/slides/slide2.xml\" ContentType=\"" + kType + "presentationml.slide+xml\"/>"
               "<Override PartName=\"/ppt/slides/slide3.xml\" ContentType=\"" + kType + "presentationml.slide+xml\"/>"
               "<Override PartName=\"/ppt/slides/slide4.xml\" ContentType=\"" + kType + "presentationml.slide+xml\"/>"
               "<Override PartName=\"/ppt/notesSlides/notesSlide1.xml\" ContentType=\"" + kType + "presentationml.notesSlide+xml\"/>"
               "<Override PartName=\"/ppt/notesSlides/notesSlide2.xml\" ContentType=\"" + kType + "presentationml.notesSlide+xml\"/>"
               "</Types>";
    // The package's entry point: a reader finds the presentation through this relationship.
    parts["_rels/.rels"] = Rels({{"officeDocument", "ppt/presentation.xml"}});
    // The r:id values follow the order of the relationships below: rId1 the slide master, rId2 the
    // notes master, rId3 to rId6 the slides. The order of the p:sldId elements is the order of the
    // slides, and their numeric ids start at 256, the lowest allowed.
    parts["ppt/presentation.xml"] =
        kXml + "<p:presentation" + kNs + "><p:sldMasterIdLst><p:sldMasterId id=\"2147483648\" r:id=\"rId1\"/></p:sldMasterIdLst>"
               "<p:notesMasterIdLst><p:notesMasterId r:id=\"rId2\"/></p:notesMasterIdLst><p:sldIdLst>"
               "<p:sldId id=\"256\" r:id=\"rId3\"/><p:sldId id=\"257\" r:id=\"rId4\"/><p:sldId id=\"258\" r:id=\"rId5\"/>"
               "<p:sldId id=\"259\" r:id=\"rId6\"/></p:sldIdLst><p:sldSz cx=\"" + std::to_string(kSlideWidth) + "\" cy=\"" +
               std::to_string(kSlideHeight) + "\"/><p:notesSz cx=\"6858000\" cy=\"9144000\"/></p:presentation>";
    // The theme comes last, as rId7, so that it doesn't shift the ids that presentation.xml names.
    parts["ppt/_rels/presentation.xml.rels"] =
        Rels({{"slideMaster", "slideMasters/slideMaster1.xml"}, {"notesMaster", "notesMasters/notesMaster1.xml"},
              {"slide", "slides/slide1.xml"}, {"slide", "slides/slide2.xml"}, {"slide", "slides/slide3.xml"},
              {"slide", "slides/slide4.xml"}, {"theme", "theme/theme1.xml"}});
    parts["ppt/theme/theme1.xml"] = Theme("Northwind");
    // A second theme part because each master has a theme of its own; the notes master points to
    // this one.
    parts["ppt/theme/theme2.xml"] = Theme("Northwind Notes");
    parts["ppt/slideMasters/slideMaster1.xml"] = SlideMaster();
    // Layouts first: the master's layout list names them as rId1 and rId2.
    parts["ppt/slideMasters/_rels/slideMaster1.xml.rels"] =
        Rels({{"slideLayout", "../slideLayouts/slideLayout1.xml"}, {"slideLayout", "../slideLayouts/slideLayout2.xml"},
              {"theme", "../theme/theme1.xml"}});
    parts["ppt/slideLayouts/slideLayout1.xml"] = Layout("title", "Title Slide", true);
    parts["ppt/slideLayouts/slideLayout2.xml"] = Layout("obj", "Title and Content", false);
    // Layout and master refer to each other, and both layouts belong to the one master.
    for (const char* layout : {"slideLayout1", "slideLayout2"})
        parts[std::string("ppt/slideLayouts/_rels/") + layout + ".xml.rels"] = Rels({{"slideMaster", "../slideMasters/slideMaster1.xml"}});
    parts["ppt/notesMasters/notesMaster1.xml"] = NotesMaster();
    parts["ppt/notesMasters/_rels/notesMaster1.xml.rels"] = Rels({{"theme", "../theme/theme2.xml"}});

    // Null boxes: title and subtitle match the first layout's placeholders by type and idx and
    // appear where that layout puts them.
    parts["ppt/slides/slide1.xml"] = Slide(
        Shape(2, "Title 1", "<p:ph type=\"ctrTitle\"/>", nullptr, Paragraph(Run("Solar Power for Every Roof"))) +
        Shape(3, "Subtitle 2", "<p:ph type=\"subTitle\" idx=\"1\"/>", nullptr, Paragraph(Run("Quarterly review, spring 2026"))));
    // The last paragraph is split into three runs to make the figure bold; the spaces around it
    // belong to the neighbouring runs.
    parts["ppt/slides/slide2.xml"] = Slide(
        Shape(2, "Title 1", "<p:ph type=\"title\"/>", nullptr, Paragraph(Run("Our Results"))) +
        Shape(3, "Content Placeholder 2", "<p:ph idx=\"1\"/>", nullptr,
              Paragraph(Run("Sales grew by 12% this quarter.")) + Paragraph(Run("We installed 340 new systems.")) +
                  Paragraph(Run("Customer satisfaction is at ") + Run("4.6", " b=\"1\"") + Run(" out of 5."))));
    parts["ppt/slides/slide3.xml"] = Slide(
        Shape(2, "Title 1", "<p:ph type=\"title\"/>", nullptr, Paragraph(Run("Installations by Region"))) + Table());
    // Ids 2, 4 to 6 within the group, then 7: no two shapes of the slide share one.
    parts["ppt/slides/slide4.xml"] = Slide(
        Shape(2, "Title 1", "<p:ph type=\"title\"/>", nullptr, Paragraph(Run("Next Steps"))) + Group() +
        Shape(7, "TextBox 6", "", &kQuestionsBox,
              Paragraph(Run("Questions? Write to info@example.com.", " sz=\"1800\" i=\"1\"",
                            "<a:solidFill><a:schemeClr val=\"accent2\"/></a:solidFill>")),
              true));
    // Nothing in the slide names these ids; layout and notes are found by relationship type. The
    // third and fourth slides have no notes and so no such relationship.
    parts["ppt/slides/_rels/slide1.xml.rels"] =
        Rels({{"slideLayout", "../slideLayouts/slideLayout1.xml"}, {"notesSlide", "../notesSlides/notesSlide1.xml"}});
    parts["ppt/slides/_rels/slide2.xml.rels"] =
        Rels({{"slideLayout", "../slideLayouts/slideLayout2.xml"}, {"notesSlide", "../notesSlides/notesSlide2.xml"}});
    parts["ppt/slides/_rels/slide3.xml.rels"] = Rels({{"slideLayout", "../slideLayouts/slideLayout2.xml"}});
    parts["ppt/slides/_rels/slide4.xml.rels"] = Rels({{"slideLayout", "../slideLayouts/slideLayout2.xml"}});
    parts["ppt/notesSlides/notesSlide1.xml"] =
        NotesSlide({"Welcome, everyone. This review covers sales, installations and the road ahead."});
    parts["ppt/notesSlides/notesSlide2.xml"] = NotesSlide({"Mention the new service team in the south."});
    // The link from notes back to their slide, the counterpart of the slide's own link. The
    // numbers must be those of the slides with notes.
    for (int n : {1, 2})
        parts["ppt/notesSlides/_rels/notesSlide" + std::to_string(n) + ".xml.rels"] =
            Rels({{"notesMaster", "../notesMasters/notesMaster1.xml"}, {"slide", "../slides/slide" + std::to_string(n) + ".xml"}});
    return parts;
}

}  // namespace

// Returns 0 when done, 1 when the file can't be written and 2 for wrong usage.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_sample_deck OUT.pptx\n", stderr);
        return 2;
    }
    powerpoint::pptx::ZipWriter zip;
    // The map is a temporary, kept alive by the range-for until the loop ends.
    for (auto& [name, content] : SampleDeck()) zip.AddEntry(name, content);
    // Binary mode, as newline translation on some platforms would corrupt the zip.
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    // Comes after the last AddEntry, since it yields the bytes of the finished package.
    const std::string bytes = zip.Finish();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also ends here: the stream stays in its failed state and the write does
    // nothing.
    if (!out) {
        std::fprintf(stderr, "make_sample_deck: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
