// The workbook a chart's data lives in, embedded in the deck as a package of its own (a zip
// inside the zip). A chart shows the strings it cached from the workbook's cells; a translated
// name goes into the cell it came from too, so that editing the chart's data in an office
// program keeps the translation.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "powerpoint/pptx/Package.h"

namespace powerpoint::pptx {

class EmbeddedWorkbook {
public:
    // The workbook in the deck's part `partName`; throws PackageError when it is no workbook.
    EmbeddedWorkbook(Package& deck, std::string partName);

    // Writes `text` into the cell that is point `point` (0-based) of the range `formula` names
    // ("Sheet1!$B$1", "'Sales 2024'!$A$2:$A$5"), as a shared string; the deck's part gets the
    // workbook's new bytes. Answers false (and changes nothing) when the formula names no cell
    // of the workbook that holds a string.
    bool SetString(std::string_view formula, int point, const std::string& text);

private:
    Package& deck_;
    std::string partName_;
    std::unique_ptr<Package> workbook_;
};

// A cell reference ("B12") from the first cell of a range ("$A$2:$A$5" or "$B$1") and a point
// index along it (down a column, across a row); empty when the range is no cell range.
std::string CellOfPoint(std::string_view range, int point);

}  // namespace powerpoint::pptx
