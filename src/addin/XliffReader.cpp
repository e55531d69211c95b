// The XLIFF reader, over pugixml with namespaces resolved by hand (pugixml has none).
#include "addin/XliffReader.h"

#include <pugixml.hpp>

#include <cstring>

#include "addin/XliffNamespaces.h"
#include "automation/Utf8.h"

namespace addin {
namespace {

using corvane::CodedText;
using corvane::CodeKind;
using corvane::CodeRole;
using corvane::InlineCode;

// Reads an XLIFF text into a flat list of units, each with its coded source, its target if it has
// one, its state and the names it may go by. The raw text is checked first, then parsed, and the
// root's namespace and version decide between two walks, one for 1.x and one for 2.x. Both walks
// go down through groups in document order and share one reader for inline content, which turns
// elements into codes and appends everything to the coded text it is given. Whatever cannot be
// read ends in an XliffError, so a caller never gets half a document.
constexpr const char* kNamespace11 = "urn:oasis:names:tc:xliff:document:1.1";
// Inline content nested deeper than this is no translation but an attack on the reader.
constexpr int kMaxDepth = 100;

// "xlf:source" gives "source", and a name without a prefix comes back whole. The view points into
// the parsed document and is good only as long as that lives.
std::string_view LocalName(const pugi::xml_node& node) {
    const std::string_view name = node.name();
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The namespace of an element, from the declarations on it and its ancestors.
std::string_view NamespaceOf(const pugi::xml_node& node) {
    const std::string_view name = node.name();
    const std::size_t colon = name.find(':');
    // "xlf:source" looks for "xmlns:xlf", a plain "source" for the default "xmlns".
    const std::string attribute = colon == std::string_view::npos ? "xmlns" : "xmlns:" + std::string(name.substr(0, colon));
    // From the element outwards, so the nearest declaration wins as XML demands. The walk ends at
    // the document node, which is no element.
    for (pugi::xml_node at = node; at && at.type() == pugi::node_element; at = at.parent()) {
        if (const pugi::xml_attribute declared = at.attribute(attribute.c_str())) return declared.value();
    }
    // An undeclared namespace is empty. ReadXliff lets that pass for 1.x files, and the reader
    // then matches elements whose namespace is empty too.
    return {};
}

// An XLIFF attribute's value; XLIFF's own attributes carry no prefix.
std::string AttributeOf(const pugi::xml_node& node, const char* name) { return node.attribute(name).value(); }

// Turns inline content into coded text. Content and Element call each other down the tree, and the
// version flag picks the set of element names. It keeps nothing between calls, so one reader
// serves the whole document.
class Reader {
public:
    Reader(std::string_view ns, bool version2) : ns_(ns), version2_(version2) {}

    bool IsXliff(const pugi::xml_node& node, std::string_view local) const {
        return node.type() == pugi::node_element && LocalName(node) == local && NamespaceOf(node) == ns_;
    }
    bool IsXliff(const pugi::xml_node& node) const { return node.type() == pugi::node_element && NamespaceOf(node) == ns_; }

    // The coded content of a source or target (or a part of one).
    void Content(const pugi::xml_node& parent, CodedText& out, int depth) const {
        // The depth starts at 0 for a source or target and grows by one with each element inside,
        // whether it is XLIFF or not; this bounds the recursion and so the stack.
        if (depth > kMaxDepth) throw XliffError("inline codes are nested more than " + std::to_string(kMaxDepth) + " deep");
        for (const pugi::xml_node& child : parent.children()) {
            switch (child.type()) {
            case pugi::node_pcdata:
            // Checked before the breaks are changed: the check allows carriage return and line
            // feed but not the vertical tab that Breaks puts in their place.
            case pugi::node_cdata: out.AppendText(Breaks(CheckedText(child.value()))); break;
            case pugi::node_element: Element(child, out, depth + 1); break;
            // Comments and processing instructions add nothing to the text.
            default: break;
            }
        }
    }

private:
    // pugixml passes bytes that are no UTF-8 and characters XML does not allow; a file holding
    // them is not XML, and its text could not be written into a deck as it is.
    static std::string_view CheckedText(std::string_view text) {
        for (std::size_t i = 0; i < text.size();) {
            const auto lead = static_cast<unsigned char>(text[i]);
            // The high bits of the first byte give the length: 0xC3 starts two bytes, 0xE2 three,
            // 0xF0 four. A continuation byte such as 0x80 cannot start a character and gives 0.
            const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
            if (length == 0 || i + length > text.size()) throw XliffError("the file's text is not UTF-8");
            // The mask keeps the payload bits of the first byte: 0x1F for two bytes, 0x0F for
            // three, 0x07 for four. C3 A9 thus gives 3, then 3 * 64 + 0x29 = 0xE9.
            char32_t c = length == 1 ? lead : lead & (0x7F >> length);
            for (std::size_t k = 1; k < length; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                if ((next >> 6) != 0x2) throw XliffError("the file's text is not UTF-8");
                c = (c << 6) | (next & 0x3F);
            }
            // A character must take the fewest bytes that hold it: C0 80 decodes to 0, which fits
            // in one byte, and is refused.
            const bool shortest = length == 1 || (length == 2 && c >= 0x80) || (length == 3 && c >= 0x800) || (length == 4 && c >= 0x10000);
            // The characters XML 1.0 allows: of the controls only tab, line feed and carriage
            // return, and neither surrogates nor U+FFFE and U+FFFF.
            const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
                                 (c >= 0x10000 && c <= 0x10FFFF);
            // Tested before the allowed range, so an overlong form is reported as bad UTF-8 and
            // not as a forbidden character.
            if (!shortest) throw XliffError("the file's text is not UTF-8");
            if (!allowed) throw XliffError("the file is not well-formed XML (it holds the character " + std::to_string(c) + ")");
            i += length;
        }
        return text;
    }

    // Line ends become vertical tabs, PowerPoint's mark for a line break within a paragraph.
    // Carriage return with line feed is one break: "a", CR, LF, "b" gives one tab between the
    // letters. A lone carriage return can still arrive here, written as a character reference,
    // which the parser's own line end handling leaves alone.
    static std::string Breaks(std::string_view text) {
        std::string out;
        out.reserve(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r') {
                out += '\v';
                if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            } else if (text[i] == '\n') {
                out += '\v';
            } else {
                out += text[i];
            }
        }
        return out;
    }

    static InlineCode Code(CodeKind kind, std::string id) {
        // Called only for its exceptions: an id comes from an attribute, which the check on text
        // content does not reach.
        CheckedText(id);
        return InlineCode{kind, std::move(id), CodeRole::Format, {}, {}};
    }

    static std::string Required(const pugi::xml_node& node, const char* attribute) {
        std::string value = AttributeOf(node, attribute);
        // pugixml gives an empty string for a missing attribute, so a missing and an empty one are
        // refused alike.
        if (value.empty()) throw XliffError(std::string("a <") + node.name() + "> code has no " + attribute);
        return value;
    }

    void Element(const pugi::xml_node& node, CodedText& out, int depth) const {
        if (!IsXliff(node)) {
            Content(node, out, depth);  // another tool's markup: its text counts, it does not
            return;
        }
        const std::string_view name = LocalName(node);
        if (version2_) {
            Element2(node, name, out, depth);
        } else {
            Element12(node, name, out, depth);
        }
    }

    void Element12(const pugi::xml_node& node, std::string_view name, CodedText& out, int depth) const {
        if (name == "g") {
            const std::string id = Required(node, "id");
            // One element becomes two codes of the same id around its content, the form that
            // separate start and end elements give as well.
            out.AppendCode(Code(CodeKind::Open, id));
            Content(node, out, depth);
            out.AppendCode(Code(CodeKind::Close, id));
        } else if (name == "x" || name == "ph") {
            // What stands inside a ph is native code, so its content is not visited.
            out.AppendCode(Code(CodeKind::Standalone, Required(node, "id")));
        } else if (name == "bx" || name == "bpt") {
            const std::string rid = AttributeOf(node, "rid");
            // The two halves of a pair have different ids and share the rid: a bpt with id 1 and
            // rid 2 and an ept with id 3 and rid 2 both become code 2. Without a rid the id has to
            // do.
            out.AppendCode(Code(CodeKind::Open, rid.empty() ? Required(node, "id") : rid));
        } else if (name == "ex" || name == "ept") {
            const std::string rid = AttributeOf(node, "rid");
            out.AppendCode(Code(CodeKind::Close, rid.empty() ? Required(node, "id") : rid));
        } else if (name == "it") {
            const std::string pos = AttributeOf(node, "pos");
            // Any position other than "close", a missing one included, counts as an opening code.
            out.AppendCode(Code(pos == "close" ? CodeKind::Close : CodeKind::Open, Required(node, "id")));
        } else if (name == "mrk") {
            // A marker only annotates its text, so the text is kept and no code is made.
            Content(node, out, depth);
        }
        // <sub> and anything else of XLIFF inside a code element carries native code, no text.
    }

    void Element2(const pugi::xml_node& node, std::string_view name, CodedText& out, int depth) const {
        if (name == "pc") {
            const std::string id = Required(node, "id");
            out.AppendCode(Code(CodeKind::Open, id));
            Content(node, out, depth);
            out.AppendCode(Code(CodeKind::Close, id));
        } else if (name == "ph") {
            out.AppendCode(Code(CodeKind::Standalone, Required(node, "id")));
        } else if (name == "sc") {
            out.AppendCode(Code(CodeKind::Open, Required(node, "id")));
        } else if (name == "ec") {
            const std::string startRef = AttributeOf(node, "startRef");
            // An end code takes the id of its start, so an sc with id 5 and an ec with startRef 5
            // pair up. An end without a reference goes by its own id.
            out.AppendCode(Code(CodeKind::Close, startRef.empty() ? Required(node, "id") : startRef));
        } else if (name == "mrk") {
            Content(node, out, depth);
        } else if (name == "cp") {
            const std::string hex = AttributeOf(node, "hex");
            char* end = nullptr;
            const unsigned long value = std::strtoul(hex.c_str(), &end, 16);
            // The whole value must be hexadecimal: "001F" is U+001F, "1G" stops at the G and is
            // refused. A number too large for the type comes back as its maximum and fails the
            // range test.
            if (hex.empty() || *end != '\0' || value > 0x10FFFF) throw XliffError("a <cp> element has no code point");
            out.AppendText(automation::ToUtf8(static_cast<char32_t>(value)));
        }
        // <sm/> and <em/> mark spans without text.
    }

    // A view into the parsed document, which must outlive the reader.
    std::string_view ns_;
    bool version2_;
};

void RefuseUnsafe(std::string_view text, std::size_t sizeLimit) {
    // Tested before parsing, so an oversized file costs no tree in memory. The limit is the
    // caller's.
    if (text.size() > sizeLimit) {
        throw XliffError("the file is " + std::to_string(text.size()) + " bytes, far more than the deck's text needs (at most " +
                         std::to_string(sizeLimit) + ")");
    }
    // pugixml reads neither, but a file that declares a document type or entities was not
    // written by a translation tool for this deck: refused rather than half understood.
    for (const char* declaration : {"<!DOCTYPE", "<!ENTITY"}) {
        // A search over the raw text, so the same words in a comment or a CDATA section refuse the
        // file too.
        if (text.find(declaration) != std::string_view::npos) {
            throw XliffError(std::string("the file declares ") +
                             (declaration[2] == 'D' ? "a document type" : "entities") + "; it is not read");
        }
    }
}

// Both walks call this on entry, before they go through any children, to bound their own
// recursion. In 1.x the body counts as a level: a group directly in it is at depth 2.
void RefuseDeepGroups(int depth) {
    if (depth > kMaxDepth) throw XliffError("groups are nested more than " + std::to_string(kMaxDepth) + " deep");
}

void ReadUnits12(const Reader& reader, const pugi::xml_node& node, XliffDocument& document, int depth = 0) {
    RefuseDeepGroups(depth);
    for (const pugi::xml_node& child : node.children()) {
        // Body and group are treated alike, and the units of all levels end up in one list in
        // document order.
        if (reader.IsXliff(child, "group") || reader.IsXliff(child, "body")) {
            ReadUnits12(reader, child, document, depth + 1);
            continue;
        }
        if (!reader.IsXliff(child, "trans-unit")) continue;
        // Not for translation: what a tool marks so, and the header a round trip through PO adds.
        if (AttributeOf(child, "translate") == "no" || AttributeOf(child, "restype") == "x-gettext-domain-header") continue;
        XliffReadUnit unit;
        unit.id = AttributeOf(child, "id");
        // Kept beside the id because a tool may renumber the units; the merge then looks for one
        // of the deck's ids among these names. The context texts are collected below whatever
        // their type.
        if (const std::string resname = AttributeOf(child, "resname"); !resname.empty()) unit.otherNames.push_back(resname);
        // Looks at direct children only, so the targets of alternative translations nested in
        // another element are not taken for the unit's own.
        for (const pugi::xml_node& part : child.children()) {
            if (reader.IsXliff(part, "context-group")) {
                for (const pugi::xml_node& context : part.children()) {
                    if (reader.IsXliff(context, "context")) unit.otherNames.push_back(context.text().get());
                }
            } else if (reader.IsXliff(part, "source")) {
                reader.Content(part, unit.source, 0);
            } else if (reader.IsXliff(part, "target")) {
                CodedText target;
                reader.Content(part, target, 0);
                unit.state = AttributeOf(part, "state");
                // An empty target element leaves the unit without a target, though its state is
                // kept.
                if (!target.Empty()) unit.target = std::move(target);
            }
        }
        document.units.push_back(std::move(unit));
    }
}

void ReadUnits2(const Reader& reader, const pugi::xml_node& node, XliffDocument& document, int depth = 0) {
    RefuseDeepGroups(depth);
    for (const pugi::xml_node& child : node.children()) {
        if (reader.IsXliff(child, "group")) {
            ReadUnits2(reader, child, document, depth + 1);
            continue;
        }
        // Elements of other kinds at this level, such as notes, are passed over along with units
        // marked as not for translation.
        if (!reader.IsXliff(child, "unit") || AttributeOf(child, "translate") == "no") continue;
        XliffReadUnit unit;
        unit.id = AttributeOf(child, "id");
        if (const std::string name = AttributeOf(child, "name"); !name.empty()) unit.otherNames.push_back(name);
        // The unit's segments and the ignorable text between them, joined: a source split by
        // the tool comes back whole; a segment left untranslated gives its source.
        CodedText target;
        // Set by real segments only: an ignorable part with a target does not make the unit
        // translated.
        bool anyTarget = false;
        for (const pugi::xml_node& part : child.children()) {
            const bool segment = reader.IsXliff(part, "segment");
            if (!segment && !reader.IsXliff(part, "ignorable")) continue;
            const pugi::xml_node source = part.find_child([&](const pugi::xml_node& n) { return reader.IsXliff(n, "source"); });
            const pugi::xml_node translated = part.find_child([&](const pugi::xml_node& n) { return reader.IsXliff(n, "target"); });
            // A part without a source gives a null node, which has no children and so adds
            // nothing.
            reader.Content(source, unit.source, 0);
            // Read on its own first, to learn whether the target is empty, since an empty one
            // counts as missing.
            CodedText partTarget;
            if (translated) reader.Content(translated, partTarget, 0);
            if (segment && translated && !partTarget.Empty()) anyTarget = true;
            // The first segment that states something speaks for the whole unit.
            if (segment && unit.state.empty()) unit.state = AttributeOf(part, "state");
            // Segments "One." and "Two." with a space between them, only the first translated as
            // "Eins.", give the target "Eins. Two." beside the source "One. Two.".
            reader.Content(translated && !partTarget.Empty() ? translated : source, target, 0);
        }
        // With no segment translated the joined text would be a mere copy of the source, so the
        // unit gets no target.
        if (anyTarget) unit.target = std::move(target);
        document.units.push_back(std::move(unit));
    }
}

}  // namespace

XliffDocument ReadXliff(std::string_view text, std::size_t sizeLimit) {
    // Comes before the parser sees the text, so a refused file is never parsed.
    RefuseUnsafe(text, sizeLimit);
    pugi::xml_document xml;
    // Text of nothing but white space is kept, as the parser would drop it by default and a space
    // between two codes would be lost. The parser detects the encoding and hands out UTF-8.
    const pugi::xml_parse_result parsed =
        xml.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_auto);
    if (!parsed) {
        throw XliffError(std::string("the file is not well-formed XML (") + parsed.description() + " at byte " +
                         std::to_string(parsed.offset) + ")");
    }
    const pugi::xml_node root = xml.document_element();
    if (LocalName(root) != "xliff") throw XliffError("the file is no XLIFF: its root element is <" + std::string(root.name()) + ">");
    const std::string_view ns = NamespaceOf(root);
    XliffDocument document;
    document.version = AttributeOf(root, "version");
    // 2.0 and 2.1 share this namespace; the version attribute is checked on its own further down.
    const bool version2 = ns == kXliff20Namespace;
    // A file without a namespace goes on as 1.x.
    if (!version2 && ns != kXliff12Namespace && ns != kNamespace11 && !ns.empty()) throw XliffError("the file is XLIFF of an unknown namespace: " + std::string(ns));
    const bool version1 = document.version == "1.2" || document.version == "1.1" || document.version.empty();
    // Namespace and version have to agree: "2.1" in the 2.0 namespace is read, "2.0" in the 1.2
    // namespace is refused. A missing version passes for 1.x only.
    if (version2 ? document.version.substr(0, 2) != "2." : !version1) {
        throw XliffError("XLIFF version \"" + document.version + "\" is not read (1.1, 1.2, 2.0 and 2.1 are)");
    }
    const Reader reader(ns, version2);
    // 2.x names its languages once on the root, 1.x on each file element.
    if (version2) {
        document.sourceLanguage = AttributeOf(root, "srcLang");
        document.targetLanguage = AttributeOf(root, "trgLang");
    }
    for (const pugi::xml_node& file : root.children()) {
        if (!reader.IsXliff(file, "file")) continue;
        if (version2) {
            ReadUnits2(reader, file, document);
            continue;
        }
        // The first file element that names a language sets it for the document, and later ones do
        // not change it. The units of all file elements go into the same list.
        if (document.sourceLanguage.empty()) document.sourceLanguage = AttributeOf(file, "source-language");
        if (document.targetLanguage.empty()) document.targetLanguage = AttributeOf(file, "target-language");
        ReadUnits12(reader, file, document);
    }
    return document;
}

}  // namespace addin
