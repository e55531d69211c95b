// One XML part of a package, parsed with pugixml: refused when it declares a document type or
// nests too deep, matched by namespace URI rather than by prefix, written back as it was read
// apart from the nodes that were changed.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace powerpoint::pptx {

class XmlPart {
public:
    // Throws PackageError naming `partName` when the bytes are not well-formed XML, declare a
    // document type, have no root element or nest deeper than the fixed bound.
    XmlPart(std::string partName, const std::string& bytes);

    const std::string& PartName() const { return partName_; }
    pugi::xml_node Root() const { return document_.document_element(); }
    std::string Serialize() const;

    // Whether `node` is the element `local` of namespace `uri`.
    bool Is(pugi::xml_node node, std::string_view uri, std::string_view local) const;
    // The first child element `local` of namespace `uri`; an empty node when there is none.
    pugi::xml_node Child(pugi::xml_node node, std::string_view uri, std::string_view local) const;
    // The namespace URI of an element or attribute name, seen from `node`.
    std::string_view UriOf(pugi::xml_node node, std::string_view qualifiedName) const;
    // The value of the attribute `local` of namespace `uri` on `node` (empty when absent).
    std::string_view Attribute(pugi::xml_node node, std::string_view uri, std::string_view local) const;
    // The qualified name to give a new element or attribute of namespace `uri`; declares a
    // prefix on the root element when the part has none for it.
    std::string QualifiedName(std::string_view uri, std::string_view local, std::string_view preferredPrefix);

    bool Changed() const { return changed_; }
    void MarkChanged() { changed_ = true; }

    // While on, Child() finds the children of an element with many children through an index
    // made the first time a look-up walks past a few of them. Reading asks the same layout,
    // master or list style for the same children once per slide, shape or run; with the index
    // that costs the children once, however many slides ask. Elements must not change while it
    // is on: switching it off drops the index.
    void SetChildIndexing(bool on);

private:
    struct ChildKeyHash {
        std::size_t operator()(const std::pair<const void*, std::string>& key) const {
            return std::hash<const void*>()(key.first) ^ (std::hash<std::string>()(key.second) * 31);
        }
    };
    void IndexChildren(pugi::xml_node node) const;
    void SetRootPrefix(std::string_view prefix, std::string_view uri);

    std::string partName_;
    pugi::xml_document document_;
    // (prefix, "" for the default; URI) as the root declares them: a handful, so a list.
    std::vector<std::pair<std::string, std::string>> rootPrefixes_;
    // The elements read in the scope of a declaration below the root (new ones go on the root).
    std::unordered_set<const void*> scopedElements_;
    bool changed_ = false;
    bool indexing_ = false;
    // (element, URI "\n" local name) -> its first child of that name; the elements indexed.
    mutable std::unordered_map<std::pair<const void*, std::string>, pugi::xml_node, ChildKeyHash> firstChildren_;
    mutable std::unordered_set<const void*> indexed_;
};

}  // namespace powerpoint::pptx
