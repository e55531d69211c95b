// Parsing with the document-type and depth checks, namespace matching and serialisation.
#include "powerpoint/pptx/XmlPart.h"

#include <algorithm>

#include "powerpoint/pptx/Limits.h"
#include "powerpoint/pptx/PackageError.h"

namespace powerpoint::pptx {
namespace {

// Whitespace-only text is kept (a run of one blank is real text), and so are the declaration,
// comments and processing instructions, so that a part is written back as it was read.
constexpr unsigned kParseOptions = pugi::parse_full | pugi::parse_ws_pcdata;

bool DeclaresNamespace(pugi::xml_node element) {
    // Walked attribute by attribute: the range attributes() makes costs more than most
    // elements' few attributes.
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        const std::string_view name = attribute.name();
        if (name == "xmlns" || name.substr(0, 6) == "xmlns:") return true;
    }
    return false;
}

// pugixml parses without recursion, and this walk has none either, so depth is checked safely.
// It also collects the elements that lie in the scope of a declaration below the root (the
// declaring elements and everything inside them).
std::size_t DeepestNesting(const pugi::xml_document& document, std::unordered_set<const void*>& scoped) {
    std::size_t deepest = 0;
    std::size_t depth = 0;
    bool inScope = false;
    std::size_t scopeDepth = 0;  // the depth of the declaring element whose scope is open
    pugi::xml_node node = document.first_child();
    while (node) {
        if (node.type() == pugi::node_element) {
            if (depth + 1 > deepest) deepest = depth + 1;
            if (deepest > limits::kMaxXmlDepth) return deepest;
            // The walk goes in document order: an element no deeper than the declaring one is past its scope.
            if (inScope && depth <= scopeDepth) inScope = false;
            if (!inScope && depth > 0 && DeclaresNamespace(node)) {
                inScope = true;
                scopeDepth = depth;
            }
            if (inScope) scoped.insert(node.internal_object());
        }
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        while (node && !node.next_sibling()) {
            node = node.parent();
            if (depth == 0) return deepest;
            --depth;
        }
        if (node) node = node.next_sibling();
    }
    return deepest;
}

// The part before the colon: "a:off" gives "a" and "off" gives an empty view. The view points into
// the caller's name and lives no longer than that.
std::string_view PrefixOfName(std::string_view name) {
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

// The part after the colon, or the whole name when there is none, so "a:off" and "off" both give
// "off".
std::string_view LocalOfName(std::string_view name) {
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Serialised bytes appended straight to a string (a string stream copies them twice).
struct StringWriter : pugi::xml_writer {
    std::string bytes;
    void write(const void* data, std::size_t size) override { bytes.append(static_cast<const char*>(data), size); }
};

// A look-up that walks past this many children of one element indexes them all.
constexpr std::size_t kChildrenWalkedBeforeIndexing = 32;

// The attribute that would declare a prefix: "a" gives "xmlns:a", and the empty prefix gives
// "xmlns" for the default namespace.
std::string DeclarationName(std::string_view prefix) {
    return prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
}

}  // namespace

XmlPart::XmlPart(std::string partName, const std::string& bytes) : partName_(std::move(partName)) {
    const pugi::xml_parse_result result = document_.load_buffer(bytes.data(), bytes.size(), kParseOptions);
    if (!result) {
        throw PackageError("the part " + partName_ + " is not well-formed XML (" + result.description() + " at byte " +
                           std::to_string(result.offset) + ")");
    }
    for (pugi::xml_node node = document_.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_doctype) {
            throw PackageError("the part " + partName_ + " declares a document type, which is refused");
        }
    }
    if (!Root()) throw PackageError("the part " + partName_ + " has no root element");
    if (DeepestNesting(document_, scopedElements_) > limits::kMaxXmlDepth) {
        throw PackageError("the part " + partName_ + " nests elements deeper than " + std::to_string(limits::kMaxXmlDepth) +
                           " levels");
    }
    for (pugi::xml_attribute attribute : Root().attributes()) {
        const std::string_view name = attribute.name();
        if (name == "xmlns") SetRootPrefix("", attribute.value());
        if (name.substr(0, 6) == "xmlns:") SetRootPrefix(name.substr(6), attribute.value());
    }
}

std::string XmlPart::Serialize() const {
    // A declaration that named another encoding would lie about the UTF-8 that is written.
    pugi::xml_node declaration = document_.first_child();
    if (declaration.type() == pugi::node_declaration) {
        pugi::xml_attribute encoding = declaration.attribute("encoding");
        if (encoding && std::string_view(encoding.value()) != "UTF-8") encoding.set_value("UTF-8");
    }
    StringWriter out;
    // XML 1.0 has no place for control characters other than tab and line ends; text that
    // brings one (from a pasted target) loses it rather than making the part unreadable.
    document_.save(out, "", pugi::format_raw | pugi::format_no_declaration | pugi::format_skip_control_chars, pugi::encoding_utf8);
    return std::move(out.bytes);
}

std::string_view XmlPart::UriOf(pugi::xml_node node, std::string_view qualifiedName) const {
    const std::string_view prefix = PrefixOfName(qualifiedName);
    // A declaration below the root (markup-compatibility blocks and creation ids have them) wins
    // over the root's. Only the elements read in the scope of one walk up to look, so that the
    // look-up that runs for every element matched costs no string and no walk elsewhere.
    const pugi::xml_node root = Root();
    if (!scopedElements_.empty() && scopedElements_.count(node.internal_object()) != 0) {
        const std::string declaration = DeclarationName(prefix);
        for (pugi::xml_node at = node; at && at != root; at = at.parent()) {
            if (pugi::xml_attribute attribute = at.attribute(declaration.c_str())) return attribute.value();
        }
    }
    for (const auto& [declared, uri] : rootPrefixes_) {
        if (declared == prefix) return uri;
    }
    // A prefix the root does not declare may come with an element copied in after reading.
    const std::string declaration = DeclarationName(prefix);
    for (pugi::xml_node at = node; at && at != root; at = at.parent()) {
        if (pugi::xml_attribute attribute = at.attribute(declaration.c_str())) return attribute.value();
    }
    return {};
}

// The local names are compared first because that is cheap, while UriOf may have to climb through
// the ancestors.
bool XmlPart::Is(pugi::xml_node node, std::string_view uri, std::string_view local) const {
    if (node.type() != pugi::node_element) return false;
    const std::string_view name = node.name();
    if (LocalOfName(name) != local) return false;
    return UriOf(node, name) == uri;
}

pugi::xml_node XmlPart::Child(pugi::xml_node node, std::string_view uri, std::string_view local) const {
    if (indexing_ && indexed_.count(node.internal_object()) != 0) {
        auto it = firstChildren_.find({node.internal_object(), std::string(uri) + "\n" + std::string(local)});
        return it == firstChildren_.end() ? pugi::xml_node() : it->second;
    }
    std::size_t walked = 0;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (Is(child, uri, local)) return child;
        if (indexing_ && ++walked == kChildrenWalkedBeforeIndexing) {
            IndexChildren(node);
            return Child(node, uri, local);
        }
    }
    return {};
}

