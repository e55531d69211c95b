// The XML namespaces of the parts the reader looks into.
#pragma once
#include <string_view>

namespace powerpoint::pptx::ns {

// Gives the reader and writer the exact strings by which they recognise XML elements,
// relationships and content types. Elements are matched by namespace and name, because the prefix
// may differ from file to file. The same name can occur at two levels with different meanings:
// ns::kChart is the namespace of chart markup, while ns::rel::kChart is the Type of a relationship
// that leads to a chart part. Relationship types are compared character by character, so one
// altered letter makes a part go unfound without an error.
inline constexpr std::string_view kDrawing = "http://schemas.openxmlformats.org/drawingml/2006/main";
inline constexpr std::string_view kPresentation = "http://schemas.openxmlformats.org/presentationml/2006/main";
// Namespace of attributes such as r:id inside a part, which refer to a relationship by its id. The
// elements of the .rels parts themselves use kPackageRelationships instead.
inline constexpr std::string_view kRelationshipsAttr = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr std::string_view kPackageRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr std::string_view kContentTypes = "http://schemas.openxmlformats.org/package/2006/content-types";
inline constexpr std::string_view kChart = "http://schemas.openxmlformats.org/drawingml/2006/chart";
inline constexpr std::string_view kDiagram = "http://schemas.openxmlformats.org/drawingml/2006/diagram";
inline constexpr std::string_view kDiagramDrawing = "http://schemas.microsoft.com/office/drawing/2008/diagram";
// Appears as the uri of a graphicData element that holds a table; the table's own elements (a:tbl
// and below) are in the kDrawing namespace, so do not match them against this one.
inline constexpr std::string_view kTable = "http://schemas.openxmlformats.org/drawingml/2006/table";
// Namespace of mc:AlternateContent, through which a file offers newer markup together with a
// fallback.
inline constexpr std::string_view kMarkupCompatibility = "http://schemas.openxmlformats.org/markup-compatibility/2006";
// Our own extension of run properties (emboss, which DrawingML has no attribute for). Other
// programs skip extensions whose uri they do not know.
inline constexpr std::string_view kPelorin = "urn:pelorin:drawingml:text:2026";
inline constexpr std::string_view kPelorinExtensionUri = "{6F1C3A52-9B7E-4D2B-A1F0-5E4C8D2B7A10}";

// Relationship types.
namespace rel {
inline constexpr std::string_view kHyperlink = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";
inline constexpr std::string_view kOfficeDocument = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr std::string_view kSlide = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slide";
inline constexpr std::string_view kSlideLayout = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideLayout";
inline constexpr std::string_view kSlideMaster = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideMaster";
inline constexpr std::string_view kNotesSlide = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/notesSlide";
inline constexpr std::string_view kNotesMaster = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/notesMaster";
inline constexpr std::string_view kHandoutMaster = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/handoutMaster";
inline constexpr std::string_view kTheme = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme";
inline constexpr std::string_view kChart = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/chart";
inline constexpr std::string_view kDiagramData = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/diagramData";
// The year differs from the one in ns::kDiagramDrawing, and the path too. Both are as files carry
// them, so they must not be aligned.
inline constexpr std::string_view kDiagramDrawing = "http://schemas.microsoft.com/office/2007/relationships/diagramDrawing";
inline constexpr std::string_view kTags = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/tags";
inline constexpr std::string_view kTableStyles = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/tableStyles";
}  // namespace rel

namespace type {
inline constexpr std::string_view kTags = "application/vnd.openxmlformats-officedocument.presentationml.tags+xml";
// The content type of .rels parts, not the namespace of the elements inside them
// (ns::kPackageRelationships).
inline constexpr std::string_view kRelationships = "application/vnd.openxmlformats-package.relationships+xml";
}  // namespace type

}  // namespace powerpoint::pptx::ns
