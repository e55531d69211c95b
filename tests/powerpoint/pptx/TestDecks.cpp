// The tests' own decks, written out part by part.
#include "TestDecks.h"

#include "powerpoint/pptx/Package.h"
#include "powerpoint/pptx/ZipArchive.h"

namespace pptxtest {
namespace {

// Builds presentation packages in memory as maps from part name to content, with the XML put
// together from strings. Small helpers make runs, paragraphs, shapes and shape trees; others wrap
// these into masters, layouts, slides and notes pages. Base gathers the parts the decks have in
// common, and PlainDeck, TalkDeck and FullDeck add their slides, further parts and, at the end,
// the list of content types. Parts refer to each other by relationship ids, so an id in a part's
// XML and the entry in its .rels part must change together. Zip and Unzip turn such a map into
// package bytes and back.
const std::string kXml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
// Begins with a space so that it can follow an element's name directly, as in "<p:sld" + kNs. The
// constants below that use it must stay below it, since statics of one file are initialised in the
// order they are written.
const std::string kNs =
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"";
// Stands before the short relationship types, so "slide" becomes the full type ending in
// "/relationships/slide".
const std::string kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
// Stands before the content types given to ContentTypes, which are therefore written without it,
// as in "theme+xml".
const std::string kType = "application/vnd.openxmlformats-officedocument.";

// Makes a .rels part from id -> (type, target). The map orders the ids as text, rId10 before rId2,
// which does no harm because relationships are looked up by id or type. Targets are relative to
// the folder of the part that owns the relationships, hence the "../" in those of slides and
// layouts.
std::string Rels(const std::map<std::string, std::pair<std::string, std::string>>& relationships) {
    std::string xml = kXml + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (const auto& [id, typeAndTarget] : relationships) {
        const std::string& type = typeAndTarget.first;
        // A type containing "://" is taken as complete and written as it stands; others get kRel
        // in front. This lets a deck use relationship types from outside the standard namespace.
        xml += "<Relationship Id=\"" + id + "\" Type=\"" + (type.find("://") == std::string::npos ? kRel + type : type) +
               "\" Target=\"" + typeAndTarget.second + "\"/>";
    }
    return xml + "</Relationships>";
}

// Names the parts with a leading slash, "/ppt/presentation.xml", while the keys of Parts have
// none. A part without an override falls back to the default for its extension, which exists here
// for rels and xml only; another extension needs a default of its own.
std::string ContentTypes(const std::map<std::string, std::string>& overrides) {
    std::string xml = kXml + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                             "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
    for (const auto& [part, type] : overrides) xml += "<Override PartName=\"" + part + "\" ContentType=\"" + kType + type + "\"/>";
    return xml + "</Types>";
}

// Shapes carry a creation id under a namespace declared on the element, as current presentation
// programs write them.
std::string Sp(int id, const std::string& name, const std::string& ph, const std::string& body, const std::string& extra = "") {
    // The placeholder element and the extra markup go into nvPr in this order, and an empty body
    // leaves the text body out altogether. A body may start with a list style, since it follows
    // bodyPr directly. The creation id ends in id % 10 to keep its last group at twelve digits:
    // shape 7 ends in 7, shape 10 in 0.
    return "<p:sp><p:nvSpPr><p:cNvPr id=\"" + std::to_string(id) + "\" name=\"" + name +
           "\"><a:extLst><a:ext uri=\"{FF2B5EF4-FFF2-40B4-BE49-F238E27FC236}\"><a16:creationId "
           "xmlns:a16=\"http://schemas.microsoft.com/office/drawing/2014/main\" id=\"{00000000-0000-0000-0000-00000000000" +
           std::to_string(id % 10) + "}\"/></a:ext></a:extLst></p:cNvPr><p:cNvSpPr/><p:nvPr>" + ph + extra +
           "</p:nvPr></p:nvSpPr><p:spPr/>" + (body.empty() ? "" : "<p:txBody><a:bodyPr/>" + body + "</p:txBody>") + "</p:sp>";
}

// The group properties have to come before the shapes. The tree itself takes id 1, so the shapes
// of a page count from 2.
std::string Tree(const std::string& shapes) {
    return "<p:spTree><p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr/>" + shapes + "</p:spTree>";
}

// The content may be anything a paragraph holds, breaks and fields included, not just what R
// returns.
std::string P(const std::string& runs) { return "<a:p>" + runs + "</a:p>"; }
// The text goes in unescaped, so an ampersand or angle bracket must be passed as an entity.
// Properties given by the caller replace the default as a whole, so they have to state the
// language again if the run is to have one.
std::string R(const std::string& text, const std::string& properties = "<a:rPr lang=\"en-US\"/>") {
    return "<a:r>" + properties + "<a:t>" + text + "</a:t></a:r>";
}

// The twelve colours all differ, and so do the major and minor Latin fonts, so a resolved value
// shows which slot it came from. The first dark colour is a system colour whose stated last value
// is 101010.
const std::string kTheme = kXml + "<a:theme" + kNs + " name=\"Test\"><a:themeElements><a:clrScheme name=\"Test\">"
    "<a:dk1><a:sysClr val=\"windowText\" lastClr=\"101010\"/></a:dk1><a:lt1><a:srgbClr val=\"FAFAFA\"/></a:lt1>"
    "<a:dk2><a:srgbClr val=\"202020\"/></a:dk2><a:lt2><a:srgbClr val=\"E0E0E0\"/></a:lt2>"
    "<a:accent1><a:srgbClr val=\"C00000\"/></a:accent1><a:accent2><a:srgbClr val=\"00C000\"/></a:accent2>"
    "<a:accent3><a:srgbClr val=\"0000C0\"/></a:accent3><a:accent4><a:srgbClr val=\"C0C000\"/></a:accent4>"
    "<a:accent5><a:srgbClr val=\"00C0C0\"/></a:accent5><a:accent6><a:srgbClr val=\"C000C0\"/></a:accent6>"
    "<a:hlink><a:srgbClr val=\"0000FF\"/></a:hlink><a:folHlink><a:srgbClr val=\"800080\"/></a:folHlink></a:clrScheme>"
    "<a:fontScheme name=\"Test\"><a:majorFont><a:latin typeface=\"Major Sans\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:majorFont>"
    "<a:minorFont><a:latin typeface=\"Minor Serif\"/><a:ea typeface=\"Minor EA\"/><a:cs typeface=\"\"/></a:minorFont></a:fontScheme>"
    "<a:fmtScheme name=\"Test\"/></a:themeElements></a:theme>";

// Ties the names used in text to theme slots: tx1 reads dk1 and so gives 101010, bg1 reads lt1 and
// gives FAFAFA. The slide, notes and handout masters share this map.
const std::string kClrMap = "<p:clrMap bg1=\"lt1\" tx1=\"dk1\" bg2=\"lt2\" tx2=\"dk2\" accent1=\"accent1\" accent2=\"accent2\" "
                            "accent3=\"accent3\" accent4=\"accent4\" accent5=\"accent5\" accent6=\"accent6\" hlink=\"hlink\" folHlink=\"folHlink\"/>";

// Sizes are in hundredths of a point: titles have 44 points in tx2, which leads through dk2 to
// 202020; first-level body text has 32 points in accent1, C00000; the second level states 28
// points and no colour. Title and body hold prompts, while the footer has words of its own and the
// slide number is a field.
std::string Master() {
    // The layout list names rId1 and rId2, which Base writes in the master's relationships. Its
    // numeric ids follow on from the master's 2147483648 in Presentation, because masters and
    // layouts share one range and may not repeat an id.
    return kXml + "<p:sldMaster" + kNs + "><p:cSld name=\"Office Theme\"><p:bg><p:bgPr><a:solidFill><a:schemeClr val=\"bg2\"/></a:solidFill>"
           "<a:effectLst/></p:bgPr></p:bg>" +
           Tree(Sp(2, "Title Placeholder 1", "<p:ph type=\"title\"/>", P(R("Click to edit Master title style"))) +
                Sp(3, "Text Placeholder 2", "<p:ph type=\"body\" idx=\"1\"/>",
                   P(R("Click to edit Master text styles")) + "<a:p><a:pPr lvl=\"1\"/>" + R("Second level") + "</a:p>") +
                Sp(4, "Footer Placeholder 3", "<p:ph type=\"ftr\" sz=\"quarter\" idx=\"3\"/>", P(R("Company Footer"))) +
                Sp(5, "Slide Number Placeholder 4", "<p:ph type=\"sldNum\" sz=\"quarter\" idx=\"4\"/>",
                   P("<a:fld id=\"{11111111-2222-3333-4444-555555555555}\" type=\"slidenum\"><a:rPr lang=\"en-US\"/><a:t>&#8249;#&#8250;</a:t></a:fld>"))) +
           "</p:cSld>" + kClrMap +
           "<p:sldLayoutIdLst><p:sldLayoutId id=\"2147483649\" r:id=\"rId1\"/><p:sldLayoutId id=\"2147483650\" r:id=\"rId2\"/></p:sldLayoutIdLst>"
           "<p:txStyles><p:titleStyle><a:lvl1pPr><a:defRPr sz=\"4400\"><a:solidFill><a:schemeClr val=\"tx2\"/></a:solidFill>"
           "<a:latin typeface=\"+mj-lt\"/></a:defRPr></a:lvl1pPr></p:titleStyle>"
           "<p:bodyStyle><a:lvl1pPr><a:defRPr sz=\"3200\"><a:solidFill><a:schemeClr val=\"accent1\"/></a:solidFill></a:defRPr></a:lvl1pPr>"
           "<a:lvl2pPr><a:defRPr sz=\"2800\"/></a:lvl2pPr></p:bodyStyle>"
           "<p:otherStyle><a:lvl1pPr><a:defRPr sz=\"1200\"/></a:lvl1pPr></p:otherStyle></p:txStyles></p:sldMaster>";
}

// The type and the name go in as attributes, and the shapes are the finished XML of Sp calls. The
// layout takes over its master's colour map unchanged.
std::string Layout(const std::string& type, const std::string& name, const std::string& shapes) {
    return kXml + "<p:sldLayout" + kNs + " type=\"" + type + "\" preserve=\"1\"><p:cSld name=\"" + name + "\">" + Tree(shapes) +
           "</p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sldLayout>";
}

// The attributes follow the namespaces directly and need a leading space, as in " show=\"0\"".
// What is passed as afterTree lands inside cSld behind the shape tree, the place for a slide's
// custom data. A colour map passed in replaces the reference to the master's.
std::string Slide(const std::string& shapes, const std::string& attributes = "", const std::string& afterTree = "",
                  const std::string& colourMap = "<a:masterClrMapping/>") {
    return kXml + "<p:sld" + kNs + attributes + "><p:cSld>" + Tree(shapes) + afterTree + "</p:cSld><p:clrMapOvr>" + colourMap +
           "</p:clrMapOvr></p:sld>";
}

std::string Presentation(int slides, bool withOtherMasters) {
    std::string ids;
    // Slide ids start at 256, the lowest the format allows, and relationship ids at rId10, which
    // leaves the low ones to masters, theme and table styles. Two slides give 256 with rId10 and
    // 257 with rId11; Base must count the same way.
    for (int i = 0; i < slides; ++i) ids += "<p:sldId id=\"" + std::to_string(256 + i) + "\" r:id=\"rId" + std::to_string(10 + i) + "\"/>";
    // The format fixes the order of these lists: slide masters, notes master, handout master,
    // slides, then the sizes and the default text style. That style gives 18 points, tx1 and the
    // minor fonts where nothing nearer to the text states otherwise.
    return kXml + "<p:presentation" + kNs + " saveSubsetFonts=\"1\"><p:sldMasterIdLst><p:sldMasterId id=\"2147483648\" r:id=\"rId1\"/></p:sldMasterIdLst>" +
           (withOtherMasters ? "<p:notesMasterIdLst><p:notesMasterId r:id=\"rId3\"/></p:notesMasterIdLst>"
                               "<p:handoutMasterIdLst><p:handoutMasterId r:id=\"rId4\"/></p:handoutMasterIdLst>"
                             : "") +
           "<p:sldIdLst>" + ids + "</p:sldIdLst><p:sldSz cx=\"12192000\" cy=\"6858000\"/><p:notesSz cx=\"6858000\" cy=\"9144000\"/>"
           "<p:defaultTextStyle><a:defPPr><a:defRPr lang=\"en-US\"/></a:defPPr><a:lvl1pPr><a:defRPr sz=\"1800\"><a:solidFill><a:schemeClr val=\"tx1\"/></a:solidFill>"
           "<a:latin typeface=\"+mn-lt\"/><a:ea typeface=\"+mn-ea\"/></a:defRPr></a:lvl1pPr></p:defaultTextStyle></p:presentation>";
}

// Covers the parts Base writes and also the slides, which the decks write themselves. It returns a
// fresh map, to which a deck adds the types of its further parts before calling ContentTypes.
std::map<std::string, std::string> BaseTypes(int slides) {
    std::map<std::string, std::string> types = {
        {"/ppt/presentation.xml", "presentationml.presentation.main+xml"},
        {"/ppt/slideMasters/slideMaster1.xml", "presentationml.slideMaster+xml"},
        {"/ppt/slideLayouts/slideLayout1.xml", "presentationml.slideLayout+xml"},
        {"/ppt/slideLayouts/slideLayout2.xml", "presentationml.slideLayout+xml"},
        {"/ppt/theme/theme1.xml", "theme+xml"},
    };
    for (int i = 1; i <= slides; ++i) types["/ppt/slides/slide" + std::to_string(i) + ".xml"] = "presentationml.slide+xml";
    return types;
}

// Writes no slide, no content types and no notes or handout master, though its relationships
// already name the slides. With withOtherMasters the caller must also supply both of those
// masters, through AddOtherMasters, and ppt/tableStyles.xml, or the relationships point at
// nothing.
Parts Base(int slides, bool withOtherMasters) {
    Parts parts;
    // The entry to the package: a reader finds the presentation part through this relationship and
    // the rest from there.
    parts["_rels/.rels"] = Rels({{"rId1", {"officeDocument", "ppt/presentation.xml"}}});
    std::map<std::string, std::pair<std::string, std::string>> presentationRels = {{"rId1", {"slideMaster", "slideMasters/slideMaster1.xml"}},
                                                                                  {"rId2", {"theme", "theme/theme1.xml"}}};
    // rId3 and rId4 are the ids Presentation writes under the same flag. rId5 appears nowhere in
    // its XML, since table styles are reached through the relationship's type.
    if (withOtherMasters) {
        presentationRels["rId3"] = {"notesMaster", "notesMasters/notesMaster1.xml"};
        presentationRels["rId4"] = {"handoutMaster", "handoutMasters/handoutMaster1.xml"};
        presentationRels["rId5"] = {"tableStyles", "tableStyles.xml"};
    }
    // Slide indexes start at 0 and file names at 1, so index 0 becomes rId10 with
    // slides/slide1.xml, in step with the ids in Presentation.
    for (int i = 0; i < slides; ++i) presentationRels["rId" + std::to_string(10 + i)] = {"slide", "slides/slide" + std::to_string(i + 1) + ".xml"};
    parts["ppt/_rels/presentation.xml.rels"] = Rels(presentationRels);
    parts["ppt/presentation.xml"] = Presentation(slides, withOtherMasters);
    parts["ppt/theme/theme1.xml"] = kTheme;
    parts["ppt/slideMasters/slideMaster1.xml"] = Master();
    // The first two ids are those in the master's layout list, so swapping their targets would
    // swap the order of the layouts.
    parts["ppt/slideMasters/_rels/slideMaster1.xml.rels"] = Rels({{"rId1", {"slideLayout", "../slideLayouts/slideLayout1.xml"}},
                                                                   {"rId2", {"slideLayout", "../slideLayouts/slideLayout2.xml"}},
                                                                   {"rId3", {"theme", "../theme/theme1.xml"}}});
    // The subtitle states 24 points for its first level, which stands above the 32 of the master's
    // body style. "Logo Text" is no placeholder, so its words are the layout's own and not a
    // prompt.
    parts["ppt/slideLayouts/slideLayout1.xml"] =
        Layout("title", "Title Slide",
               Sp(2, "Title 1", "<p:ph type=\"ctrTitle\"/>", P(R("Click to edit Master title style"))) +
                   Sp(3, "Subtitle 2", "<p:ph type=\"subTitle\" idx=\"1\"/>",
                      "<a:lstStyle><a:lvl1pPr><a:defRPr sz=\"2400\"/></a:lvl1pPr></a:lstStyle>" + P(R("Click to edit Master subtitle style"))) +
                   Sp(4, "Logo Text", "", P(R("Layout logo text"))));
    // The content placeholder has a prompt of its own wording, marked by hasCustomPrompt, so it
    // cannot be told by the usual "Click to edit". Slides refer to it by idx 1.
    parts["ppt/slideLayouts/slideLayout2.xml"] =
        Layout("obj", "Title and Content",
               Sp(2, "Title 1", "<p:ph type=\"title\"/>", P(R("Click to edit Master title style"))) +
                   Sp(3, "Content Placeholder 2", "<p:ph idx=\"1\" hasCustomPrompt=\"1\"/>", P(R("Type your agenda here"))));
    // Each layout points back to the master, which completes the way from a slide through its
    // layout to the master's styles.
    for (const char* layout : {"ppt/slideLayouts/_rels/slideLayout1.xml.rels", "ppt/slideLayouts/_rels/slideLayout2.xml.rels"}) {
        parts[layout] = Rels({{"rId1", {"slideMaster", "../slideMasters/slideMaster1.xml"}}});
    }
    return parts;
}

// The notes master and the handout master that Base(…, true) names.
void AddOtherMasters(Parts& parts) {
    // Here too a prompt and real words stand side by side: the notes body only prompts, the header
    // says "Notes header". Notes text gets 12 points from the master's own style.
    parts["ppt/notesMasters/notesMaster1.xml"] =
        kXml + "<p:notesMaster" + kNs + "><p:cSld>" +
        Tree(Sp(2, "Notes Placeholder 1", "<p:ph type=\"body\" sz=\"quarter\" idx=\"1\"/>", P(R("Click to edit Master text styles"))) +
             Sp(3, "Header Placeholder 2", "<p:ph type=\"hdr\" sz=\"quarter\"/>", P(R("Notes header")))) +
        "</p:cSld>" + kClrMap + "<p:notesStyle><a:lvl1pPr><a:defRPr sz=\"1200\"/></a:lvl1pPr></p:notesStyle></p:notesMaster>";
    // The notes master, like the handout master below, uses the slide master's theme, so a single
    // theme part serves the whole deck.
    parts["ppt/notesMasters/_rels/notesMaster1.xml.rels"] = Rels({{"rId1", {"theme", "../theme/theme1.xml"}}});
    parts["ppt/handoutMasters/handoutMaster1.xml"] =
        kXml + "<p:handoutMaster" + kNs + "><p:cSld>" +
        Tree(Sp(2, "Header Placeholder 1", "<p:ph type=\"hdr\" sz=\"quarter\"/>", P(R("Handout header")))) + "</p:cSld>" + kClrMap +
        "</p:handoutMaster>";
    parts["ppt/handoutMasters/_rels/handoutMaster1.xml.rels"] = Rels({{"rId1", {"theme", "../theme/theme1.xml"}}});
}

// A notes page of the given paragraphs for slide `n`.
std::string NotesPage(const std::string& paragraphs) {
    // Expects whole paragraphs, as P returns them. The slide image gets an empty body and so has
    // no text at all. The links to the notes master and to the slide are not made here; the caller
    // writes them in the page's relationships.
    return kXml + "<p:notes" + kNs + "><p:cSld>" +
           Tree(Sp(2, "Slide Image Placeholder 1", "<p:ph type=\"sldImg\"/>", "") +
                Sp(3, "Notes Placeholder 2", "<p:ph type=\"body\" idx=\"1\"/>", paragraphs)) +
           "</p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:notes>";
}

}  // namespace

// Accepts a map without content types as well and then simply writes what is there, so incomplete
// packages can be made too.
std::string Zip(const Parts& parts) {
    powerpoint::pptx::ZipWriter writer;
    // The content types first, as programs that stream packages expect.
    if (auto it = parts.find("[Content_Types].xml"); it != parts.end()) writer.AddEntry(it->first, it->second);
    // The other parts follow in the order of their names, so equal maps are written in the same
    // order. The content types are skipped here because a second entry of that name would follow
    // otherwise.
    for (const auto& [name, content] : parts) {
        if (name != "[Content_Types].xml") writer.AddEntry(name, content);
    }
    return writer.Finish();
}

// The order of the entries is lost in the map, so comparing two results compares contents only. If
// a name occurs twice, the later entry replaces the earlier one.
Parts Unzip(const std::string& bytes) {
    powerpoint::pptx::ZipReader reader(bytes);
    Parts parts;
    for (const auto& entry : reader.Entries()) parts[entry.name] = reader.Read(entry);
    return parts;
}

// The smallest deck: a title and a content placeholder on each slide, without notes, tables or
// further masters. It needs no type beyond those of BaseTypes.
Parts PlainDeck(int slides) {
    Parts parts = Base(slides, false);
    for (int i = 1; i <= slides; ++i) {
        const std::string n = std::to_string(i);
        // The second paragraph is one sentence in three runs, "A second-level point, ", "in bold"
        // and ".", so its formatting changes inside the sentence and again at the full stop.
        parts["ppt/slides/slide" + n + ".xml"] =
            Slide(Sp(2, "Title 1", "<p:ph type=\"title\"/>", P(R("Slide title " + n))) +
                  Sp(3, "Content Placeholder 2", "<p:ph idx=\"1\"/>",
                     P(R("The first point of slide " + n + " says something.")) +
                         "<a:p><a:pPr lvl=\"1\"/>" + R("A second-level point, ") + R("in bold", "<a:rPr lang=\"en-US\" b=\"1\"/>") + R(".") + "</a:p>"));
        // The second layout has the two placeholders these slides fill, the title and the one with
        // idx 1, so their text can inherit through it.
        parts["ppt/slides/_rels/slide" + n + ".xml.rels"] = Rels({{"rId1", {"slideLayout", "../slideLayouts/slideLayout2.xml"}}});
    }
    parts["[Content_Types].xml"] = ContentTypes(BaseTypes(slides));
    return parts;
}

// A deck that grows with the number of slides: each adds a title, four points of several sentences
// and a notes page. The notes and handout masters are there because the notes pages need the first
// and Base(…, true) names both.
Parts TalkDeck(int slides) {
    Parts parts = Base(slides, true);
    AddOtherMasters(parts);
    auto types = BaseTypes(slides);
    types["/ppt/notesMasters/notesMaster1.xml"] = "presentationml.notesMaster+xml";
    types["/ppt/handoutMasters/handoutMaster1.xml"] = "presentationml.handoutMaster+xml";
    const std::string bold = "<a:rPr lang=\"en-US\" b=\"1\"/>";
    for (int i = 1; i <= slides; ++i) {
        const std::string n = std::to_string(i);
        std::string body;
        // Levels alternate, as point % 2 gives 1, 0, 1, 0 for the four points; level 0 is the
        // first level.
        for (int point = 1; point <= 4; ++point) {
            const std::string p = std::to_string(point);
            // Three sentences over three runs, whose borders do not match: the second sentence
            // starts in the bold run "It is backed" and ends in the next with "by figures from
            // 2001." for the first point. Splitting such a paragraph into sentences has to cross a
            // change of format.
            body += "<a:p><a:pPr lvl=\"" + std::to_string(point % 2) + "\"/>" + R("Point " + p + " of slide " + n + " makes its case. ") +
                    R("It is backed", bold) + R(" by figures from " + std::to_string(2000 + point) + ". Questions follow.") + "</a:p>";
        }
        parts["ppt/slides/slide" + n + ".xml"] = Slide(Sp(2, "Title 1", "<p:ph type=\"title\"/>", P(R("Slide title " + n))) +
                                                       Sp(3, "Content Placeholder 2", "<p:ph idx=\"1\"/>", body));
        // The slide names its notes page here, and the page names the slide in its own
        // relationships below; both directions must carry the same number.
        parts["ppt/slides/_rels/slide" + n + ".xml.rels"] = Rels({{"rId1", {"slideLayout", "../slideLayouts/slideLayout2.xml"}},
                                                                  {"rId2", {"notesSlide", "../notesSlides/notesSlide" + n + ".xml"}}});
        // The first paragraph has two sentences and the second one, so the page's three sentences
        // do not coincide with its paragraphs.
        parts["ppt/notesSlides/notesSlide" + n + ".xml"] =
            NotesPage(P(R("Open slide " + n + " with the headline. Then pause.")) + P(R("Take questions at the end.")));
        parts["ppt/notesSlides/_rels/notesSlide" + n + ".xml.rels"] = Rels({{"rId1", {"notesMaster", "../notesMasters/notesMaster1.xml"}},
                                                                            {"rId2", {"slide", "../slides/slide" + n + ".xml"}}});
        types["/ppt/notesSlides/notesSlide" + n + ".xml"] = "presentationml.notesSlide+xml";
    }
    // The list holds no style, but the part has to be there because Base(…, true) writes a
    // relationship to it.
    parts["ppt/tableStyles.xml"] = kXml + "<a:tblStyleLst" + kNs + " def=\"{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}\"/>";
    types["/ppt/tableStyles.xml"] = "presentationml.tableStyles+xml";
    parts["[Content_Types].xml"] = ContentTypes(types);
    return parts;
}

// Puts many kinds of content into two slides. The first shows a text box, nested groups, a table
// and alternate content and has notes; the second is hidden and carries a chart and a diagram.
// Tags, a picture and a comment come along as parts that hold no slide text.
Parts FullDeck() {
    Parts parts = Base(2, true);
    // The first three runs differ in what they state only by the language and the spelling mark of
    // "text"; a break and a slide number field follow in the same paragraph. The second paragraph
    // has a shadowed run, then an italic, raised one in accent2 at half luminance. The custom data
    // at the end refers to rId5, the first tag part.
    const std::string textBox =
        Sp(4, "Text Box 3", "",
           P(R("Plain ") + R("text", "<a:rPr lang=\"de-DE\" err=\"1\"/>") + R(" joined") + "<a:br><a:rPr lang=\"en-US\"/></a:br>" +
             R("after break") + "<a:fld id=\"{AAAAAAAA-2222-3333-4444-555555555555}\" type=\"slidenum\"><a:rPr lang=\"en-US\"/><a:t>1</a:t></a:fld>") +
               P(R("Shadowed", "<a:rPr lang=\"en-US\"><a:effectLst><a:outerShdw blurRad=\"38100\" dist=\"38100\" dir=\"2700000\">"
                               "<a:srgbClr val=\"000000\"/></a:outerShdw></a:effectLst></a:rPr>") +
                 R("Accent", "<a:rPr lang=\"en-US\" i=\"1\" baseline=\"30000\"><a:solidFill><a:schemeClr val=\"accent2\"><a:lumMod val=\"50000\"/></a:schemeClr></a:solidFill></a:rPr>")),
           "<p:custDataLst><p:tags r:id=\"rId5\"/></p:custDataLst><p:extLst><p:ext uri=\"{D42A27DB-BD31-4B8C-83A1-F6EECF244321}\"/></p:extLst>");
    // Two levels of groups, so a walk has to descend twice to reach "Deep in group". That
    // rectangle is written out because Sp has no place for a shape style; its style gives the text
    // the major font and the lt1 colour.
    const std::string group =
        "<p:grpSp><p:nvGrpSpPr><p:cNvPr id=\"5\" name=\"Group 4\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr/>" +
        Sp(6, "Oval 5", "", P(R("In group"))) +
        "<p:grpSp><p:nvGrpSpPr><p:cNvPr id=\"7\" name=\"Group 6\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr/>" +
        "<p:sp><p:nvSpPr><p:cNvPr id=\"8\" name=\"Rectangle 7\"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr/><p:style><a:lnRef idx=\"1\"/>"
        "<a:fillRef idx=\"1\"/><a:effectRef idx=\"0\"/><a:fontRef idx=\"major\"><a:schemeClr val=\"lt1\"/></a:fontRef></p:style>"
        "<p:txBody><a:bodyPr/>" + P(R("Deep in group")) + "</p:txBody></p:sp></p:grpSp></p:grpSp>";
    // Empty text still gives a paragraph, only without a run, because a cell's text body must hold
    // at least one. Attributes need a leading space.
    auto cell = [](const std::string& text, const std::string& attributes = "") {
        return "<a:tc" + attributes + "><a:txBody><a:bodyPr/><a:lstStyle/>" + P(text.empty() ? "" : R(text)) + "</a:txBody><a:tcPr/></a:tc>";
    };
    // Both rows have two cells though the first shows only one: "Cell A1" spans two columns and
    // its covered neighbour stays in the file, marked hMerge. The style id is that of the style in
    // ppt/tableStyles.xml, and firstRow switches on that style's own look for the top row.
    const std::string table =
        "<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id=\"9\" name=\"Table 8\"/><p:cNvGraphicFramePr/><p:nvPr/></p:nvGraphicFramePr>"
        "<p:xfrm/><a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/table\"><a:tbl>"
        "<a:tblPr firstRow=\"1\" bandRow=\"1\"><a:tableStyleId>{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}</a:tableStyleId></a:tblPr><a:tblGrid>"
        "<a:gridCol w=\"100\"/><a:gridCol w=\"100\"/></a:tblGrid><a:tr h=\"10\">" +
        cell("Cell A1", " gridSpan=\"2\"") + cell("", " hMerge=\"1\"") + "</a:tr><a:tr h=\"10\">" + cell("Cell A2") + cell("Cell B2") +
        "</a:tr></a:tbl></a:graphicData></a:graphic></p:graphicFrame>";
    // A shape that programs knowing an extension show from the choice, others from the fallback.
    const std::string alternate =
        "<mc:AlternateContent xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\"><mc:Choice "
        "xmlns:a14=\"http://schemas.microsoft.com/office/drawing/2010/main\" Requires=\"a14\">" +
        Sp(10, "Equation 9", "", P(R("Choice text"))) + "</mc:Choice><mc:Fallback>" + Sp(10, "Equation 9", "", P(R("Choice text"))) +
        "</mc:Fallback></mc:AlternateContent>";
    // The shapes use the ids 2 to 10, groups and their members included; only the two branches of
    // the alternate content share one, as they are the same shape. The slide's own custom data
    // refers to rId6, apart from the text box's rId5.
    parts["ppt/slides/slide1.xml"] =
        Slide(Sp(2, "Title 1", "<p:ph type=\"ctrTitle\"/>", P(R("Welcome"))) +
                  Sp(3, "Subtitle 2", "<p:ph type=\"subTitle\" idx=\"1\"/>", P(R("Subtitle text"))) + textBox + group + table + alternate,
              "", "<p:custDataLst><p:tags r:id=\"rId6\"/></p:custDataLst>");
    // rId5 and rId6 must match the custom data of the text box and of the slide. The picture's
    // rId7 is not used in the slide's XML, so only this relationship ties the picture to the
    // slide.
    parts["ppt/slides/_rels/slide1.xml.rels"] = Rels({{"rId1", {"slideLayout", "../slideLayouts/slideLayout1.xml"}},
                                                      {"rId2", {"notesSlide", "../notesSlides/notesSlide1.xml"}},
                                                      {"rId5", {"tags", "../tags/tag1.xml"}},
                                                      {"rId6", {"tags", "../tags/tag2.xml"}},
                                                      {"rId7", {"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image", "../media/image1.png"}}});
    // Text in the table is dk1 throughout, but bold and lt1 in the first row: "Cell A1" comes out
    // bold in FAFAFA and "Cell A2" in 101010. The band is stated without any text properties, so
    // banding leaves the text alone.
    parts["ppt/tableStyles.xml"] =
        kXml + "<a:tblStyleLst" + kNs + " def=\"{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}\"><a:tblStyle styleId=\"{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}\" "
               "styleName=\"Medium Style 2 - Accent 1\"><a:wholeTbl><a:tcTxStyle><a:fontRef idx=\"minor\"><a:prstClr val=\"black\"/></a:fontRef>"
               "<a:schemeClr val=\"dk1\"/></a:tcTxStyle></a:wholeTbl><a:band1H><a:tcStyle/></a:band1H><a:firstRow><a:tcTxStyle b=\"on\">"
               "<a:fontRef idx=\"minor\"><a:prstClr val=\"black\"/></a:fontRef><a:schemeClr val=\"lt1\"/></a:tcTxStyle></a:firstRow></a:tblStyle></a:tblStyleLst>";
    // The value is written as XML, so it reads as "kept & read"; the name and value belong to a
    // tag, not to the text of the slide.
    parts["ppt/tags/tag1.xml"] = kXml + "<p:tagLst" + kNs + "><p:tag name=\"CUSTOMER\" val=\"kept &amp; read\"/></p:tagLst>";
    parts["ppt/tags/tag2.xml"] = kXml + "<p:tagLst" + kNs + "><p:tag name=\"SLIDETAG\" val=\"1\"/></p:tagLst>";
    // The length is given because the bytes contain zeros: taken as a plain C string, the content
    // would end after 8 bytes instead of 16.
    parts["ppt/media/image1.png"] = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

    // The frame holds no words itself. It only refers to rId2 in the slide's relationships, and
    // the titles are in the chart part found there.
    const std::string chartFrame =
        "<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id=\"3\" name=\"Chart 2\"/><p:cNvGraphicFramePr/><p:nvPr/></p:nvGraphicFramePr><p:xfrm/>"
        "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/chart\"><c:chart "
        "xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" r:id=\"rId2\"/></a:graphicData></a:graphic></p:graphicFrame>";
    // As with the chart, the words are elsewhere: r:dm leads through rId3 to the data part, which
    // holds the diagram's points.
    const std::string diagramFrame =
        "<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id=\"4\" name=\"Diagram 3\"/><p:cNvGraphicFramePr/><p:nvPr/></p:nvGraphicFramePr><p:xfrm/>"
        "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/diagram\"><dgm:relIds "
        "xmlns:dgm=\"http://schemas.openxmlformats.org/drawingml/2006/diagram\" r:dm=\"rId3\" r:lo=\"rId4\" r:qs=\"rId5\" r:cs=\"rId6\"/>"
        "</a:graphicData></a:graphic></p:graphicFrame>";
    // show="0" hides the slide. Its colour map swaps dark and light, so tx1 reads lt1 here and
    // gives FAFAFA where the first slide gets 101010.
    parts["ppt/slides/slide2.xml"] = Slide(Sp(2, "Title 1", "<p:ph type=\"title\"/>", P(R("Hidden slide title"))) + chartFrame + diagramFrame,
                                           " show=\"0\"", "", "<a:overrideClrMapping bg1=\"dk1\" tx1=\"lt1\" bg2=\"dk2\" tx2=\"lt2\" accent1=\"accent1\" "
                                                            "accent2=\"accent2\" accent3=\"accent3\" accent4=\"accent4\" accent5=\"accent5\" "
                                                            "accent6=\"accent6\" hlink=\"hlink\" folHlink=\"folHlink\"/>");
    // rId7 does not occur in the slide's XML. The diagram's data part names it as relId, and it is
    // looked up here among the slide's relationships. Its type lies outside the standard
    // namespace, so it is written in full for Rels to leave alone.
    parts["ppt/slides/_rels/slide2.xml.rels"] = Rels({{"rId1", {"slideLayout", "../slideLayouts/slideLayout2.xml"}},
                                                      {"rId2", {"chart", "../charts/chart1.xml"}},
                                                      {"rId3", {"diagramData", "../diagrams/data1.xml"}},
                                                      {"rId7", {"http://schemas.microsoft.com/office/2007/relationships/diagramDrawing", "../diagrams/drawing1.xml"}}});
    const std::string c = " xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\"";
    // The chart title's size and weight, 14 points and bold, are stated in its paragraph's default
    // run properties and not on the run, so they show only if that level is read. The axis title
    // states neither.
    parts["ppt/charts/chart1.xml"] =
        kXml + "<c:chartSpace" + c + kNs + "><c:chart><c:title><c:tx><c:rich><a:bodyPr/><a:lstStyle/><a:p><a:pPr><a:defRPr sz=\"1400\" b=\"1\"/></a:pPr>" +
        R("Sales by region") + "</a:p></c:rich></c:tx></c:title><c:plotArea><c:valAx><c:title><c:tx><c:rich><a:bodyPr/>" + P(R("Units")) +
        "</c:rich></c:tx></c:title></c:valAx></c:plotArea></c:chart></c:chartSpace>";
    const std::string dgm = " xmlns:dgm=\"http://schemas.openxmlformats.org/drawingml/2006/diagram\"";
    // Makes a point that carries text. Its id is what the pres points name in presAssocID.
    auto point = [](const std::string& id, const std::string& text) {
        return "<dgm:pt modelId=\"" + id + "\"><dgm:prSet/><dgm:spPr/><dgm:t><a:bodyPr/><a:lstStyle/>" + P(R(text)) + "</dgm:t></dgm:pt>";
    };
    // The words hang on the points {1} and {2}; the pres points {P1} and {P2} have no text and
    // only refer to them. The doc point has an empty paragraph, so it offers nothing to translate.
    // The extension at the end names the drawing by rId7.
    parts["ppt/diagrams/data1.xml"] =
        kXml + "<dgm:dataModel" + dgm + kNs + "><dgm:ptLst><dgm:pt modelId=\"{0}\" type=\"doc\"><dgm:prSet/><dgm:spPr/><dgm:t><a:bodyPr/><a:lstStyle/><a:p><a:endParaRPr lang=\"en-US\"/></a:p></dgm:t></dgm:pt>" +
        point("{1}", "Plan") + point("{2}", "Build") +
        "<dgm:pt modelId=\"{P1}\" type=\"pres\"><dgm:prSet presAssocID=\"{1}\" presName=\"node\"/><dgm:spPr/></dgm:pt>"
        "<dgm:pt modelId=\"{P2}\" type=\"pres\"><dgm:prSet presAssocID=\"{2}\" presName=\"node\"/><dgm:spPr/></dgm:pt>"
        "</dgm:ptLst><dgm:cxnLst/><dgm:extLst><a:ext uri=\"http://schemas.microsoft.com/office/drawing/2008/diagram\">"
        "<dsp:dataModelExt xmlns:dsp=\"http://schemas.microsoft.com/office/drawing/2008/diagram\" relId=\"rId7\" minVer=\"http://schemas.openxmlformats.org/drawingml/2006/diagram\"/>"
        "</a:ext></dgm:extLst></dgm:dataModel>";
    // Takes the id of a pres point, not that of the point with the text. The way from a drawn
    // shape to its source is therefore {P1}, presAssocID {1}, "Plan".
    auto drawn = [](const std::string& id, const std::string& text) {
        return "<dsp:sp modelId=\"" + id + "\"><dsp:nvSpPr><dsp:cNvPr id=\"0\" name=\"\"/><dsp:cNvSpPr/></dsp:nvSpPr><dsp:spPr/>"
               "<dsp:txBody><a:bodyPr/><a:lstStyle/><a:p>" + R(text, "<a:rPr lang=\"en-US\" sz=\"3100\" kern=\"1200\"/>") + "</a:p></dsp:txBody></dsp:sp>";
    };
    // A second copy of the diagram's words, as last drawn, with a fixed size of 31 points on each
    // run. It has to agree with the data part, so a change to "Plan" or "Build" must be made in
    // both.
    parts["ppt/diagrams/drawing1.xml"] = kXml + "<dsp:drawing xmlns:dsp=\"http://schemas.microsoft.com/office/drawing/2008/diagram\"" + dgm + kNs +
                                         "><dsp:spTree><dsp:nvGrpSpPr><dsp:cNvPr id=\"0\" name=\"\"/><dsp:cNvGrpSpPr/></dsp:nvGrpSpPr><dsp:grpSpPr/>" +
                                         drawn("{P1}", "Plan") + drawn("{P2}", "Build") + "</dsp:spTree></dsp:drawing>";

    // The same XML NotesPage would give for this single paragraph. Only the first slide has notes,
    // so the deck also covers a slide without them.
    parts["ppt/notesSlides/notesSlide1.xml"] =
        kXml + "<p:notes" + kNs + "><p:cSld>" +
        Tree(Sp(2, "Slide Image Placeholder 1", "<p:ph type=\"sldImg\"/>", "") +
             Sp(3, "Notes Placeholder 2", "<p:ph type=\"body\" idx=\"1\"/>", P(R("Speaker notes")))) +
        "</p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:notes>";
    // Links the page to its master and back to the slide, which names the page as its rId2.
    parts["ppt/notesSlides/_rels/notesSlide1.xml.rels"] = Rels({{"rId1", {"notesMaster", "../notesMasters/notesMaster1.xml"}},
                                                                {"rId2", {"slide", "../slides/slide1.xml"}}});
    // Supplies the two masters that Base(2, true) has already named; the table styles it also
    // names are written above.
    AddOtherMasters(parts);
    // Only the content types mention this part. No relationship leads to it, so it comes through a
    // save only if parts that nothing refers to are kept.
    parts["ppt/comments/comment1.xml"] = kXml + "<p:cmLst" + kNs + "><p:cm authorId=\"0\" idx=\"1\"><p:pos x=\"0\" y=\"0\"/><p:text>A reviewer's remark</p:text></p:cm></p:cmLst>";

    // Lists each part written above that needs a type of its own. The relationships go by their
    // default, and so does the picture once its extension has one.
    auto types = BaseTypes(2);
    types["/ppt/notesSlides/notesSlide1.xml"] = "presentationml.notesSlide+xml";
    types["/ppt/notesMasters/notesMaster1.xml"] = "presentationml.notesMaster+xml";
    types["/ppt/handoutMasters/handoutMaster1.xml"] = "presentationml.handoutMaster+xml";
    types["/ppt/charts/chart1.xml"] = "drawingml.chart+xml";
    types["/ppt/diagrams/data1.xml"] = "drawingml.diagramData+xml";
    types["/ppt/diagrams/drawing1.xml"] = "drawingml.diagramDrawing+xml";
    types["/ppt/tags/tag1.xml"] = "presentationml.tags+xml";
    types["/ppt/tags/tag2.xml"] = "presentationml.tags+xml";
    types["/ppt/comments/comment1.xml"] = "presentationml.comments+xml";
    types["/ppt/tableStyles.xml"] = "presentationml.tableStyles+xml";
    std::string contentTypes = ContentTypes(types);
    // ContentTypes knows no png, so the default is put in before the first override, next to the
    // other defaults. The position is there to be found because the map of types is not empty;
    // without an override, find would give npos and insert would throw.
    contentTypes.insert(contentTypes.find("<Override"), "<Default Extension=\"png\" ContentType=\"image/png\"/>");
    parts["[Content_Types].xml"] = contentTypes;
    return parts;
}

}  // namespace pptxtest
