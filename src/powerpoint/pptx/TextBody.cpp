// Text-body reading and paragraph rewriting.
#include "powerpoint/pptx/TextBody.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "powerpoint/pptx/Namespaces.h"
#include "powerpoint/pptx/Package.h"

namespace powerpoint::pptx {
namespace {

// The order of a:rPr's children in the schema; new children go in their place.
constexpr std::array<std::string_view, 22> kRunPropertiesOrder = {
    "ln",        "noFill",     "solidFill", "gradFill", "blipFill", "pattFill", "grpFill", "effectLst",
    "effectDag", "highlight",  "uLnTx",     "uLn",      "uFillTx",  "uFill",    "latin",   "ea",
    "cs",        "sym",        "hlinkClick", "hlinkMouseOver", "rtl", "extLst"};

// Drops the prefix, "a:latin" becoming "latin", so that a child's place can be looked up whatever
// prefix the document uses. The namespace is not checked, which is enough for ordering but not for
// identifying an element.
std::string_view LocalName(pugi::xml_node node) {
    const std::string_view name = node.name();
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// A name outside the table gets 22, one past the last place, so known children are inserted ahead
// of elements the table does not list.
std::size_t OrderOf(std::string_view local) {
    for (std::size_t i = 0; i < kRunPropertiesOrder.size(); ++i) {
        if (kRunPropertiesOrder[i] == local) return i;
    }
    return kRunPropertiesOrder.size();
}

std::string DrawingName(XmlPart& part, std::string_view local) { return part.QualifiedName(ns::kDrawing, local, "a"); }

// The child `local` of run properties, created in its schema place when missing.
pugi::xml_node EnsureChild(XmlPart& part, pugi::xml_node properties, std::string_view local) {
    // An existing child comes back with its attributes and children intact. Callers that append a
    // colour to it, such as SetColour and SetHighlight, remove the old element first, or it would
    // end up with two.
    if (pugi::xml_node existing = part.Child(properties, ns::kDrawing, local)) return existing;
    const std::size_t order = OrderOf(local);
    const std::string name = DrawingName(part, local);
    // Stops at the first element that belongs later. With solidFill (place 2) and latin (14)
    // present, a new highlight (9) goes before latin; if nothing belongs later it is appended.
    for (pugi::xml_node child = properties.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && OrderOf(LocalName(child)) > order) return properties.insert_child_before(name.c_str(), child);
    }
    return properties.append_child(name.c_str());
}

// Overwrites an attribute in place and appends it only when missing, so repeated calls cannot
// produce a duplicate, which would make the XML malformed.
void SetAttribute(pugi::xml_node node, const char* name, const std::string& value) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) attribute = node.append_attribute(name);
    attribute.set_value(value.c_str());
}

// A non-empty `scheme` takes precedence over `colour` and is written by name, so the run goes on
// following the theme; `colour` is written only for a fixed colour.
void SetColour(XmlPart& part, pugi::xml_node properties, Rgb colour, const std::string& scheme) {
    // The six fills are alternatives, so whichever is present has to go before solidFill is added.
    // This also removes an old solidFill, so EnsureChild creates an empty one.
    for (std::string_view fill : {"noFill", "solidFill", "gradFill", "blipFill", "pattFill", "grpFill"}) {
        if (pugi::xml_node existing = part.Child(properties, ns::kDrawing, fill)) properties.remove_child(existing);
    }
    pugi::xml_node solid = EnsureChild(part, properties, "solidFill");
    if (scheme.empty()) {
        SetAttribute(solid.append_child(DrawingName(part, "srgbClr").c_str()), "val", HexOf(colour));
    } else {
        SetAttribute(solid.append_child(DrawingName(part, "schemeClr").c_str()), "val", scheme);
    }
}

