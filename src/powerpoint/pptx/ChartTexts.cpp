// A chart's cached names and the workbook cells behind them.
#include "powerpoint/pptx/ChartTexts.h"

#include <cstdint>
#include <map>

#include "powerpoint/pptx/Namespaces.h"
#include "powerpoint/pptx/PackageError.h"

namespace powerpoint::pptx {
namespace {

// The chart's embedded workbook, opened on the first write.
class WorkbookSlot {
public:
    // Keeps only the part's name; nothing is opened here. The package is held by reference and
    // must outlive the slot, and so must outlive the names that share it.
    WorkbookSlot(Package& deck, std::string partName) : deck_(deck), partName_(std::move(partName)) {}
    void SetString(const std::string& formula, int point, const std::string& text) {
        // A chart without an embedded workbook, or a name without a cell formula, has no cell to
        // update.
        if (partName_.empty() || formula.empty()) return;
        // failed_ makes a failed opening final, so that a chart with many names does not try the
        // same workbook again at each write.
        if (!workbook_ && !failed_) {
            try {
                workbook_ = std::make_unique<EmbeddedWorkbook>(deck_, partName_);
            } catch (const PackageError&) {
                failed_ = true;  // the chart's caches still show the name
            }
        }
        if (workbook_) workbook_->SetString(formula, point, text);
    }

private:
    Package& deck_;
    std::string partName_;
    std::unique_ptr<EmbeddedWorkbook> workbook_;
    bool failed_ = false;
};

class CachedName : public PlainTextStore {
public:
    CachedName(XmlPart& part, std::string formula, int point, std::shared_ptr<WorkbookSlot> workbook)
        : part_(part), formula_(std::move(formula)), point_(point), workbook_(std::move(workbook)) {}
    void AddValue(pugi::xml_node value) { values_.push_back(value); }
    // Brings the places that show the name into step: first the cached values gathered through
    // AddValue, then the workbook cell that the formula and point select.
    void Write(const std::string& text) override {
        for (pugi::xml_node value : values_) value.text().set(text.c_str());
        part_.MarkChanged();
        workbook_->SetString(formula_, point_, text);
    }

private:
    XmlPart& part_;
    std::string formula_;
    int point_;
    std::shared_ptr<WorkbookSlot> workbook_;
    std::vector<pugi::xml_node> values_;
};

// What a string reference names, from where it stands; empty for strings that are no names.
std::string RoleOf(const XmlPart& chart, pugi::xml_node reference) {
    // The role depends on the reference's parent and, for a tx element, on its grandparent as
    // well, since series, titles and data labels wrap their string in the same element.
    const pugi::xml_node holder = reference.parent();
    if (chart.Is(holder, ns::kChart, "cat") || chart.Is(holder, ns::kChart, "xVal")) return "category name";
    if (!chart.Is(holder, ns::kChart, "tx")) return {};
    if (chart.Is(holder.parent(), ns::kChart, "ser")) return "series name";
    if (chart.Is(holder.parent(), ns::kChart, "title")) return "title";
    if (chart.Is(holder.parent(), ns::kChart, "dLbl")) return "data label";
    return {};
}

std::string WorkbookPartOf(Package& package, XmlPart& chart) {
    const pugi::xml_node external = chart.Child(chart.Root(), ns::kChart, "externalData");
    if (!external) return {};
    const Relationship* relationship = package.RelationshipsOf(chart.PartName()).ById(chart.Attribute(external, ns::kRelationshipsAttr, "id"));
    // A linked workbook lies outside the package and a missing part cannot be opened. Both give an
    // empty name, which makes WorkbookSlot::SetString do nothing.
    if (relationship == nullptr || relationship->external || !package.Has(relationship->targetPart)) return {};
    return relationship->targetPart;
}

}  // namespace

std::vector<ChartName> ReadChartNames(Package& package, XmlPart& chart) {
    // One slot serves the whole chart, so its names write into the same opened workbook.
    auto workbook = std::make_shared<WorkbookSlot>(package, WorkbookPartOf(package, chart));
    std::vector<ChartName> names;
    std::map<std::string, std::pair<std::size_t, std::shared_ptr<CachedName>>> byKey;  // the same name in several series
    // An explicit stack walks the tree, so deep nesting costs heap memory rather than call depth.
    std::vector<pugi::xml_node> pending{chart.Root()};
    while (!pending.empty()) {
        const pugi::xml_node at = pending.back();
        pending.pop_back();
        if (chart.Is(at, ns::kChart, "strRef")) {
            const std::string role = RoleOf(chart, at);
            // A string reference without a role is left out, and nothing below it is searched.
            if (role.empty()) continue;
            const std::string formula = chart.Child(at, ns::kChart, "f").text().get();
            for (pugi::xml_node point : chart.Child(at, ns::kChart, "strCache").children()) {
                if (!chart.Is(point, ns::kChart, "pt")) continue;
                const pugi::xml_node value = chart.Child(point, ns::kChart, "v");
                if (!value) continue;
                const int index = point.attribute("idx").as_int(-1);
                // Categories repeat in every series; a series' own name is its own.
                const std::string key = role == "category name" ? role + "\n" + formula + "\n" + std::to_string(index)
                                                                : std::to_string(reinterpret_cast<std::uintptr_t>(at.internal_object())) + "\n" + std::to_string(index);
                // With three series that cache the same category range, point 0 gives one key
                // three times: the first adds a ChartName, the other two only add their value
                // element to its store. Other names use the address of their reference element in
                // the key, so equal series names stay separate entries.
                auto [found, added] = byKey.try_emplace(key);
                if (added) {
                    found->second.first = names.size();
                    found->second.second = std::make_shared<CachedName>(chart, formula, index, workbook);
                    names.push_back({value.text().get(), role, found->second.second});
                }
                found->second.second->AddValue(value);
            }
            continue;
        }
        std::vector<pugi::xml_node> children;
        for (pugi::xml_node child : at.children()) {
            if (child.type() == pugi::node_element) children.push_back(child);
        }
        // The last element pushed is the first one popped, so the children go in reversed to come
        // out in document order.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return names;
}

}  // namespace powerpoint::pptx
