// The deck: reading through DeckReader, and writing changed paragraphs and tags back.
#include "powerpoint/pptx/Deck.h"

#include "powerpoint/pptx/DeckReader.h"
#include "powerpoint/pptx/DeckShapes.h"
#include "powerpoint/pptx/Namespaces.h"
#include "powerpoint/pptx/PackageError.h"

namespace powerpoint::pptx {
namespace {

// Loads a presentation and carries later edits back into its XML parts. The constructor has
// DeckReader fill the places, shapes and frames; those hold handles into the package's parts, so
// an edit changes the XML, marks the part as changed and then refreshes the model to match. Text
// edits go through SetParagraph and SetParagraphCount, which also read the result again, while the
// tag setters share WriteTags and differ in the element that holds the tags. Nothing reaches the
// output bytes until Write is called on the deck.
const TextRun* FirstTextRun(const TextParagraph& paragraph) {
    for (const TextRun& run : paragraph.runs) {
        if (run.kind == RunKind::Text) return &run;
    }
    return nullptr;
}

// The formatting a run written into a kept copy gets: the copy's own look (a diagram's drawing
// has its sizes fitted to its shapes), changed where the new run differs from the first copy's
// look, with sizes scaled alike.
RunFormat InCopy(const RunFormat& run, const RunFormat& firstBase, const RunFormat& copyBase) {
    // Starting from the copy's format keeps what the new run leaves alone. Each property is taken
    // from the run only where it differs from firstBase.
    RunFormat format = copyBase;
    if (run.latinFont != firstBase.latinFont) format.latinFont = run.latinFont;
    if (run.eastAsianFont != firstBase.eastAsianFont) format.eastAsianFont = run.eastAsianFont;
    if (run.complexFont != firstBase.complexFont) format.complexFont = run.complexFont;
    // The size keeps the proportion between the copies: with 18 in the first, 12 in the copy and a
    // new run of 24, the copy gets 12 * 24 / 18 = 16. The test for a positive size also prevents a
    // division by zero.
    if (run.size != firstBase.size && firstBase.size > 0) format.size = copyBase.size * run.size / firstBase.size;
    if (run.baseline != firstBase.baseline) format.baseline = run.baseline;
    if (run.colour != firstBase.colour) format.colour = run.colour;
    if (run.bold != firstBase.bold) format.bold = run.bold;
    if (run.italic != firstBase.italic) format.italic = run.italic;
    if (run.underline != firstBase.underline) format.underline = run.underline;
    if (run.shadow != firstBase.shadow) format.shadow = run.shadow;
    if (run.emboss != firstBase.emboss) format.emboss = run.emboss;
    return format;
}

}  // namespace

Deck::Deck(std::string bytes, const PackageLimits& limits) : package_(std::make_unique<Package>(std::move(bytes), limits)) {
    // The package already exists when the reader runs, because the member initialiser comes before
    // the body. An exception from either one leaves no Deck behind.
    DeckReader(*this, limits).Read();
}

// The first master in the order of the places; the pointer leads into places_ and belongs to the
// deck.
const DeckPlace* Deck::Master() const {
    for (const DeckPlace& place : places_) {
        if (place.kind == PlaceKind::SlideMaster) return &place;
    }
    return nullptr;
}

Rgb Deck::SchemeColour(const DeckPlace& place, std::size_t index) {
    // A place without a theme resolves its colours against a default-constructed Theme instead of
    // a null pointer.
    static const Theme fallback;
    // The index is checked by at(), so a number past the end of the name list throws rather than
    // reading beyond it.
    return ResolveColour(ColourChoice::Scheme(kMappedColourNames.at(index)), place.theme ? *place.theme : fallback,
                         place.colourMap);
}

std::vector<Rgb> Deck::SchemeColours(const DeckPlace& place) {
    std::vector<Rgb> colours;
    for (std::size_t i = 0; i < kMappedColourNames.size(); ++i) colours.push_back(SchemeColour(place, i));
    return colours;
}

// Writes the runs into the frame's own paragraph first, then into the matching paragraph of each
// kept copy, and last reads the paragraph back from the XML. A plain string takes a shorter way
// through its store and returns early. References to the paragraph's old runs do not hold after
// the call.
void Deck::SetParagraph(TextFrame& frame, std::size_t index, const std::vector<TextRun>& runs) {
    if (index >= frame.paragraphs.size()) throw PackageError("no paragraph " + std::to_string(index + 1) + " in this text");
    TextParagraph& paragraph = frame.paragraphs[index];
    if (frame.plain) {
        // A plain string keeps no formatting: the runs' text, line breaks as spaces.
        std::string text;
        for (const TextRun& run : runs) text += run.text;
        for (char& c : text) {
            if (c == '\v' || c == '\n') c = ' ';
        }
        // The store updates the file; the lines after it bring the model's single paragraph to the
        // same text, keeping the first run's format if there was one.
        frame.plain->Write(text);
        TextRun written = paragraph.runs.empty() ? TextRun{} : paragraph.runs.front();
        written.text = text;
        paragraph.runs = {written};
        paragraph.readText = text;
        return;
    }
    // The old text and the first run's format are copied out before WriteParagraph changes the
    // paragraph. The old text is what finds the same paragraph in the copies, which still hold it,
    // and the old format is what InCopy compares against.
    const std::string readText = paragraph.readText;
    const TextRun* first = FirstTextRun(paragraph);
    const RunFormat firstBase = first ? first->format : RunFormat{};
    const StyleChain chain = BodyChain(*frame.part, frame.body, frame.context);
    WriteParagraph(paragraph, runs, frame.context, chain);

    for (TextCopy& copy : frame.copies) {
        TextContext context = frame.context;
        // The copy is read anew from its XML each time, as the frame keeps no paragraphs for it.
        std::vector<TextParagraph> copied = ReadTextBody(*copy.part, copy.body, context);
        TextParagraph* match = nullptr;
        for (TextParagraph& candidate : copied) {
            if (candidate.readText == readText) {
                match = &candidate;
                break;
            }
        }
        // When no text matches, position decides, but only with equal paragraph counts: index 2 of
        // 4 can stand for index 2 of another 4, but not for one of 3.
        if (match == nullptr && copied.size() == frame.paragraphs.size()) match = &copied[index];
        if (match == nullptr) continue;  // the drawing shows other text; the program lays it out anew
        const TextRun* copyFirst = FirstTextRun(*match);
        // A copy paragraph without a text run has no look of its own to start from, so the first
        // copy's serves.
        const RunFormat copyBase = copyFirst ? copyFirst->format : firstBase;
        // Fields and other kept runs are the copy's own, taken in their order.
        std::vector<pugi::xml_node> keptInCopy;
        for (const TextRun& run : match->runs) {
            if (run.kind == RunKind::Field || run.kind == RunKind::Other) keptInCopy.push_back(run.node);
        }
        std::size_t kept = 0;
        // The runs are duplicated because their formats and nodes are changed for this copy, while
        // the next copy must start from the caller's runs again.
        std::vector<TextRun> inCopy = runs;
        for (TextRun& run : inCopy) {
            run.format = InCopy(run.format, firstBase, copyBase);
            // The caller's nodes belong to the first copy's XML and cannot stand in this one. The
            // copy's kept nodes are handed out in order: with two fields to place and one in the
            // copy, the first field gets that node and the second an empty one.
            if (run.kind == RunKind::Field || run.kind == RunKind::Other) run.node = kept < keptInCopy.size() ? keptInCopy[kept++] : pugi::xml_node();
        }
        // The style chain is built from the copy's own part and body, since its formats are
        // measured against the styles there.
        WriteParagraph(*match, inCopy, context, BodyChain(*copy.part, copy.body, context));
    }
    // Writing changes this paragraph's runs only: the others of the body stand as they were read.
    frame.paragraphs[index] = ReadParagraph(*frame.part, paragraph.node, chain, frame.context);
}

// Adds or removes paragraphs at the end only, so those before keep their elements and text. When
// something changed, the body is read again, and references into frame.paragraphs from before the
// call must not be used.
void Deck::SetParagraphCount(TextFrame& frame, std::size_t count) {
    if (frame.plain) return;  // a plain string is one paragraph however it is cut
    XmlPart& part = *frame.part;
    std::vector<pugi::xml_node> nodes;
    for (const TextParagraph& paragraph : frame.paragraphs) nodes.push_back(paragraph.node);
    if (nodes.size() == count) return;
    // A text body holds at least one paragraph: an empty text is one empty paragraph.
    if (count == 0) {
        // The text is already one empty paragraph, so the part is not marked as changed.
        if (nodes.size() == 1 && frame.paragraphs.front().runs.empty()) return;
        count = 1;
        if (!nodes.empty()) {
            for (pugi::xml_node child = nodes.front().first_child(); child;) {
                // The next sibling is fetched before the removal, because a removed node can no
                // longer lead to it.
                pugi::xml_node next = child.next_sibling();
                // The paragraph's own properties and its end-of-paragraph run properties stay, so
                // text typed there later keeps its look.
                if (!part.Is(child, ns::kDrawing, "pPr") && !part.Is(child, ns::kDrawing, "endParaRPr")) nodes.front().remove_child(child);
                child = next;
            }
        }
    }
    while (nodes.size() > count) {
        frame.body.remove_child(nodes.back());
        nodes.pop_back();
    }
    while (nodes.size() < count) {
        pugi::xml_node added;
        // A body with no paragraph at all has nothing to copy, so a bare element is made with the
        // prefix the part uses for DrawingML.
        if (nodes.empty()) {
            added = frame.body.append_child(part.QualifiedName(ns::kDrawing, "p", "a").c_str());
        } else {
            // Each new paragraph is copied from the last one: going from 3 to 5, the fourth comes
            // from the third and the fifth from the already stripped fourth.
            added = frame.body.insert_copy_after(nodes.back(), nodes.back());
            // The copy keeps the paragraph's properties, not its runs.
            for (pugi::xml_node child = added.first_child(); child;) {
                pugi::xml_node next = child.next_sibling();
                if (!part.Is(child, ns::kDrawing, "pPr") && !part.Is(child, ns::kDrawing, "endParaRPr")) added.remove_child(child);
                child = next;
            }
        }
        nodes.push_back(added);
    }
    part.MarkChanged();
    frame.paragraphs = ReadTextBody(part, frame.body, frame.context);
}

// The model's tags are replaced only after WriteTags returns, so an exception leaves them as they
// were.
void Deck::SetTags(DeckShape& shape, const std::map<std::string, std::string>& tags) {
    pugi::xml_node nvPr = ApplicationPropertiesOf(*shape.part, shape.node);
    if (!nvPr) throw PackageError("the shape \"" + shape.name + "\" in " + shape.part->PartName() + " has no place for tags");
    // Customer data comes after the placeholder and media elements, before extensions.
    WriteTags(*shape.part, nvPr, {"extLst"}, tags);
    shape.tags = tags;
}

void Deck::SetTags(DeckPlace& place, const std::map<std::string, std::string>& tags) {
    // Tags of a place hang on its common slide data, where the customer data list stands before
    // the controls and the extension list.
    pugi::xml_node common = place.part->Child(place.part->Root(), ns::kPresentation, "cSld");
    WriteTags(*place.part, common, {"controls", "extLst"}, tags);
    place.tags = tags;
}

void Deck::SetHidden(DeckPlace& slide, bool hidden) {
    // Only slides can be hidden. An unchanged state returns early and leaves the part unmarked.
    if (slide.kind != PlaceKind::Slide || slide.hidden == hidden) return;
    pugi::xml_node root = slide.part->Root();
    if (hidden) {
        pugi::xml_attribute show = root.attribute("show");
        if (!show) show = root.append_attribute("show");
        show.set_value("0");
    } else {
        // A slide without the attribute is shown, so removing it is enough.
        root.remove_attribute("show");
    }
    slide.part->MarkChanged();
    slide.hidden = hidden;
}

void Deck::SetPresentationTags(const std::map<std::string, std::string>& tags) {
    XmlPart& part = package_->Xml(package_->MainPart());
    // The names list what may follow the customer data in the presentation element, in the order
    // in which the format wants them.
    WriteTags(part, part.Root(), {"kinsoku", "defaultTextStyle", "modifyVerifier", "extLst"}, tags);
    presentationTags_ = tags;
}

// Replaces the whole tag set of one container, reusing the tags part it refers to or else creating
// part, relationship and reference. laterSiblings must be in schema order, because the new list
// goes before the first of them that is present.
void Deck::WriteTags(XmlPart& part, pugi::xml_node container, std::initializer_list<std::string_view> laterSiblings,
                     const std::map<std::string, std::string>& tags) {
    Relationships& relationships = package_->RelationshipsOf(part.PartName());
    pugi::xml_node list = part.Child(container, ns::kPresentation, "custDataLst");
    pugi::xml_node reference = part.Child(list, ns::kPresentation, "tags");
    const Relationship* existing = reference ? relationships.ById(part.Attribute(reference, ns::kRelationshipsAttr, "id")) : nullptr;
    XmlPart* tagsPart = nullptr;
    // The part is reused only if the reference leads to one inside the package; otherwise a new
    // part takes its place.
    if (existing != nullptr && !existing->external && package_->Has(existing->targetPart)) {
        tagsPart = &package_->Xml(existing->targetPart);
    } else {
        // With no tags part and no tags to store, nothing is created. An existing part is emptied
        // below instead.
        if (tags.empty()) return;
        const std::string name = package_->UnusedPartName("/ppt/tags/tag");
        tagsPart = &package_->AddXmlPart(name, ns::type::kTags,
                                         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<p:tagLst xmlns:p=\"" +
                                             std::string(ns::kPresentation) + "\"/>");
        const std::string id = relationships.Add(ns::rel::kTags, name);
        if (!list) {
            const std::string listName = part.QualifiedName(ns::kPresentation, "custDataLst", "p");
            pugi::xml_node later;
            for (std::string_view sibling : laterSiblings) {
                // The first name found wins: a presentation with defaultTextStyle and extLst but
                // no kinsoku gets the list before defaultTextStyle.
                if (!later) later = part.Child(container, ns::kPresentation, sibling);
            }
            list = later ? container.insert_child_before(listName.c_str(), later) : container.append_child(listName.c_str());
        }
        // A reference that led to no usable part makes way for the new one.
        if (reference) list.remove_child(reference);
        // The tags reference ends the list, after any customer-data references.
        reference = list.append_child(part.QualifiedName(ns::kPresentation, "tags", "p").c_str());
        reference.append_attribute(part.QualifiedName(ns::kRelationshipsAttr, "id", "r").c_str()).set_value(id.c_str());
        part.MarkChanged();
    }
    pugi::xml_node root = tagsPart->Root();
    for (pugi::xml_node tag = root.first_child(); tag;) {
        pugi::xml_node next = tag.next_sibling();
        // Only tag elements are removed; other children of the root stay.
        if (tagsPart->Is(tag, ns::kPresentation, "tag")) root.remove_child(tag);
        tag = next;
    }
    const std::string tagName = tagsPart->QualifiedName(ns::kPresentation, "tag", "p");
    // The map hands the tags out sorted by name, so equal sets are written in the same order.
    for (const auto& [name, value] : tags) {
        pugi::xml_node tag = root.append_child(tagName.c_str());
        tag.append_attribute("name").set_value(name.c_str());
        tag.append_attribute("val").set_value(value.c_str());
    }
    tagsPart->MarkChanged();
}

}  // namespace powerpoint::pptx