// Patch calls this only when the shadow changes. For `shadow` true that means the properties have
// no outerShdw yet, so adding one below makes no second.
void SetShadow(XmlPart& part, pugi::xml_node properties, bool shadow) {
    pugi::xml_node effects = part.Child(properties, ns::kDrawing, "effectLst");
    if (!shadow) {
        // An empty effect list states "no effects" over what the chain gives.
        if (!effects) effects = EnsureChild(part, properties, "effectLst");
        // Only the outer shadow goes; other effects in the list stay. The list itself is kept even
        // if it is now empty, because removing it would let an inherited shadow show again.
        if (pugi::xml_node outer = part.Child(effects, ns::kDrawing, "outerShdw")) effects.remove_child(outer);
        return;
    }
    if (!effects) effects = EnsureChild(part, properties, "effectLst");
    // An effect list names its effects in a fixed order; the outer shadow comes before these.
    pugi::xml_node later;
    // Finds the earliest of the effects that must follow the outer shadow. With reflection and
    // softEdge present, `later` is reflection and the shadow goes before it; with none of the
    // three it is appended.
    for (std::string_view after : {"prstShdw", "reflection", "softEdge"}) {
        if (!later) later = part.Child(effects, ns::kDrawing, after);
    }
    const std::string outerName = DrawingName(part, "outerShdw");
    pugi::xml_node outer = later ? effects.insert_child_before(outerName.c_str(), later) : effects.append_child(outerName.c_str());
    // RunFormat knows only whether there is a shadow, so a newly made one gets this fixed look. A
    // shadow already in the file keeps its own settings as long as the flag does not change.
    SetAttribute(outer, "blurRad", "38100");
    SetAttribute(outer, "dist", "38100");
    SetAttribute(outer, "dir", "2700000");
    SetAttribute(outer, "algn", "tl");
    pugi::xml_node colour = outer.append_child(DrawingName(part, "srgbClr").c_str());
    SetAttribute(colour, "val", "000000");
    SetAttribute(colour.append_child(DrawingName(part, "alpha").c_str()), "val", "43137");
}

// Writes the form that RunProperties::Read looks for: an extension with the known uri holding a
// mark whose name ends in "emboss". False is written as val="0" instead of leaving the mark out,
// so that it overrides an inherited emboss.
void SetEmboss(XmlPart& part, pugi::xml_node properties, bool emboss) {
    pugi::xml_node list = EnsureChild(part, properties, "extLst");
    pugi::xml_node ext;
    for (pugi::xml_node child : list.children()) {
        if (std::string_view(child.attribute("uri").value()) == ns::kPelorinExtensionUri) ext = child;
    }
    if (!ext) {
        ext = list.append_child(DrawingName(part, "ext").c_str());
        SetAttribute(ext, "uri", std::string(ns::kPelorinExtensionUri));
    }
    // A reused extension may already hold a mark; clearing it leaves exactly one, so the reader
    // cannot meet an older value as well.
    ext.remove_children();
    pugi::xml_node mark = ext.append_child("pel:emboss");
    // The prefix is declared on the mark itself, so the element is well-formed without a
    // declaration higher up in the document.
    SetAttribute(mark, "xmlns:pel", std::string(ns::kPelorin));
    SetAttribute(mark, "val", emboss ? "1" : "0");
}

void SetTypeface(XmlPart& part, pugi::xml_node properties, std::string_view script, const std::string& typeface) {
    SetAttribute(EnsureChild(part, properties, script), "typeface", typeface);
}

// None is written out as "noStrike" because Patch needs a value that overrides an inherited
// strike; StrikeOf reads it back as None.
const char* StrikeValue(powerpoint::Strike strike) {
    switch (strike) {
    case powerpoint::Strike::Single: return "sngStrike";
    case powerpoint::Strike::Double: return "dblStrike";
    case powerpoint::Strike::None: break;
    }
    return "noStrike";
}

// As with StrikeValue, None has a written form, "none", so that capitals coming from a style can
// be switched off for a run.
const char* CapitalsValue(powerpoint::Capitals capitals) {
    switch (capitals) {
    case powerpoint::Capitals::Small: return "small";
    case powerpoint::Capitals::All: return "all";
    case powerpoint::Capitals::None: break;
    }
    return "none";
}

// Does nothing when the child is absent, so callers can clear before they write without checking
// first.
void RemoveChild(XmlPart& part, pugi::xml_node properties, std::string_view local) {
    if (pugi::xml_node existing = part.Child(properties, ns::kDrawing, local)) properties.remove_child(existing);
}

