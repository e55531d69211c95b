// Module "modMain", removing the source segments kept on the shapes (with and without messages):
// the translations stay in the slides as plain text, the records of their sources go from every
// shape, marked or not; untranslated text stays as it is and is counted for the message.
#include "addin/PelorinProject.h"
#include "addin/PresentationSegments.h"
#include "addin/KeptSources.h"
#include "addin/WorkTexts.h"
#include "powerpoint/Place.h"
#include "powerpoint/Presentation.h"

namespace addin {
namespace {

using automation::Variant;

int RemoveRecords(powerpoint::Shape& shape) {
    int removed = 0;
    for (const KeptSource& record : KeptSourcesOf(shape)) {
        DeleteKeptSource(shape, record);
        ++removed;
    }
    for (auto& item : shape.GroupItems()) removed += RemoveRecords(*item);
    return removed;
}

int RemoveRecords(powerpoint::Place* place) {
    int removed = 0;
    if (place) {
        for (auto& shape : place->Shapes()) removed += RemoveRecords(*shape);
    }
    return removed;
}

int RemoveAllRecords(powerpoint::Presentation& presentation) {
    int removed = 0;
    for (auto& slide : presentation.Slides()) removed += RemoveRecords(&slide->Content()) + RemoveRecords(slide->NotesPage());
    for (auto kind : {powerpoint::PlaceKind::SlideMaster, powerpoint::PlaceKind::TitleMaster,
                      powerpoint::PlaceKind::NotesMaster, powerpoint::PlaceKind::HandoutMaster}) {
        removed += RemoveRecords(presentation.Master(kind));
    }
    for (auto& page : presentation.LayoutPages()) removed += RemoveRecords(page.get());
    return removed;
}

Variant CleanUp(AddInState& state, bool withMessages) {
    powerpoint::Presentation& presentation = state.host.ActivePresentation();
    std::size_t untranslated = 0;
    for (const PresentationSegment& segment : CollectSegments(presentation, state.segmenter)) untranslated += !segment.Confirmed();
    const int removed = RemoveAllRecords(presentation);
    if (removed > 0) presentation.SetSaved(false);
    if (withMessages) Inform(WorkMessage(WorkText::CleanedUp, std::to_string(removed), std::to_string(untranslated)));
    return Variant();
}

}  // namespace

void AddCleanUpMacros(MacroTable& table) {
    AddMacro(table, "modMain.PPWinCleanUp", [](AddInState& state, std::vector<Variant>&) { return CleanUp(state, true); });
    AddMacro(table, "modMain.PPWinCleanupSilent", [](AddInState& state, std::vector<Variant>&) { return CleanUp(state, false); });
}

}  // namespace addin
