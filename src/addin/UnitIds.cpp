// Unit ids and notes.
#include "addin/UnitIds.h"

#include <array>
#include <charconv>

#include "addin/AddInTexts.h"

namespace addin {
namespace {

using powerpoint::PlaceKind;

// By PlaceKind, in its order.
// A further slide master is "master2" beside the first one's "master".
constexpr std::array<const char*, 8> kPageWords = {"slide",         "notes",  "master", "titlemaster", "notesmaster",
                                                   "handoutmaster", "layout", "master"};

// UnitId and ReadPage both ask here, so an id is read by the rule it was written by.
bool HasNumber(PlaceKind kind) {
    return kind == PlaceKind::Slide || kind == PlaceKind::NotesPage || kind == PlaceKind::SlideLayout ||
           kind == PlaceKind::OtherSlideMaster;
}

// A whole number from 1 up to a million, read as 0-based.
bool ReadIndex(std::string_view text, int& index) {
    // The length limit keeps the value well inside an int. The end test refuses trailing
    // characters, as in "3x", and `index` is left alone on failure.
    if (text.empty() || text.size() > 7) return false;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1) return false;
    index = value - 1;
    return true;
}

// Empty parts are kept ("a--b" gives three), and an empty text gives one empty part, so the result
// is never empty. The parts are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

// Tries the words in order until prefix and number both fit. "master2" first meets the "master"
// that takes no number, so the loop goes on to the last entry and sets slide 2.
bool ReadPage(std::string_view part, Location& location) {
    for (std::size_t kind = 0; kind < kPageWords.size(); ++kind) {
        const std::string_view word = kPageWords[kind];
        if (part.substr(0, word.size()) != word) continue;
        const std::string_view number = part.substr(word.size());
        const bool numbered = HasNumber(static_cast<PlaceKind>(kind));
        if (numbered != !number.empty()) continue;  // "notes" is no "notesmaster" and so on
        location.kind = static_cast<int>(kind);
        if (!numbered) {
            location.slide = 0;
            return true;
        }
        int index = 0;
        if (!ReadIndex(number, index)) continue;  // "notesmaster" is no notes page
        // Page numbers stay 1-based, as SameFrame compares them with Place::Number(), so the 1
        // that ReadIndex took off is added back.
        location.slide = index + 1;
        return true;
    }
    return false;
}

}  // namespace

// Indexes are raised by 1, the place's number is not: slide number 3, path {1, 0}, row 0, column
// 2, paragraph 0, segment 1 gives "slide3-sh2.1-r1c3-p1-s2". ParseUnitId reads this form back, so
// change both together.
std::string UnitId(const FrameRef& frame, int paragraph, int segmentIndex) {
    const PlaceKind kind = frame.place->Kind();
    std::string id = kPageWords[static_cast<std::size_t>(kind)];
    if (HasNumber(kind)) id += std::to_string(frame.place->Number());
    id += "-sh";
    for (std::size_t i = 0; i < frame.shapePath.size(); ++i) id += (i ? "." : "") + std::to_string(frame.shapePath[i] + 1);
    if (frame.row >= 0) id += "-r" + std::to_string(frame.row + 1) + "c" + std::to_string(frame.column + 1);
    if (frame.row == kAltTitleRow) id += "-alttitle";
    if (frame.row == kAltDescriptionRow) id += "-alt";
    return id + "-p" + std::to_string(paragraph + 1) + "-s" + std::to_string(segmentIndex + 1);
}

// The location's `start` keeps its default, as an id names a segment by index; SameFrame does not
// look at it.
std::optional<UnitPlace> ParseUnitId(const std::string& id) {
    const std::vector<std::string_view> parts = Split(id, '-');
    if (parts.size() != 4 && parts.size() != 5) return std::nullopt;
    UnitPlace place;
    Location& location = place.frame;
    if (!ReadPage(parts[0], location)) return std::nullopt;
    if (parts[1].substr(0, 2) != "sh") return std::nullopt;
    // Split gives at least one step, so a bare "sh" fails in ReadIndex and the path is never
    // empty.
    for (std::string_view step : Split(parts[1].substr(2), '.')) {
        int index = 0;
        if (!ReadIndex(step, index)) return std::nullopt;
        location.shapePath.push_back(index);
    }
    std::size_t next = 2;
    if (parts.size() == 5) {
        const std::string_view cell = parts[2];
        // "r1c3" has its c at 2, giving row 0 and column 2. After a leading r, c is at least 1, so
        // c - 1 below does not wrap.
        const std::size_t c = cell.find('c');
        if (cell == "alttitle" || cell == "alt") {
            location.row = cell == "alt" ? kAltDescriptionRow : kAltTitleRow;
        } else if (cell.substr(0, 1) != "r" || c == std::string_view::npos || !ReadIndex(cell.substr(1, c - 1), location.row) ||
            !ReadIndex(cell.substr(c + 1), location.column)) {
            return std::nullopt;
        }
        next = 3;
    }
    // The count tested above makes next + 1 the last part.
    if (parts[next].substr(0, 1) != "p" || !ReadIndex(parts[next].substr(1), location.paragraph)) return std::nullopt;
    if (parts[next + 1].substr(0, 1) != "s" || !ReadIndex(parts[next + 1].substr(1), place.segmentIndex)) return std::nullopt;
    return place;
}

// Cell numbers are 1-based, matching the id; a shape's own frame adds nothing after the name.
std::string UnitNote(const FrameRef& frame) {
    std::string note = PlaceText(*frame.place, Language::English) + " \u00b7 " + frame.shape->Name();
    if (frame.row >= 0) note += " \u00b7 cell " + std::to_string(frame.row + 1) + "/" + std::to_string(frame.column + 1);
    if (frame.row == kAltTitleRow) note += " \u00b7 alternative text title";
    if (frame.row == kAltDescriptionRow) note += " \u00b7 alternative text";
    return note;
}

}  // namespace addin