void XmlPart::IndexChildren(pugi::xml_node node) const {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = child.name();
        firstChildren_.try_emplace({node.internal_object(), std::string(UriOf(child, name)) + "\n" + std::string(LocalOfName(name))}, child);
    }
    indexed_.insert(node.internal_object());
}

void XmlPart::SetRootPrefix(std::string_view prefix, std::string_view uri) {
    for (auto& [declared, declaredUri] : rootPrefixes_) {
        if (declared != prefix) continue;
        declaredUri = std::string(uri);
        return;
    }
    rootPrefixes_.emplace_back(std::string(prefix), std::string(uri));
}

void XmlPart::SetChildIndexing(bool on) {
    indexing_ = on;
    if (on) return;
    firstChildren_.clear();
    indexed_.clear();
}

std::string_view XmlPart::Attribute(pugi::xml_node node, std::string_view uri, std::string_view local) const {
    for (pugi::xml_attribute attribute : node.attributes()) {
        const std::string_view name = attribute.name();
        // By the XML namespace rules an attribute without a prefix has no namespace, not the
        // default one, so it can never match here.
        if (LocalOfName(name) != local || PrefixOfName(name).empty()) continue;
        if (UriOf(node, name) == uri) return attribute.value();
    }
    // An absent attribute and one with an empty value look alike to a caller that tests for
    // emptiness.
    return {};
}

std::string XmlPart::QualifiedName(std::string_view uri, std::string_view local, std::string_view preferredPrefix) {
    for (const auto& [prefix, declared] : rootPrefixes_) {
        if (declared == uri) return prefix.empty() ? std::string(local) : prefix + ":" + std::string(local);
    }
    std::string prefix(preferredPrefix);
    auto declared = [this](std::string_view candidate) {
        return std::any_of(rootPrefixes_.begin(), rootPrefixes_.end(), [&](const auto& entry) { return entry.first == candidate; });
    };
    for (int n = 1; declared(prefix); ++n) prefix = std::string(preferredPrefix) + std::to_string(n);
    Root().append_attribute(DeclarationName(prefix).c_str()).set_value(std::string(uri).c_str());
    SetRootPrefix(prefix, uri);
    return prefix + ":" + std::string(local);
}

}  // namespace powerpoint::pptx
