// Comparing the model with the deck and writing what differs.
#include "powerpoint/pptx/DeckFromModel.h"

#include "automation/Utf8.h"
#include "powerpoint/ProgramErrors.h"
#include "powerpoint/pptx/PptxOrigins.h"

namespace powerpoint::pptx {
namespace {

template <typename T>
T* OriginOf(const OriginPtr& origin) {
    return dynamic_cast<T*>(origin.get());
}

std::map<std::string, std::string> TagMap(const Tags& tags) {
    std::map<std::string, std::string> map;
    for (const auto& [name, value] : tags.Entries()) map[name] = value;
    return map;
}

// Upper-case names compare with what the deck holds, as the model keeps names.
std::map<std::string, std::string> UpperNames(const std::map<std::string, std::string>& tags) {
    std::map<std::string, std::string> map;
    for (const auto& [name, value] : tags) map[automation::ToUpperAscii(name)] = value;
    return map;
}

bool SameRuns(const std::vector<powerpoint::TextRun>& a, const std::vector<powerpoint::TextRun>& b) {
    // Compare text and formatting only, with adjacent runs of one format taken as one.
    auto joined = [](const std::vector<powerpoint::TextRun>& runs) {
        std::vector<std::pair<std::string, powerpoint::RunFormat>> out;
        for (const auto& run : runs) {
            if (run.text.empty()) continue;
            if (!out.empty() && out.back().second == run.format) out.back().first += run.text;
            else out.emplace_back(run.text, run.format);
        }
        return out;
    };
    return joined(a) == joined(b);
}

const TextRun* FirstTextRun(const TextParagraph& paragraph) {
    for (const TextRun& run : paragraph.runs) {
        if (run.kind == RunKind::Text || run.kind == RunKind::LineBreak) return &run;
    }
    return paragraph.runs.empty() ? nullptr : &paragraph.runs.front();
}

// The deck runs for a model paragraph. Fields stay fields: a model run that still carries a
// field's origin and text is written as the field; a field the new text dropped is written
// where the new text shows its text, or else where it stood (first or last).
std::vector<TextRun> DeckRuns(const Paragraph& model, const TextParagraph& read, const DeckPlace& place) {
    const TextRun* first = FirstTextRun(read);
    const RunFormat reference = first ? first->format : RunFormat{};
    std::vector<TextRun> kept;
    for (const TextRun& run : read.runs) {
        if (run.kind == RunKind::Field || run.kind == RunKind::Other) kept.push_back(run);
    }
    std::vector<bool> placed(kept.size(), false);
    auto keptIndex = [&](const powerpoint::TextRun& run) -> int {
        const auto* origin = OriginOf<KeptRunOrigin>(run.origin);
        if (origin == nullptr || origin->run.text != run.text) return -1;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (!placed[i] && kept[i].node == origin->run.node) return static_cast<int>(i);
        }
        return -1;
    };
    std::vector<TextRun> runs;
    for (const powerpoint::TextRun& run : model.runs) {
        if (const int index = keptIndex(run); index >= 0) {
            placed[static_cast<std::size_t>(index)] = true;
            runs.push_back(kept[static_cast<std::size_t>(index)]);
            continue;
        }
        if (run.text.empty()) continue;
        runs.push_back(TextRun{RunKind::Text, run.text, ToDeckFormat(run.format, reference, place), {}});
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (placed[i]) continue;
        const TextRun& field = kept[i];
        bool found = false;
        for (std::size_t r = 0; r < runs.size() && !found && !field.text.empty(); ++r) {
            if (runs[r].kind != RunKind::Text) continue;
            const std::size_t at = runs[r].text.find(field.text);
            if (at == std::string::npos) continue;
            TextRun after = runs[r];
            after.text = runs[r].text.substr(at + field.text.size());
            runs[r].text.resize(at);
            runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(r) + 1, field);
            if (!after.text.empty()) runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(r) + 2, after);
            found = true;
        }
        if (found) continue;
        const bool wasFirst = !read.runs.empty() && read.runs.front().node == field.node;
        if (wasFirst) runs.insert(runs.begin(), field);
        else runs.push_back(field);
    }
    return runs;
}

