// Module "modMain", the commands that start an editing run: Open, Open/Get and Open at Last
// Edited. Each creates the editing object, opens a segment in it, shows the window and releases
// the object when the window has been hidden.
#include <optional>

#include "addin/PelorinProject.h"
#include "addin/TranslationSequence.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "powerpoint/Presentation.h"

namespace addin {

using automation::Variant;

namespace {

enum class Start { FirstUntranslated, LastEdited };

void Inform(AddInText text) {
    const Language language = StoredLanguage();
    platform::Current().dialogs().MessageBox(
        {Text(text, language), Text(AddInText::Title, language), platform::MsgBoxButtons::OK, platform::MsgBoxIcon::Information});
}

std::optional<Segment> StartSegment(const SegmentWalker& walker, powerpoint::Presentation& presentation, Start start) {
    if (start == Start::LastEdited) {
        Location location;
        if (ParseLocation(presentation.GetTags().Value(kLastEditTag), location)) {
            if (auto segment = walker.At(location)) return segment;
        }
    }
    return walker.FirstUntranslated();
}

// The editing run clears itself however the showing ends.
class RunScope {
public:
    explicit RunScope(AddInState& state) : state_(state) {}
    ~RunScope() { state_.run.reset(); }

private:
    AddInState& state_;
};

Variant OpenWindow(AddInState& state, Start start, bool fetchTranslation) {
    if (state.run) {
        throw automation::Error(automation::error::InvalidProcedureCall, kErrorSource,
                                "The editing window is open already.");
    }
    powerpoint::Presentation& presentation = state.host.ActivePresentation();
    SegmentWalker walker(presentation, FramesInSequence(presentation, StoredTranslationSequence()), state.segmenter);
    std::optional<Segment> first = StartSegment(walker, presentation, start);
    if (!first) {
        Inform(start == Start::LastEdited ? AddInText::NoSegmentToReopen : AddInText::NothingUntranslated);
        return Variant();
    }
    RunScope scope(state);
    state.run.emplace(EditingObject::Create(), presentation, std::move(walker));
    SegmentRun& run = *state.run;
    // A missing memory or program leaves the window unloaded; ShowForm then tells the translator.
    if (run.Editor().ErrorValue() == kNoError) {
        run.HandOverColours();
        run.Open(std::move(*first));
        if (fetchTranslation) run.Editor().GetTranslation();
    }
    run.Editor().ShowForm();
    return Variant();
}

}  // namespace

void AddOpenMacros(MacroTable& table) {
    AddMacro(table, "modMain.PPWinOpen",
             [](AddInState& state, std::vector<Variant>&) { return OpenWindow(state, Start::FirstUntranslated, false); });
    AddMacro(table, "modMain.PPWinOpenGet",
             [](AddInState& state, std::vector<Variant>&) { return OpenWindow(state, Start::FirstUntranslated, true); });
    AddMacro(table, "modMain.PPWinOpenLastEdit",
             [](AddInState& state, std::vector<Variant>&) { return OpenWindow(state, Start::LastEdited, false); });
}

}  // namespace addin
