// An Open Packaging package read whole into memory and checked before anything is taken from it:
// parts by name, their content types and relationships, parsed XML parts kept for writing, and
// the new package that keeps every part as it was apart from the ones that changed.
#pragma once
#include <map>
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
    // The raw bytes of a part; throws PackageError when it is missing.
    std::string Bytes(std::string_view partName) const;
    // The part parsed as XML, kept for writing; throws PackageError when it is missing or broken.
    XmlPart& Xml(std::string_view partName);
    // The relationships of a part ("/" for the package's own); empty when it has none.
    Relationships& RelationshipsOf(std::string_view partName);
    std::string ContentTypeOf(std::string_view partName) const { return contentTypes_->TypeOf(partName); }

    // The part the package's officeDocument relationship names.
    const std::string& MainPart() const { return mainPart_; }

    // Adds a new XML part with its content type; answers the part, kept for writing.
    XmlPart& AddXmlPart(const std::string& partName, std::string_view contentType, const std::string& bytes);
    // A part name "<stem>N.xml" that no part has yet.
    std::string UnusedPartName(std::string_view stem) const;

    // The package with every unchanged entry copied as stored and the changed and new parts written.
    std::string Write();

private:
    const ZipEntry* Entry(std::string_view partName) const;
    void CheckEntries(const PackageLimits& limits);

    std::unique_ptr<ZipReader> zip_;
    std::map<std::string, const ZipEntry*, std::less<>> entries_;  // part key -> entry
    std::map<std::string, std::unique_ptr<XmlPart>, std::less<>> xml_;
    std::map<std::string, std::unique_ptr<Relationships>, std::less<>> relationships_;
    std::vector<std::string> newParts_;  // part keys, in the order they were added
    std::unique_ptr<ContentTypes> contentTypes_;
    std::string mainPart_;
};

}  // namespace powerpoint::pptx