// A highlight cannot be stated away: a run that should show none simply states none.
void SetHighlight(XmlPart& part, pugi::xml_node properties, const std::optional<Rgb>& highlight) {
    // Clearing first serves both outcomes: without a highlight nothing more is needed, and with
    // one EnsureChild makes an empty element that receives a single colour.
    RemoveChild(part, properties, "highlight");
    if (!highlight) return;
    pugi::xml_node element = EnsureChild(part, properties, "highlight");
    SetAttribute(element.append_child(DrawingName(part, "srgbClr").c_str()), "val", HexOf(*highlight));
}

// The trailing slash matters: "/ppt/slides/slide1.xml" matches, while
// "/ppt/slideLayouts/slideLayout1.xml" does not.
bool IsSlidePart(std::string_view partName) { return partName.rfind("/ppt/slides/", 0) == 0; }

// The relationship id of the part that leads to a link's address: one the part has already,
// else a new one. Empty for a link that only acts, or where the part's relationships are not
// at hand.
std::string RelationshipIdFor(const XmlPart& part, const powerpoint::Hyperlink& link, const TextContext& context) {
    if (link.address.empty() || context.package == nullptr) return {};
    Relationships& relationships = context.package->RelationshipsOf(part.PartName());
    // Reusing an id keeps the relationships from growing when a paragraph is rewritten with the
    // same link. External links are compared by the target as written, internal ones by the
    // resolved part name, the same two forms that LinkOf puts into `address`.
    for (const Relationship& relationship : relationships.All()) {
        if (relationship.external != link.external) continue;
        if ((link.external ? relationship.target : relationship.targetPart) == link.address) return relationship.id;
    }
    if (link.external) return relationships.AddExternal(ns::rel::kHyperlink, link.address);
    // A link to a slide needs the slide relationship type; other internal targets get the general
    // hyperlink type.
    return relationships.Add(IsSlidePart(link.address) ? ns::rel::kSlide : ns::rel::kHyperlink, link.address);
}

// `local` is hlinkClick or hlinkMouseOver.
void SetLink(XmlPart& part, pugi::xml_node properties, std::string_view local, const powerpoint::Hyperlink& link, const TextContext& context) {
    // The element is rebuilt from nothing, so an action or tooltip of the former link cannot
    // linger. Its relationship is left in place, as another element of the part may use the same
    // id.
    RemoveChild(part, properties, local);
    if (link.Empty()) return;
    pugi::xml_node element = EnsureChild(part, properties, local);
    // The id attribute is written even when it is empty, as for a link that has only an action;
    // LinkOf reads an empty id as "no address".
    SetAttribute(element, part.QualifiedName(ns::kRelationshipsAttr, "id", "r").c_str(), RelationshipIdFor(part, link, context));
    if (!link.action.empty()) SetAttribute(element, "action", link.action);
    if (!link.tip.empty()) SetAttribute(element, "tooltip", link.tip);
}

