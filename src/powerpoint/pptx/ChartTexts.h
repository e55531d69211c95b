// A chart's names held as plain strings rather than as formatted text: its series names, its
// category names, and a title or data label taken from a cell. The chart caches each string (c:strCache) from a
// cell of its embedded workbook (c:f names the cells); a name written back goes into every cache
// that shows it and into the workbook's cell.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "powerpoint/pptx/EmbeddedWorkbook.h"
#include "powerpoint/pptx/Package.h"
#include "powerpoint/pptx/PlainTextStore.h"
#include "powerpoint/pptx/XmlPart.h"

namespace powerpoint::pptx {

struct ChartName {
    std::string text;
    std::string role;  // "series name", "category name", "title", "data label"
    std::shared_ptr<PlainTextStore> store;
};

// The chart part's names in document order, each once however many series repeat it (every
// series caches the same categories). The chart's workbook is opened when a name is first
// written; a workbook that cannot be read leaves the chart's own caches to be written alone.
std::vector<ChartName> ReadChartNames(Package& package, XmlPart& chart);

}  // namespace powerpoint::pptx
