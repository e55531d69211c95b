// Module "modMain", the commands that start an editing run: Open, Open/Get and Open at Last
// Edited. Each creates the editing object, opens a segment in it, shows the window and releases
// the object when the window has been hidden.
#include <optional>
#include <string>

#include "addin/PelorinProject.h"
#include "addin/TranslationSequence.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "powerpoint/Presentation.h"

namespace addin {

using automation::Variant;

namespace {

enum class Start { FirstUntranslated, LastEdited, AtLocation };

void Inform(AddInText text) {
    const Language language = StoredLanguage();
    platform::Current().dialogs().MessageBox(
        {Text(text, language), Text(AddInText::Title, language), platform::MsgBoxButtons::OK, platform::MsgBoxIcon::Information});
}

std::optional<Segment> StartSegment(const SegmentWalker& walker, powerpoint::Presentation& presentation, Start start,
                                    const std::string& wanted) {
    if (start == Start::LastEdited || start == Start::AtLocation) {
        Location location;
        if (ParseLocation(start == Start::AtLocation ? wanted : presentation.GetTags().Value(kLastEditTag), location)) {
            if (auto segment = walker.At(location)) return segment;
        }
        // A place that is gone (the deck changed since it was found) opens nothing in its stead.
        if (start == Start::AtLocation) return std::nullopt;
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

Variant OpenWindow(AddInState& state, Start start, bool fetchTranslation, const std::string& wanted = {}) {
    if (state.run) {
        throw automation::Error(automation::error::InvalidProcedureCall, kErrorSource,
                                "The editing window is open already.");
    }
    powerpoint::Presentation& presentation = state.host.ActivePresentation();
    SegmentWalker walker(presentation, FramesInSequence(presentation, StoredTranslationSequence()), state.segmenter);
    std::optional<Segment> first = StartSegment(walker, presentation, start, wanted);
    if (!first) {
        Inform(start == Start::FirstUntranslated ? AddInText::NothingUntranslated : AddInText::NoSegmentToReopen);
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
    // The segment at a location (a quality finding's place): the walk of an editing run from there.
    AddMacro(table, "modMain.PPWinOpenAt", [](AddInState& state, std::vector<Variant>& args) {
        if (args.empty()) throw automation::Error(automation::error::InvalidProcedureCall, kErrorSource, "PPWinOpenAt needs a location.");
        return OpenWindow(state, Start::AtLocation, false, args[0].ToString());
    });
    // While the window is shown: where the open segment is and how long it is in its paragraph,
    // "LOCATION\tLENGTH"; empty otherwise.
    AddMacro(table, "modMain.PPWinOpenSegment", [](AddInState& state, std::vector<Variant>&) {
        if (!state.run || !state.run->Current()) return Variant(std::string());
        const Segment& segment = *state.run->Current();
        return Variant(LocationText(state.run->Walker().Frame(segment.frame), segment.paragraph, segment.start) + "\t" +
                       std::to_string(segment.length));
    });
}

}  // namespace addin