// States in `properties` what `desired` has and `base` (what the properties show now) has not.
void Patch(XmlPart& part, pugi::xml_node properties, const RunFormat& base, const RunFormat& desired, const TextContext& context) {
    // Rounding is needed because the product may fall just short: 4.35 * 100 is slightly below 435
    // in a double, and truncation would write 434. Since only differences are written, whatever
    // the caller did not change keeps its exact form in the file.
    if (base.size != desired.size) SetAttribute(properties, "sz", std::to_string(std::lround(desired.size * 100)));
    // Switching off writes an explicit "0" instead of removing the attribute, since without it an
    // inherited bold would show again. Italic and underline work the same way.
    if (base.bold != desired.bold) SetAttribute(properties, "b", desired.bold ? "1" : "0");
    if (base.italic != desired.italic) SetAttribute(properties, "i", desired.italic ? "1" : "0");
    if (base.underline != desired.underline) SetAttribute(properties, "u", desired.underline ? "sng" : "none");
    if (base.baseline != desired.baseline) SetAttribute(properties, "baseline", std::to_string(desired.baseline * 1000));
    // Both parts count: a fixed colour and a scheme colour may resolve to the same RGB value, yet
    // only the latter follows the theme, so a change from one to the other must be written.
    if (base.colour != desired.colour || base.schemeColour != desired.schemeColour) {
        SetColour(part, properties, desired.colour, desired.schemeColour);
    }
    if (base.shadow != desired.shadow) SetShadow(part, properties, desired.shadow);
    // The formats hold resolved typefaces, so a changed font is written by its actual name. A
    // reference such as "+mn-lt" survives in the properties only while the font stays the same.
    if (base.latinFont != desired.latinFont) SetTypeface(part, properties, "latin", desired.latinFont);
    if (base.eastAsianFont != desired.eastAsianFont) SetTypeface(part, properties, "ea", desired.eastAsianFont);
    if (base.complexFont != desired.complexFont) SetTypeface(part, properties, "cs", desired.complexFont);
    if (base.emboss != desired.emboss) SetEmboss(part, properties, desired.emboss);
    if (base.strike != desired.strike) SetAttribute(properties, "strike", StrikeValue(desired.strike));
    if (base.capitals != desired.capitals) SetAttribute(properties, "cap", CapitalsValue(desired.capitals));
    if (base.spacing != desired.spacing) SetAttribute(properties, "spc", std::to_string(desired.spacing));
    if (base.kerning != desired.kerning) SetAttribute(properties, "kern", std::to_string(desired.kerning));
    if (base.highlight != desired.highlight) SetHighlight(part, properties, desired.highlight);
    if (base.link != desired.link) SetLink(part, properties, "hlinkClick", desired.link, context);
    if (base.hover != desired.hover) SetLink(part, properties, "hlinkMouseOver", desired.hover, context);
}

// The run's own link (`local` is hlinkClick or hlinkMouseOver), its address looked up among the
// part's relationships.
powerpoint::Hyperlink LinkOf(const XmlPart& part, pugi::xml_node properties, std::string_view local, const TextContext& context) {
    powerpoint::Hyperlink link;
    pugi::xml_node click = part.Child(properties, ns::kDrawing, local);
    if (!click) return link;
    // Action and tip are taken before the relationship is looked up, so a link that only acts, or
    // whose id is not found, still keeps them and merely has an empty address.
    link.action = click.attribute("action").value();
    link.tip = click.attribute("tooltip").value();
    const std::string_view id = part.Attribute(click, ns::kRelationshipsAttr, "id");
    if (!id.empty() && context.package != nullptr) {
        if (const Relationship* relationship = context.package->RelationshipsOf(part.PartName()).ById(id)) {
            link.external = relationship->external;
            link.address = relationship->external ? relationship->target : relationship->targetPart;
        }
    }
    return link;
}

// Levels count from 0, which is also the result when the paragraph has no pPr or no lvl attribute.
int LevelOf(const XmlPart& part, pugi::xml_node paragraph) {
    return part.Child(paragraph, ns::kDrawing, "pPr").attribute("lvl").as_int(0);
}

// Gives what a run of this paragraph shows before its own properties count. When the context
// allows paragraph defaults, the paragraph's defRPr is laid over the chain's level, so it wins
// where both state a property. Reading and writing both go through here, which keeps their formats
// comparable.
RunProperties InheritedBy(const XmlPart& part, pugi::xml_node paragraph, int level, const StyleChain& chain, const TextContext& context) {
    RunProperties inherited = chain.At(level);
    if (!context.paragraphDefaults) return inherited;
    RunProperties own = RunProperties::Read(part, part.Child(part.Child(paragraph, ns::kDrawing, "pPr"), ns::kDrawing, "defRPr"));
    own.Inherit(inherited);
    return own;
}

// Applies the steps in the order they depend on: read, inherit, resolve, then add the links, which
// Resolve leaves empty. An empty `properties` gives the purely inherited look. context.theme must
// not be null, as it is dereferenced unconditionally.
RunFormat FormatOf(const XmlPart& part, pugi::xml_node properties, const RunProperties& inherited, const TextContext& context) {
    RunProperties run = RunProperties::Read(part, properties);
    run.Inherit(inherited);
    RunFormat format = run.Resolve(*context.theme, context.colourMap);
    format.link = LinkOf(part, properties, "hlinkClick", context);
    format.hover = LinkOf(part, properties, "hlinkMouseOver", context);
    return format;
}

