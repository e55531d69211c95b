// Package checks, part access and writing.
#include "powerpoint/pptx/Package.h"

#include <algorithm>

#include "powerpoint/pptx/Limits.h"
#include "powerpoint/pptx/Namespaces.h"
#include "powerpoint/pptx/PackageError.h"
#include "powerpoint/pptx/PartName.h"

namespace powerpoint::pptx {
namespace {

// Turns the bytes of a zip archive into parts looked up by name, and writes them back as a new
// archive. The constructor checks the entries, then reads the content types and the package's
// relationships to find the main part. Xml and RelationshipsOf parse at first use and keep the
// result, so later callers share one object and its changes. Edits gather in the member maps and
// sets beside the archive as read, and Write merges the two. Names are looked up through PartKey,
// so spellings that differ just in ASCII case mean the same part.
constexpr std::string_view kContentTypesPart = "/[Content_Types].xml";

}  // namespace

Package::Package(std::string bytes, const PackageLimits& limits) : zip_(std::make_unique<ZipReader>(std::move(bytes))) {
    // Has to come first: it fills entries_, where Has and Bytes look for the parts read below.
    CheckEntries(limits);
    if (!Has(kContentTypesPart)) throw PackageError("the package has no content types part ([Content_Types].xml)");
    contentTypes_ = std::make_unique<ContentTypes>(std::make_unique<XmlPart>(std::string(kContentTypesPart), Bytes(kContentTypesPart)));
    if (!Has("/_rels/.rels")) throw PackageError("the package has no relationships part (_rels/.rels)");
    const Relationship* main = RelationshipsOf("/").FirstOfType(ns::rel::kOfficeDocument);
    // An external relationship has no targetPart, since only internal targets are resolved, so it
    // cannot name the main document.
    if (main == nullptr || main->external) throw PackageError("the package names no main document");
    if (!Has(main->targetPart)) throw PackageError("the package's main document " + main->targetPart + " is missing");
    mainPart_ = main->targetPart;
}

void Package::CheckEntries(const PackageLimits& limits) {
    const auto& entries = zip_->Entries();
    if (entries.size() > limits.maxEntries) {
        throw PackageError("the package has " + std::to_string(entries.size()) + " entries, more than " +
                           std::to_string(limits.maxEntries));
    }
    std::uint64_t total = 0;
    for (const ZipEntry& entry : entries) {
        // Folder entries hold no part. They still count towards maxEntries above.
        if (entry.directory) continue;
        const auto partName = PartNameOfEntry(entry.name);
        if (!partName) throw PackageError("the entry name \"" + entry.name + "\" is not a part name inside the package");
        if (entry.encrypted) throw PackageError("the part " + *partName + " is encrypted");
        // Keys ignore ASCII case, so "ppt/a.xml" and "PPT/A.xml" collide here. The map stores a
        // pointer into zip_'s entry list, which must therefore stay in place as long as the
        // package lives.
        if (!entries_.emplace(PartKey(*partName), &entry).second) {
            throw PackageError("the package holds two parts named " + *partName);
        }
        if (entry.size > limits.maxPartBytes) {
            throw PackageError("the part " + *partName + " inflates to " + std::to_string(entry.size) + " bytes, more than " +
                               std::to_string(limits.maxPartBytes));
        }
        // A stored size of 0 counts as 1 to avoid dividing by zero. The division drops the
        // remainder: with a limit of 100, a part stored in 10 bytes passes at 1009 bytes (100) and
        // fails at 1010 (101). Parts no larger than ratioFloorBytes skip the test.
        if (entry.size > limits.ratioFloorBytes && entry.size / std::max<std::uint64_t>(entry.compressedSize, 1) > limits.maxInflateRatio) {
            throw PackageError("the part " + *partName + " inflates " + std::to_string(entry.size / std::max<std::uint64_t>(entry.compressedSize, 1)) +
                               " times its stored size, more than " + std::to_string(limits.maxInflateRatio));
        }
        total += entry.size;
        if (total > limits.maxPackageBytes) {
            throw PackageError("the package inflates to more than " + std::to_string(limits.maxPackageBytes) + " bytes");
        }
    }
}

const ZipEntry* Package::Entry(std::string_view partName) const {
    auto it = entries_.find(PartKey(partName));
    return it == entries_.end() ? nullptr : it->second;
}

// A removed part counts as absent although its entry stays in entries_. Parts from AddXmlPart have
// no entry and are found through xml_.
bool Package::Has(std::string_view partName) const {
    const std::string key = PartKey(partName);
    return removed_.count(key) == 0 && (entries_.count(key) != 0 || xml_.count(key) != 0);
}

void Package::RemovePart(std::string_view partName) {
    // The targets are gathered before anything is marked as removed: RelationshipsOf loads the
    // relationships part only if Has finds it, and afterwards it would give an empty list.
    if (Has(partName) && (Has(RelationshipsPartOf(partName)) || relationships_.count(PartKey(partName)) != 0)) {
        for (const Relationship& relationship : RelationshipsOf(partName).All()) {
            if (!relationship.external) orphanCandidates_.insert(relationship.targetPart);
        }
    }
    for (const std::string& name : {std::string(partName), RelationshipsPartOf(partName)}) {
        if (!Has(name)) continue;
        removed_.insert(PartKey(name));
        contentTypes_->RemoveOverride(name);
    }
}

std::string Package::Bytes(std::string_view partName) const {
    // Bytes set by SetBytes win over the stored ones. Changes made to a parsed part do not show
    // here, as xml_ is not consulted.
    if (auto set = newBytes_.find(PartKey(partName)); set != newBytes_.end()) return set->second;
    const ZipEntry* entry = Entry(partName);
    if (entry == nullptr) throw PackageError("the part " + std::string(partName) + " is missing");
    return zip_->Read(*entry);
}

void Package::SetBytes(std::string_view partName, std::string bytes) {
    if (Entry(partName) == nullptr) throw PackageError("the part " + std::string(partName) + " is missing");
    newBytes_[PartKey(partName)] = std::move(bytes);
}

// Parses a part once and then hands out the same object. The reference stays good while other
// parts are loaded, since the map holds pointers.
XmlPart& Package::Xml(std::string_view partName) {
    const std::string key = PartKey(partName);
    auto it = xml_.find(key);
    if (it == xml_.end()) {
        it = xml_.emplace(key, std::make_unique<XmlPart>(std::string(partName), Bytes(partName))).first;
        it->second->SetChildIndexing(childIndexing_);
    }
    return *it->second;
}

void Package::SetChildIndexing(bool on) {
    childIndexing_ = on;
    for (const auto& [key, part] : xml_) part->SetChildIndexing(on);
}

Relationships& Package::RelationshipsOf(std::string_view partName) {
    const std::string key = PartKey(partName);
    auto it = relationships_.find(key);
    if (it == relationships_.end()) {
        const std::string relsPart = RelationshipsPartOf(partName);
        // A part without a relationships part gets an object with no XML. It is cached all the
        // same, so that relationships added to it later reach Write.
        std::unique_ptr<XmlPart> xml = Has(relsPart) ? std::make_unique<XmlPart>(relsPart, Bytes(relsPart)) : nullptr;
        it = relationships_.emplace(key, std::make_unique<Relationships>(std::string(partName), std::move(xml))).first;
    }
    return *it->second;
}

XmlPart& Package::AddXmlPart(const std::string& partName, std::string_view contentType, const std::string& bytes) {
    if (Has(partName)) throw PackageError("the package already has a part " + partName);
    const std::string key = PartKey(partName);
    auto& part = xml_[key];
    part = std::make_unique<XmlPart>(partName, bytes);
    // Write takes up changed parts only, so an unmarked new part would be left out of the file.
    part->MarkChanged();
    newParts_.push_back(key);
    contentTypes_->AddOverride(partName, contentType);
    return *part;
}

// Works in rounds. Say a removed slide named a chart, and the chart names a workbook: the first
// round removes the chart, RemovePart then notes the workbook as a candidate, and the second round
// removes that. The loop ends when a round yields no new candidates.
void Package::RemoveUnreferencedParts() {
    // Only what removed parts named is looked at: a part that nothing named when the package
    // was read stays, as everything the reader does not know does.
    while (!orphanCandidates_.empty()) {
        std::set<std::string, std::less<>> referenced;
        std::vector<std::string> sources{"/"};
        for (const auto& [key, entry] : entries_) {
            if (removed_.count(key) == 0) sources.push_back(*PartNameOfEntry(entry->name));
        }
        for (const std::string& key : newParts_) {
            if (removed_.count(key) == 0) sources.push_back(xml_.at(key)->PartName());
        }
        for (const std::string& source : sources) {
            // Passes over parts without relationships, for which RelationshipsOf would cache an
            // empty object. The last test keeps those whose relationships so far exist only in
            // memory.
            if (source != "/" && !Has(RelationshipsPartOf(source)) && relationships_.count(PartKey(source)) == 0) continue;
            for (const Relationship& relationship : RelationshipsOf(source).All()) {
                if (!relationship.external) referenced.insert(PartKey(relationship.targetPart));
            }
        }
        std::set<std::string, std::less<>> candidates;
        // Swapped out before the walk because RemovePart inserts into orphanCandidates_; what it
        // adds waits for the next round.
        candidates.swap(orphanCandidates_);
        for (const std::string& candidate : candidates) {
            // A picture that a remaining slide also uses is in `referenced` and stays.
            if (Has(candidate) && referenced.count(PartKey(candidate)) == 0) RemovePart(candidate);
        }
    }
}

std::string Package::UnusedPartName(std::string_view stem) {
    auto last = lastNumbers_.try_emplace(std::string(stem), 0).first;
    // Starts at the last number given, not after it, so a name that was handed out but never used
    // is offered again. With parts 1 to 3 present the first call gives 4; once that part is added,
    // the next call tries 4 and gives 5.
    for (int n = std::max(last->second, 1);; ++n) {
        std::string name = std::string(stem) + std::to_string(n) + ".xml";
        if (!Has(name)) {
            last->second = n;
            return name;
        }
    }
}

std::string Package::Write() {
    // What is written in place of a stored entry: a changed XML part, a relationships part
    // that gained relationships, or the content types.
    std::map<std::string, const XmlPart*, std::less<>> rewritten;
    for (const auto& [key, part] : xml_) {
        if (part->Changed()) rewritten[key] = part.get();
    }
    for (const auto& [key, relationships] : relationships_) {
        // Changed() is asked first because Xml() creates a relationships part where there is none.
        if (relationships->Changed()) rewritten[PartKey(relationships->Xml().PartName())] = &relationships->Xml();
    }
    if (contentTypes_->Xml().Changed()) rewritten[PartKey(kContentTypesPart)] = &contentTypes_->Xml();

    ZipWriter writer;
    for (const ZipEntry& entry : zip_->Entries()) {
        const auto partName = PartNameOfEntry(entry.name);
        if (partName && removed_.count(PartKey(*partName)) != 0) continue;
        if (partName) {
            // Bytes from SetBytes are looked at before `rewritten`, so they are what is written if
            // a part has both.
            if (auto set = newBytes_.find(PartKey(*partName)); set != newBytes_.end()) {
                writer.AddEntry(entry.name, set->second);
                continue;
            }
        }
        // An entry whose name is no part name, such as a folder, is copied as stored.
        auto it = partName ? rewritten.find(PartKey(*partName)) : rewritten.end();
        if (it == rewritten.end()) {
            writer.CopyEntry(*zip_, entry);
            continue;
        }
        writer.AddEntry(entry.name, it->second->Serialize());
        // Erased once written, or the loops below would add the part a second time.
        rewritten.erase(it);
    }
    // New parts, then relationships parts that did not exist before, in a stable order.
    for (const auto& key : removed_) rewritten.erase(key);
    // Follows the order of adding; the map's own order would put "tag10.xml" before "tag2.xml".
    for (const std::string& key : newParts_) {
        auto it = rewritten.find(key);
        if (it == rewritten.end()) continue;
        writer.AddEntry(EntryNameOf(it->second->PartName()), it->second->Serialize());
        rewritten.erase(it);
    }
    for (const auto& [key, part] : rewritten) writer.AddEntry(EntryNameOf(part->PartName()), part->Serialize());
    return writer.Finish();
}

}  // namespace powerpoint::pptx
