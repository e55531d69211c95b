// Walking the presentation's text frames in sequence.
#include "addin/TextFrames.h"

#include <sstream>

namespace addin {

using powerpoint::Place;
using powerpoint::PlaceKind;
using powerpoint::Shape;

namespace {

// `path` is one buffer shared by the whole recursion, and each FrameRef takes a copy of it.
// Whatever a call pushes it must pop again, or the shapes that follow get a wrong path.
void AddShapeFrames(Place& place, Shape& shape, std::vector<int>& path, std::vector<FrameRef>& frames) {
    if (shape.DoNotTranslate()) return;
    if (powerpoint::TextFrame* text = shape.Text()) frames.push_back({&place, &shape, -1, -1, text, path});
    if (powerpoint::Table* table = shape.GetTable()) {
        for (int r = 0; r < table->Rows(); ++r) {
            for (int c = 0; c < table->Columns(); ++c) frames.push_back({&place, &shape, r, c, &table->Cell(r, c).text, path});
        }
    }
    auto& items = shape.GroupItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The third shape of a group that is second on its page gets the path {1, 2}, which
        // LocationText writes as "1.2".
        path.push_back(static_cast<int>(i));
        AddShapeFrames(place, *items[i], path, frames);
        path.pop_back();
    }
    // Added after the group's items, so a group's alternative text follows the texts of its
    // members.
    if (powerpoint::TextFrame* title = shape.AltText(powerpoint::AltTextPart::Title)) {
        frames.push_back({&place, &shape, kAltTitleRow, -1, title, path});
    }
    if (powerpoint::TextFrame* description = shape.AltText(powerpoint::AltTextPart::Description)) {
        frames.push_back({&place, &shape, kAltDescriptionRow, -1, description, path});
    }
}

// Null adds nothing: FramesInSequence hands over what NotesPage() and Master() return without
// testing it.
void AddPlaceFrames(Place* place, std::vector<FrameRef>& frames) {
    if (!place) return;
    std::vector<int> path;
    auto& shapes = place->Shapes();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // The index counts shapes that are passed over too, so marking one as not to be translated
        // leaves the other paths unchanged.
        path.assign(1, static_cast<int>(i));
        AddShapeFrames(*place, *shapes[i], path, frames);
    }
}

}  // namespace

// Hidden slides are gathered in their own list across all sections and appended at the end. For
// Slides, Notes with the second of three slides hidden, the order is slides 1 and 3, their notes,
// slide 2, its notes.
std::vector<FrameRef> FramesInSequence(powerpoint::Presentation& presentation, const std::vector<Section>& sequence,
                                       HiddenSlides hidden) {
    std::vector<FrameRef> frames, hiddenFrames;
    auto into = [&](const powerpoint::Slide& slide) -> std::vector<FrameRef>* {
        if (!slide.Hidden()) return &frames;
        return hidden == HiddenSlides::Last ? &hiddenFrames : nullptr;
    };
    for (Section section : sequence) {
        switch (section) {
            case Section::Slides:
                for (auto& slide : presentation.Slides()) {
                    if (auto* list = into(*slide)) AddPlaceFrames(&slide->Content(), *list);
                }
                break;
            case Section::Notes:
                for (auto& slide : presentation.Slides()) {
                    if (auto* list = into(*slide)) AddPlaceFrames(slide->NotesPage(), *list);
                }
                break;
            case Section::SlidesNotes:
                for (auto& slide : presentation.Slides()) {
                    if (auto* list = into(*slide)) {
                        AddPlaceFrames(&slide->Content(), *list);
                        AddPlaceFrames(slide->NotesPage(), *list);
                    }
                }
                break;
            // The slide layouts and further masters are the slide master's own, after it.
            case Section::SlideMaster:
                AddPlaceFrames(presentation.Master(PlaceKind::SlideMaster), frames);
                for (auto& page : presentation.LayoutPages()) AddPlaceFrames(page.get(), frames);
                break;
            case Section::TitleMaster: AddPlaceFrames(presentation.Master(PlaceKind::TitleMaster), frames); break;
            case Section::NotesMaster: AddPlaceFrames(presentation.Master(PlaceKind::NotesMaster), frames); break;
            case Section::HandoutMaster: AddPlaceFrames(presentation.Master(PlaceKind::HandoutMaster), frames); break;
        }
    }
    frames.insert(frames.end(), hiddenFrames.begin(), hiddenFrames.end());
    return frames;
}

// Numbers are written as held, without adding 1: kind 0, number 3, path {1, 2}, row 0, column 2,
// paragraph 0, start 15 gives "0|3|1.2|0|2|0|15". The kind is the enum's value, so reordering
// PlaceKind changes what an earlier text means.
std::string LocationText(const FrameRef& frame, int paragraph, std::size_t start) {
    std::ostringstream out;
    out << static_cast<int>(frame.place->Kind()) << '|' << frame.place->Number() << '|';
    for (std::size_t i = 0; i < frame.shapePath.size(); ++i) out << (i ? "." : "") << frame.shapePath[i];
    out << '|' << frame.row << '|' << frame.column << '|' << paragraph << '|' << start;
    return out.str();
}

// On false `location` may already be partly filled, so use it only after true.
bool ParseLocation(const std::string& text, Location& location) {
    std::istringstream in(text);
    std::string path;
    char bar1, bar2, bar3, bar4, bar5;
    // The bars are compared only after the extraction succeeded; before that they hold no defined
    // value.
    if (!(in >> location.kind >> bar1 >> location.slide >> bar2) || bar1 != '|' || bar2 != '|') return false;
    if (!std::getline(in, path, '|')) return false;
    if (!(in >> location.row >> bar3 >> location.column >> bar4 >> location.paragraph >> bar5 >> location.start)) return false;
    if (bar3 != '|' || bar4 != '|' || bar5 != '|') return false;
    location.shapePath.clear();
    std::istringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '.')) {
        // Digits only and at most six of them, so std::stoi can neither throw nor overflow.
        if (part.empty() || part.size() > 6 || part.find_first_not_of("0123456789") != std::string::npos) return false;
        location.shapePath.push_back(std::stoi(part));
    }
    return !location.shapePath.empty();
}

// Compares positions, not pointers, so a parsed location can find its frame in a new walk.
// Paragraph and start are not compared, as they lie within the frame.
bool SameFrame(const FrameRef& frame, const Location& location) {
    return static_cast<int>(frame.place->Kind()) == location.kind && frame.place->Number() == location.slide &&
           frame.shapePath == location.shapePath && frame.row == location.row && frame.column == location.column;
}

}  // namespace addin