std::string LanguageAttribute(pugi::xml_node properties) { return properties.attribute("lang").value(); }

// The first a:r with a non-empty lang decides; fields and breaks are passed over. Failing that,
// the end-of-paragraph properties are used, and the result is empty if they name no language
// either.
std::string LanguageOf(const XmlPart& part, pugi::xml_node paragraph) {
    for (pugi::xml_node child : paragraph.children()) {
        if (part.Is(child, ns::kDrawing, "r")) {
            if (const char* language = part.Child(child, ns::kDrawing, "rPr").attribute("lang").value(); *language) return language;
        }
    }
    return part.Child(paragraph, ns::kDrawing, "endParaRPr").attribute("lang").value();
}

// Unlike BoolAttribute in RunFormat.cpp, this does not tell absent from false; both give false.
bool BoolAttributeOf(pugi::xml_node node, const char* name) {
    const std::string_view value = node.attribute(name).value();
    return value == "1" || value == "true" || value == "on";
}

std::string TextOf(const XmlPart& part, pugi::xml_node run) { return part.Child(run, ns::kDrawing, "t").text().get(); }

// A read text run that can lend its properties to a written run.
struct Template {
    pugi::xml_node properties;  // a:rPr; may be empty
    RunFormat format;
};

// An exact match is preferred because its properties can be copied without patching. Otherwise the
// run at the same place lends its own, clamped to the last: with two templates, place 5 takes the
// second. The pointer leads into `templates`, so the vector must not grow while it is in use.
const Template* ChooseTemplate(const std::vector<Template>& templates, const RunFormat& desired, std::size_t place) {
    if (templates.empty()) return nullptr;
    for (const Template& candidate : templates) {
        if (candidate.format == desired) return &candidate;
    }
    return &templates[std::min(place, templates.size() - 1)];
}

// Text runs whose text holds line breaks ("\v", or a line end) become runs and breaks.
std::vector<TextRun> SplitAtBreaks(const std::vector<TextRun>& runs) {
    // Pieces and breaks take over the format and language of their run but no source node.
    // "a\r\nb\vc" becomes a, break, b, break, c.
    std::vector<TextRun> split;
    for (const TextRun& run : runs) {
        if (run.kind != RunKind::Text || run.text.find_first_of("\v\r\n") == std::string::npos) {
            split.push_back(run);
            continue;
        }
        std::size_t start = 0;
        for (;;) {
            const std::size_t stop = run.text.find_first_of("\v\r\n", start);
            TextRun piece{RunKind::Text, run.text.substr(start, stop == std::string::npos ? std::string::npos : stop - start), run.format, {},
                          run.language};
            // Empty pieces arise at a leading or trailing break and between two breaks; "a\v"
            // gives just a and a break.
            if (!piece.text.empty()) split.push_back(piece);
            if (stop == std::string::npos) break;
            split.push_back(TextRun{RunKind::LineBreak, "\v", run.format, {}, run.language});
            // A Windows line end is one break.
            start = stop + (run.text.compare(stop, 2, "\r\n") == 0 ? 2 : 1);
        }
    }
    return split;
}

}  // namespace

// Includes the text of fields and "\v" for line breaks, whereas readText, gathered in
// ReadParagraph, leaves fields out. Runs of kind Other are read without text.
std::string TextParagraph::Text() const {
    std::string text;
    for (const TextRun& run : runs) text += run.text;
    return text;
}

void SetDirection(TextParagraph& paragraph, bool rightToLeft) {
    XmlPart& part = *paragraph.part;
    pugi::xml_node properties = part.Child(paragraph.node, ns::kDrawing, "pPr");
    if (!properties) {
        // Without pPr there is no rtl attribute to remove, so the part is not marked as changed
        // for nothing.
        if (!rightToLeft) return;
        // The schema wants pPr as the paragraph's first child, hence prepending.
        properties = paragraph.node.prepend_child(DrawingName(part, "pPr").c_str());
    }
    if (rightToLeft) SetAttribute(properties, "rtl", "1");
    else properties.remove_attribute("rtl");
    paragraph.rightToLeft = rightToLeft;
    part.MarkChanged();
}

