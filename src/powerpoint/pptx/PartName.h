// Part names of an Open Packaging package ("/ppt/slides/slide1.xml"): checked, compared without
// regard to ASCII case, and resolved from relationship targets.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace powerpoint::pptx {

// The part name of a zip entry name ("ppt/slides/slide1.xml" -> "/ppt/slides/slide1.xml"), or
// nothing when the name is not a sound part name: empty, absolute, with a backslash, an empty
// segment, or a "." or ".." segment (a name that could climb out of the package).
std::optional<std::string> PartNameOfEntry(std::string_view entryName);

// The key under which a part name is looked up: part names compare without ASCII case.
std::string PartKey(std::string_view partName);

// The part a relationship target names, seen from the part that holds the relationship
// ("/" for the package's own relationships). Targets are relative to the source part's folder
// unless they start with "/"; percent escapes are decoded. Nothing when the target climbs
// above the package root or is not a sound part name.
std::optional<std::string> ResolveTarget(std::string_view sourcePartName, std::string_view target);

// The relative target that names `partName` from `sourcePartName` ("../slideLayouts/x.xml").
std::string RelativeTarget(std::string_view sourcePartName, std::string_view partName);

// "/ppt/slides/slide1.xml" -> "/ppt/slides/_rels/slide1.xml.rels"; "/" -> "/_rels/.rels".
std::string RelationshipsPartOf(std::string_view partName);

// The zip entry name of a part name (the part name without its leading "/").
std::string EntryNameOf(std::string_view partName);

// The extension of a part name without the dot, lower case ("xml", "png"); empty when none.
std::string ExtensionOf(std::string_view partName);

}  // namespace powerpoint::pptx
