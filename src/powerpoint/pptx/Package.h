// An Open Packaging package read whole into memory and checked before anything is taken from it:
// parts by name, their content types and relationships, parsed XML parts kept for writing, and
// the new package that keeps every part as it was apart from the ones that changed.
#pragma once
#include <map>
#include <set>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "powerpoint/pptx/ContentTypes.h"
#include "powerpoint/pptx/Limits.h"
#include "powerpoint/pptx/Relationships.h"
#include "powerpoint/pptx/XmlPart.h"
#include "powerpoint/pptx/ZipArchive.h"

namespace powerpoint::pptx {

class Package {
public:
    // Checks the archive in `bytes` against the bounds and reads its content types and package
    // relationships; throws PackageError when the package is hostile or broken.
    explicit Package(std::string bytes, const PackageLimits& limits = PackageLimits());

    bool Has(std::string_view partName) const;
    // The raw bytes of a part (as last set); throws PackageError when it is missing.
    std::string Bytes(std::string_view partName) const;
    // New bytes for a part that is no XML part kept for writing (a chart's embedded workbook),
    // written in place of the stored entry.
    void SetBytes(std::string_view partName, std::string bytes);
    // The part parsed as XML, kept for writing; throws PackageError when it is missing or broken.
    XmlPart& Xml(std::string_view partName);
    // The relationships of a part ("/" for the package's own); empty when it has none.
    Relationships& RelationshipsOf(std::string_view partName);
    std::string ContentTypeOf(std::string_view partName) const { return contentTypes_->TypeOf(partName); }

    // The part the package's officeDocument relationship names.
    const std::string& MainPart() const { return mainPart_; }

    // Adds a new XML part with its content type; answers the part, kept for writing.
    XmlPart& AddXmlPart(const std::string& partName, std::string_view contentType, const std::string& bytes);
    // Leaves a part and its relationships part out of the package from now on.
    void RemovePart(std::string_view partName);
    // Removes the parts that removed parts named and nothing left in the package names any more
    // (what only removed slides used: pictures, charts, their workbooks …), and so on.
    void RemoveUnreferencedParts();
    // A part name "<stem>N.xml" that no part has yet. The numbers tried go on from the last
    // name given for the stem, so that a save that adds thousands of parts (a tags part for each
    // shape) tries each number once, not every lower number again for every new part.
    std::string UnusedPartName(std::string_view stem);

    // Child look-ups through an index in every XML part, while the parts are only read (see
    // XmlPart::SetChildIndexing).
    void SetChildIndexing(bool on);

    // The package with every unchanged entry copied as stored and the changed and new parts written.
    std::string Write();

private:
    const ZipEntry* Entry(std::string_view partName) const;
    void CheckEntries(const PackageLimits& limits);

    std::unique_ptr<ZipReader> zip_;
    std::map<std::string, const ZipEntry*, std::less<>> entries_;  // part key -> entry
    std::map<std::string, std::unique_ptr<XmlPart>, std::less<>> xml_;
    std::map<std::string, std::unique_ptr<Relationships>, std::less<>> relationships_;
    std::map<std::string, std::string, std::less<>> newBytes_;  // part key -> bytes set for it
    std::vector<std::string> newParts_;  // part keys, in the order they were added
    std::set<std::string, std::less<>> removed_;  // part keys
    std::set<std::string, std::less<>> orphanCandidates_;  // part names that removed parts named
    bool childIndexing_ = false;
    std::map<std::string, int, std::less<>> lastNumbers_;  // stem -> the number UnusedPartName last gave
    std::unique_ptr<ContentTypes> contentTypes_;
    std::string mainPart_;
};

}  // namespace powerpoint::pptx