// Lays the body's own lstStyle over the context's chain. WriteParagraph needs this same chain for
// the body; with another one its base formats would differ from those read, and Patch would write
// or miss properties wrongly.
StyleChain BodyChain(const XmlPart& part, pugi::xml_node body, const TextContext& context) {
    return context.chain.After(&part, part.Child(body, ns::kDrawing, "lstStyle"));
}

// Turns the paragraph's children into runs with fully resolved formats. The result keeps a pointer
// to `part` and node handles into its document, so the part must outlive the paragraph.
TextParagraph ReadParagraph(XmlPart& part, pugi::xml_node node, const StyleChain& chain, const TextContext& context) {
    TextParagraph paragraph;
    paragraph.part = &part;
    paragraph.node = node;
    paragraph.level = LevelOf(part, node);
    const RunProperties inherited = InheritedBy(part, node, paragraph.level, chain, context);
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element || part.Is(child, ns::kDrawing, "pPr") || part.Is(child, ns::kDrawing, "endParaRPr")) continue;
        TextRun run;
        // The node is kept so that WriteParagraph can copy fields and unknown elements whole.
        // After merging, a text run refers to the first of its a:r elements only.
        run.node = child;
        if (part.Is(child, ns::kDrawing, "r")) {
            run.kind = RunKind::Text;
            run.text = TextOf(part, child);
        } else if (part.Is(child, ns::kDrawing, "br")) {
            run.kind = RunKind::LineBreak;
            run.text = "\v";
        } else if (part.Is(child, ns::kDrawing, "fld")) {
            run.kind = RunKind::Field;
            run.text = TextOf(part, child);
        } else {
            // Elements the reader does not know are kept as runs without text, so they hold their
            // place among the others and are not lost on writing.
            run.kind = RunKind::Other;
        }
        const pugi::xml_node properties = part.Child(child, ns::kDrawing, "rPr");
        run.format = FormatOf(part, properties, inherited, context);
        run.language = LanguageAttribute(properties);
        if (run.kind == RunKind::Text || run.kind == RunKind::LineBreak) paragraph.readText += run.text;
        // Runs that differ only in what the reader does not model (language, spelling marks)
        // are one run: a sentence is not cut by formatting nobody sees.
        if (run.kind == RunKind::Text && !paragraph.runs.empty() && paragraph.runs.back().kind == RunKind::Text &&
            paragraph.runs.back().format == run.format) {
            paragraph.runs.back().text += run.text;
            continue;
        }
        // Checked after the merge, so an empty a:r never becomes a run of its own and does not
        // separate its neighbours: two equal runs around it still join.
        if (run.kind == RunKind::Text && run.text.empty()) continue;
        paragraph.runs.push_back(std::move(run));
    }
    paragraph.language = LanguageOf(part, node);
    paragraph.rightToLeft = BoolAttributeOf(part.Child(node, ns::kDrawing, "pPr"), "rtl");
    return paragraph;
}

std::vector<TextParagraph> ReadTextBody(XmlPart& part, pugi::xml_node body, const TextContext& context) {
    // The chain depends on the body alone, so it is built once and shared by the paragraphs;
    // levels are picked from it per paragraph.
    const StyleChain chain = BodyChain(part, body, context);
    std::vector<TextParagraph> paragraphs;
    for (pugi::xml_node node : body.children()) {
        if (part.Is(node, ns::kDrawing, "p")) paragraphs.push_back(ReadParagraph(part, node, chain, context));
    }
    return paragraphs;
}

