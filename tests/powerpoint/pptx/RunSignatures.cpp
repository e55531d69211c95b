// Reads a deck's paragraphs run by run, straight from its parts.
#include "RunSignatures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <pugixml.hpp>

#include "powerpoint/pptx/ZipArchive.h"
#include "support/TestEnvironment.h"

namespace pptxtest {
namespace {

using Parts = std::map<std::string, std::string>;

// The map sorts the parts by name, so they are later visited in that order and not in the order of
// the archive.
Parts Unzip(const std::string& bytes) {
    powerpoint::pptx::ZipReader reader(bytes);
    Parts parts;
    for (const auto& entry : reader.Entries()) parts[entry.name] = reader.Read(entry);
    return parts;
}

// Drops the namespace prefix: "a:rPr" gives "rPr", and a name without a colon stays whole.
std::string LocalName(const pugi::xml_node& node) {
    const std::string name = node.name();
    const std::size_t colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

// The relationship targets of a part, by id, from its .rels part.
std::map<std::string, std::string> LinkTargets(const Parts& parts, const std::string& partName) {
    std::map<std::string, std::string> targets;
    const std::size_t slash = partName.rfind('/');
    // For example ppt/slides/slide1.xml leads to ppt/slides/_rels/slide1.xml.rels. The part name
    // must contain a slash, which holds for the names under ppt/ that ReadParagraphs passes.
    const std::string rels = partName.substr(0, slash) + "/_rels/" + partName.substr(slash + 1) + ".rels";
    if (!parts.count(rels)) return targets;
    pugi::xml_document document;
    document.load_string(parts.at(rels).c_str());
    for (pugi::xml_node relationship : document.document_element().children()) {
        // The mode is kept with the target, so an external link differs from an internal one with
        // the same target text.
        targets[relationship.attribute("Id").value()] =
            std::string(relationship.attribute("Target").value()) + " " + relationship.attribute("TargetMode").value();
    }
    return targets;
}

// An element as text with its attributes sorted, relationship ids replaced by their targets
// and the run's language and spelling marks left out.
std::string Signature(const pugi::xml_node& element, const std::map<std::string, std::string>& targets) {
    std::vector<std::string> attributes;
    for (pugi::xml_attribute attribute : element.attributes()) {
        const std::string name = attribute.name();
        if (name == "lang" || name == "err" || name == "dirty" || name == "noProof" || name == "smtClean") continue;
        if (name == "r:id") {
            // Ids may be numbered anew when a deck is saved, so the target is compared in their
            // place. An id without a relationship shows as "?".
            attributes.push_back("target=" + (targets.count(attribute.value()) ? targets.at(attribute.value()) : std::string("?")));
            continue;
        }
        attributes.push_back(name + "=" + attribute.value());
    }
    // The order of attributes means nothing in XML, so sorting makes equal elements give equal
    // text. A run's properties with sz="3200", b="1" and lang="en-US" read as "rPr(b=1 sz=3200 )".
    std::sort(attributes.begin(), attributes.end());
    std::string out = LocalName(element) + "(";
    for (const std::string& attribute : attributes) out += attribute + " ";
    for (pugi::xml_node child : element.children()) {
        // Child elements keep their document order, and text nodes are left out.
        if (child.type() == pugi::node_element) out += Signature(child, targets);
    }
    return out + ")";
}

}  // namespace

// Gives the paragraphs by part name, in document order. A part without paragraphs gets no entry.
FileParagraphs ReadParagraphs(const std::string& deckPath) {
    const Parts parts = Unzip(testsupport::ReadFile(deckPath));
    FileParagraphs paragraphs;
    for (const auto& [name, content] : parts) {
        // Keeps the XML parts under ppt/ and passes over relationships and tags, which hold no
        // paragraphs of text.
        if (name.rfind("ppt/", 0) != 0 || name.find("_rels") != std::string::npos || name.size() < 4 ||
            name.substr(name.size() - 4) != ".xml" || name.rfind("ppt/tags/", 0) == 0) {
            continue;
        }
        // Without parse_ws_pcdata pugixml drops text made only of white space, and a run holding a
        // single space would read as empty.
        pugi::xml_document document;
        if (!document.load_string(content.c_str(), pugi::parse_default | pugi::parse_ws_pcdata)) {
            ADD_FAILURE() << name << " is not XML";
            continue;
        }
        // Relationship ids count only within their own part, so the targets are looked up for each
        // part.
        const auto targets = LinkTargets(parts, name);
        // A std::function, because the lambda has to call itself by name.
        std::function<void(pugi::xml_node)> walk = [&](pugi::xml_node node) {
            for (pugi::xml_node child : node.children()) {
                if (child.type() != pugi::node_element) continue;
                // Only a:p counts as a paragraph. Any other element is searched further down,
                // whatever its depth, so text in groups and tables is found too.
                if (LocalName(child) != "p" || std::string(child.name()).rfind("a:", 0) != 0) {
                    walk(child);
                    continue;
                }
                FileParagraph paragraph;
                for (pugi::xml_node run : child.children()) {
                    const std::string kind = LocalName(run);
                    if (kind == "pPr" || kind == "endParaRPr") {
                        // Paragraph properties and end marks take a place in the list like runs,
                        // with empty text, so a change to them shows as well.
                        paragraph.push_back({kind, Signature(run, targets), {}, run.attribute("lang").value()});
                        continue;
                    }
                    if (kind != "r" && kind != "fld" && kind != "br") continue;
                    pugi::xml_node properties = run.child("a:rPr");
                    // A run without properties has the same as one with empty ones.
                    FileRun file{kind, properties ? Signature(properties, targets) : std::string("rPr()"), run.child("a:t").text().get(),
                                 properties.attribute("lang").value()};
                    // The type is not among the run properties, so without this two fields of
                    // different types could have the same signature.
                    if (kind == "fld") file.signature += std::string(" type=") + run.attribute("type").value();
                    // Runs that differ in nothing stated but language and spelling marks read as one.
                    if (kind == "r" && !paragraph.empty() && paragraph.back().kind == "r" && paragraph.back().signature == file.signature) {
                        // Two neighbours "Hel" and "lo" with equal signatures become one run
                        // "Hello", which keeps the language of the first. A break, a field or a
                        // differing run between them prevents this.
                        paragraph.back().text += file.text;
                        continue;
                    }
                    paragraph.push_back(std::move(file));
                }
                // A paragraph without runs is added as well, so the positions match those in the
                // file.
                paragraphs[name].push_back(std::move(paragraph));
            }
        };
        walk(document.document_element());
    }
    return paragraphs;
}

}  // namespace pptxtest
