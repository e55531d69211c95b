// Terms and placeables of the searched segment, typed or inserted into the target and left
// selected, and the six buttons that follow what the memory offers.
#include "automation/Error.h"
#include "automation/Utf8.h"
#include "component/EditingWindowPort.h"
#include "corvane/CorvaneTypeLib.h"
#include "rtfbox/RtfBox.h"
#include "tm/TmState.h"
#include "tm/clsCorvaneCommunicate.h"

namespace tmbridge {

namespace ctl = corvane::typelib;

namespace {
constexpr const char* kStylesheetStart = "{\\stylesheet";
constexpr int32_t kCurrent = 0, kNext = 1, kPrevious = -1;

void EnableGroup(component::EditingWindowPort& form, const char* const (&keys)[3], bool enabled) {
    for (const char* key : keys) form.SetCorvaneButtonEnabled(key, enabled);
}
}  // namespace

void clsCorvaneCommunicate::GetTerm() {
    if (!EnsureCorvaneReady()) return;
    const std::string term = ctl::CorvaneTerms(CorvaneObjects().terms).TermText();
    if (term.empty()) return;
    rtfbox::Editor& target = component::EditingWindow().TargetEditor();
    rtfbox::Selection selection = target.Selection();
    selection.TypeText(term);
    // The term stays selected, so the next or previous term types over it.
    selection.SetStart(selection.Start() - static_cast<int32_t>(automation::CodePointCount(term)));
    target.Refresh();
}

void clsCorvaneCommunicate::GetNextTerm() {
    if (!EnsureCorvaneReady()) return;
    ctl::CorvaneTerms(CorvaneObjects().terms).MoveNext();
    GetTerm();
}

void clsCorvaneCommunicate::GetPreviousTerm() {
    if (!EnsureCorvaneReady()) return;
    ctl::CorvaneTerms(CorvaneObjects().terms).MovePrevious();
    GetTerm();
}

void clsCorvaneCommunicate::GetPlaceable() { InsertPlaceable(kCurrent); }
void clsCorvaneCommunicate::GetNextPlaceable() { InsertPlaceable(kNext); }
void clsCorvaneCommunicate::GetPrevPlaceable() { InsertPlaceable(kPrevious); }

void clsCorvaneCommunicate::InsertPlaceable(int32_t direction) {
    if (!EnsureCorvaneReady()) return;
    component::EditingWindowPort& form = component::EditingWindow();
    std::string placeable = ctl::CorvaneResult(CorvaneObjects().result).PlaceableRTF(direction);
    if (const auto at = placeable.find(kStylesheetStart); at != std::string::npos) {
        placeable.insert(at, form.SourceEditor().RTFHeader());
    }
    if (placeable.empty()) return;
    rtfbox::Editor& target = form.TargetEditor();
    rtfbox::Selection selection = target.Selection();
    const int32_t start = selection.Start();
    target.InsertRTF(placeable);
    selection.SetStart(start);  // the inserted placeable stays selected
    target.Refresh();
}

void clsCorvaneCommunicate::UpdateCorvanePlaceButtons() {
    static constexpr const char* kPlaceKeys[3] = {"PrevPlace", "CurrentPlace", "NextPlace"};
    static constexpr const char* kTermKeys[3] = {"PrevTerm", "CurrentTerm", "NextTerm"};
    // Runs every two seconds from the window's timer: any failure ends it silently, and
    // buttons already set keep their new state.
    try {
        if (!EnsureCorvaneReady()) return;
        component::EditingWindowPort& form = component::EditingWindow();
        ctl::CorvaneResult result(CorvaneObjects().result);
        EnableGroup(form, kPlaceKeys, result.PlaceableCount() > 0);
        EnableGroup(form, kTermKeys, result.TermCount() > 0);
    } catch (const automation::Error&) {
    }
}

}  // namespace tmbridge