// Rebuilds the paragraph's content from `runs`: it notes the old elements and their formats,
// inserts new elements modelled on them, and removes the old ones last. pPr and endParaRPr stay.
// Afterwards the node handles in runs read earlier refer to removed elements, so read the
// paragraph again before writing it once more.
void WriteParagraph(TextParagraph& paragraph, const std::vector<TextRun>& runs, const TextContext& context, const StyleChain& bodyChain) {
    XmlPart& part = *paragraph.part;
    pugi::xml_node p = paragraph.node;
    const RunProperties inherited = InheritedBy(part, p, paragraph.level, bodyChain, context);
    std::vector<Template> templates;
    std::vector<pugi::xml_node> old;
    for (pugi::xml_node child : p.children()) {
        if (child.type() != pugi::node_element || part.Is(child, ns::kDrawing, "pPr") || part.Is(child, ns::kDrawing, "endParaRPr")) continue;
        old.push_back(child);
        if (part.Is(child, ns::kDrawing, "r")) {
            pugi::xml_node properties = part.Child(child, ns::kDrawing, "rPr");
            // The format is computed as in ReadParagraph, so a run that was read and not changed
            // finds an equal template and keeps even those properties that RunFormat does not
            // model.
            templates.push_back(Template{properties, FormatOf(part, properties, inherited, context)});
        }
    }
    // With no run to learn from, the end-of-paragraph properties say how the paragraph looks.
    if (templates.empty()) {
        pugi::xml_node end = part.Child(p, ns::kDrawing, "endParaRPr");
        templates.push_back(Template{end, FormatOf(part, end, inherited, context)});
    }
    const pugi::xml_node end = part.Child(p, ns::kDrawing, "endParaRPr");
    // endParaRPr has to stay last, so new elements go right before it. Inserting at the same spot
    // each time keeps the runs in order, behind the old elements that are still there.
    auto insert = [&](const char* name) { return end ? p.insert_child_before(name, end) : p.append_child(name); };
    auto insertCopy = [&](pugi::xml_node original) { return end ? p.insert_copy_before(original, end) : p.append_copy(original); };
    const std::string rPrName = DrawingName(part, "rPr");
    std::size_t textPlace = 0;
    for (const TextRun& run : SplitAtBreaks(runs)) {
        if (run.kind == RunKind::Field || run.kind == RunKind::Other) {
            // A field or unknown element is reproduced by copying its source; a run without one
            // has nothing to copy and is left out.
            if (!run.node) continue;
            pugi::xml_node copy = insertCopy(run.node);
            // A field shows what the program computes; the text it was given stands until then.
            if (run.kind == RunKind::Field && TextOf(part, copy) != run.text) {
                if (pugi::xml_node t = part.Child(copy, ns::kDrawing, "t")) t.text().set(run.text.c_str());
            }
            continue;
        }
        const bool text = run.kind == RunKind::Text;
        if (text && run.text.empty()) continue;
        const Template* model = ChooseTemplate(templates, run.format, textPlace);
        // Only text runs advance the place, as only a:r elements lend templates. For text, break,
        // text the places are 0, 1, 1, so a break leans on the run after it.
        if (text) ++textPlace;
        pugi::xml_node element = insert(DrawingName(part, text ? "r" : "br").c_str());
        // The end-of-paragraph properties have the same content as a run's, under another name.
        pugi::xml_node properties = model && model->properties ? element.append_copy(model->properties) : element.append_child(rPrName.c_str());
        // Copied properties may come from endParaRPr and would keep that name; inside a run or
        // break the element must be called rPr.
        properties.set_name(rPrName.c_str());
        // The base must describe the properties just copied, which is why the template carries its
        // format. Patch then states just the differences, and inherited properties remain
        // inherited.
        Patch(part, properties, model ? model->format : FormatOf(part, {}, inherited, context), run.format, context);
        // Language is not part of RunFormat, so Patch does not handle it. The template may come
        // from a run in another language, so its lang has to be replaced, or removed when the run
        // has none.
        if (run.language.empty()) properties.remove_attribute("lang");
        else if (LanguageAttribute(properties) != run.language) SetAttribute(properties, "lang", run.language);
        if (text) {
            // Appended after the properties, since a run's rPr has to come before its text.
            pugi::xml_node t = element.append_child(DrawingName(part, "t").c_str());
            t.append_child(pugi::node_pcdata).set_value(run.text.c_str());
        }
    }
    // This has to wait until the end: the templates' properties and the source nodes of fields and
    // unknown elements lie inside these nodes and would be gone before they were copied.
    for (pugi::xml_node node : old) p.remove_child(node);
    // The edits go straight to the XML nodes, which know nothing of the part, so the change has to
    // be reported here.
    part.MarkChanged();
}

}  // namespace powerpoint::pptx