class Updater {
public:
    explicit Updater(Deck& deck) : deck_(deck) {}

    void Update(const Presentation& presentation) {
        if (UpperNames(deck_.PresentationTags()) != TagMap(presentation.GetTags())) deck_.SetPresentationTags(TagMap(presentation.GetTags()));
        for (const auto& slide : presentation.Slides()) {
            DeckPlace& place = PlaceOf(slide->Content());
            if (place.hidden != slide->Hidden()) deck_.SetHidden(place, slide->Hidden());
            if (UpperNames(place.tags) != TagMap(slide->GetTags())) deck_.SetTags(place, TagMap(slide->GetTags()));
            UpdatePlace(slide->Content());
            if (const Place* notes = slide->NotesPage()) UpdatePlace(*notes);
        }
        for (auto kind : {powerpoint::PlaceKind::SlideMaster, powerpoint::PlaceKind::TitleMaster, powerpoint::PlaceKind::NotesMaster,
                          powerpoint::PlaceKind::HandoutMaster}) {
            if (const Place* master = presentation.Master(kind)) UpdatePlace(*master);
        }
    }

private:
    DeckPlace& PlaceOf(const Place& place) {
        auto* origin = OriginOf<PlaceOrigin>(place.origin);
        if (origin == nullptr || origin->deck.get() != &deck_) {
            Fail(error::CannotUseFile, "this presentation has pages that were not read from the file; PowerPoint cannot add them to it");
        }
        return *origin->place;
    }

    void UpdatePlace(const Place& place) {
        PlaceOf(place);
        for (const auto& shape : place.Shapes()) UpdateShape(*shape);
    }

    void UpdateShape(const Shape& shape) {
        auto* origin = OriginOf<ShapeOrigin>(shape.origin);
        if (origin == nullptr || origin->deck.get() != &deck_) {
            Fail(error::CannotUseFile, "the shape \"" + shape.Name() + "\" was not read from the file; PowerPoint cannot add it to it");
        }
        DeckShape& deckShape = *origin->shape;
        if (UpperNames(deckShape.tags) != TagMap(shape.GetTags())) deck_.SetTags(deckShape, TagMap(shape.GetTags()));
        if (deckShape.prompt) return;
        if (const powerpoint::TextFrame* text = shape.Text()) UpdateFrame(*text);
        if (const Table* table = shape.GetTable()) {
            for (int row = 0; row < table->Rows(); ++row) {
                for (int column = 0; column < table->Columns(); ++column) UpdateFrame(table->Cell(row, column).text, true);
            }
        }
        for (const auto& item : shape.GroupItems()) {
            // A chart's or diagram's texts are items that came from one shape of the deck.
            if (deckShape.kind == ShapeKind::Chart || deckShape.kind == ShapeKind::Diagram) {
                if (const powerpoint::TextFrame* text = item->Text()) UpdateFrame(*text);
            } else {
                UpdateShape(*item);
            }
        }
    }

    void UpdateFrame(const powerpoint::TextFrame& text, bool mayLackOrigin = false) {
        auto* origin = OriginOf<FrameOrigin>(text.origin);
        if (origin == nullptr || origin->deck.get() != &deck_) {
            // Cells merged into a neighbour have no text of their own in the file.
            if (mayLackOrigin && !text.HasText()) return;
            Fail(error::CannotUseFile, "a text was not read from the file; PowerPoint cannot add it to it");
        }
        TextFrame& frame = *origin->frame;
        if (frame.paragraphs.size() != text.paragraphs.size()) deck_.SetParagraphCount(frame, text.paragraphs.size());
        for (std::size_t i = 0; i < text.paragraphs.size(); ++i) {
            const Paragraph& model = text.paragraphs[i];
            const TextParagraph& read = frame.paragraphs[i];
            if (SameRuns(model.runs, ToModelRuns(read, origin->deck))) continue;
            deck_.SetParagraph(frame, i, DeckRuns(model, read, *origin->place));
        }
    }

    Deck& deck_;
};

}  // namespace

void UpdateDeck(const Presentation& presentation, Deck& deck) { Updater(deck).Update(presentation); }

}  // namespace powerpoint::pptx
