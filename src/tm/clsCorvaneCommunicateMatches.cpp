// Sending the source segment to the memory, taking a match into the target, storing the target,
// the match display and concordance.
#include "automation/Conversions.h"
#include "automation/Error.h"
#include "component/BoxContent.h"
#include "component/ComponentState.h"
#include "component/EditingWindowPort.h"
#include "component/modMessages.h"
#include "component/modTrace.h"
#include "corvane/CorvaneTypeLib.h"
#include "platform/Platform.h"
#include "rtfbox/RtfBox.h"
#include "tm/TmState.h"
#include "tm/clsCorvaneCommunicate.h"
#include "tm/modTmUtils.h"

namespace tmbridge {

namespace ctl = corvane::typelib;

namespace {

constexpr const char* kParagraphWord = "\\par";

// These three wrap whatever object is stored at the moment of the call. Call them after
// EnsureCorvaneReady, which may replace the stored objects, and do not keep a wrapper across it.
ctl::CorvaneApplication Application() { return ctl::CorvaneApplication(CorvaneObjects().application); }
ctl::CorvaneMemory Memory() { return ctl::CorvaneMemory(CorvaneObjects().memory); }
ctl::CorvaneResult Result() { return ctl::CorvaneResult(CorvaneObjects().result); }

using component::IsEmpty;
using component::MatchButton;
rtfbox::Editor& SourceEditor() { return component::EditingWindow().SourceEditor(); }
rtfbox::Editor& TargetEditor() { return component::EditingWindow().TargetEditor(); }

// Reads the box's RTF in exchange mode. The mode is switched back even when the read or the
// memory call in between fails, so the box never stays in exchange mode.
class ExchangeModeScope {
public:
    explicit ExchangeModeScope(rtfbox::Editor& editor) : editor_(editor) { editor_.SetExchangeMode(true); }
    // A destructor that lets an exception out ends the program, so a failure to switch the mode
    // back is swallowed here.
    ~ExchangeModeScope() {
        try {
            editor_.SetExchangeMode(false);
        } catch (...) {
        }
    }
    ExchangeModeScope(const ExchangeModeScope&) = delete;
    ExchangeModeScope& operator=(const ExchangeModeScope&) = delete;

private:
    rtfbox::Editor& editor_;
};

std::string RtfForCorvane(rtfbox::Editor& editor) {
    std::string rtf;
    {
        // The inner block ends the exchange mode as soon as the text is read, before RemoveText
        // runs and before the caller sends anything to the memory.
        ExchangeModeScope exchange(editor);
        rtf = editor.RTF();
    }
    return RemoveText(rtf, kParagraphWord, true);
}

std::string ScoreText(int32_t score) { return automation::NumberText(static_cast<int64_t>(score)); }

}  // namespace

// Returns 0 whether or not the search ran, so the result says nothing about matches; MatchCount
// does. An error from SearchSegment passes to the caller and leaves the buttons as they were.
int32_t clsCorvaneCommunicate::Search() {
    if (!EnsureCorvaneReady()) return 0;
    Memory().SearchSegment(RtfForCorvane(SourceEditor()));
    UpdateCorvaneButtons();
    return 0;
}

// True means that the step ran, not that the target changed: with no match and CopySourceOnNoMatch
// off, the target keeps its text.
bool clsCorvaneCommunicate::GetTranslation() {
    if (!EnsureCorvaneReady()) return false;
    rtfbox::Editor& target = TargetEditor();
    if (Memory().MatchCount() != 0) {
        // The match takes the font and colour tables of the segment's own text.
        target.SetRTF(SpliceRtfHeader(Result().TranslationRTF(), SourceEditor().RTFHeader()));
        // With five characters the fifth takes the format of the fourth. A single character has
        // none before it to copy from, hence the test for more than one.
        const int32_t count = target.Characters().Count();
        if (count > 1) {
            // Typing at the end goes on in the format of the last character.
            target.Characters().Item(count).SetFormatIndex(target.Characters().Item(count - 1).FormatIndex());
        }
    } else if (Application().CopySourceOnNoMatch()) {
        // The source's RTF is taken whole, with its own header, so nothing is spliced in as it is
        // for a match.
        target.SetRTF(SourceEditor().RTF());
    }
    target.Refresh();
    return true;
}

int16_t clsCorvaneCommunicate::CurrentScore() {
    if (!EnsureCorvaneReady()) return 0;
    // The score is read only when there is a match. A caller cannot tell a score of 0 from no
    // match or a cancelled check.
    if (Memory().MatchCount() > 0) return automation::RoundToInt16(Result().Score());
    return 0;
}

bool clsCorvaneCommunicate::SetTranslation() {
    if (!EnsureCorvaneReady()) return false;
    try {
        rtfbox::Editor& target = TargetEditor();
        // An empty target is turned away before the memory is called, so an existing translation
        // is not overwritten with nothing.
        if (IsEmpty(target)) {
            platform::Current().sound().Beep();
            return false;
        }
        const std::string text = RtfForCorvane(target);
        component::TraceRecord("Setting Translation : ", text);
        Result().StoreTranslation(text);
        return true;
    } catch (const automation::Error& e) {
        // Only a refused write is explained to the user and hides the window through FailWith.
        // Other automation errors just answer false, and the window stays.
        if (e.number() != automation::error::WriteRefused) return false;
        platform::Current().dialogs().MessageBox({component::Message(20) + "\r" + component::Message(32),
                                                  component::Message(20), platform::MsgBoxButtons::OK,
                                                  platform::MsgBoxIcon::Exclamation});
        return FailWith(component::PLR_Err_NoWritePermission);
    }
}

void clsCorvaneCommunicate::UpdateCorvaneButtons() {
    if (!EnsureCorvaneReady()) return;
    component::EditingWindowPort& form = component::EditingWindow();
    if (Memory().MatchCount() != 0) {
        ctl::CorvaneResult result = Result();
        form.SetCorvaneButtonEnabled("Get", true);
        // The current score is read before the two probes below, because each of them moves the
        // result.
        form.SetMatchButton(MatchButton::Current, ScoreText(result.Score()) + "%", true);
        // The neighbours' values are read by moving there and back; nothing runs in between.
        if (result.MoveNext()) {
            // Only a move that succeeded is undone, so the result ends on the match it started
            // from. With scores 80, 75 and 60 and the middle one current, the buttons read "80%
            // <", "75%" and "> 60%".
            form.SetMatchButton(MatchButton::Next, "> " + ScoreText(result.Score()) + "%", true);
            result.MovePrevious();
        } else {
            form.SetMatchButton(MatchButton::Next, ">", false);
        }
        if (result.MovePrevious()) {
            form.SetMatchButton(MatchButton::Previous, ScoreText(result.Score()) + "% <", true);
            result.MoveNext();
        } else {
            form.SetMatchButton(MatchButton::Previous, "<", false);
        }
    } else {
        // Captions are reset along with the enabled state, so that no score of an earlier segment
        // stays on show.
        form.SetCorvaneButtonEnabled("Get", false);
        form.SetMatchButton(MatchButton::Previous, "<", false);
        form.SetMatchButton(MatchButton::Next, ">", false);
        form.SetMatchButton(MatchButton::Current, "", false);
    }
    // Runs with or without a match, since the placeable and term counts are read separately from
    // the match count.
    UpdateCorvanePlaceButtons();
}

void clsCorvaneCommunicate::NavigateLeft() {
    if (!EnsureCorvaneReady()) return;
    // When the move is refused the current match has not changed, so the buttons need no update.
    // NavigateRight works the same way.
    if (Result().MovePrevious()) UpdateCorvaneButtons();
}

void clsCorvaneCommunicate::NavigateRight() {
    if (!EnsureCorvaneReady()) return;
    if (Result().MoveNext()) UpdateCorvaneButtons();
}

void clsCorvaneCommunicate::Concordance() {
    if (!EnsureCorvaneReady()) return;
    // Takes the selection of the active editor, so the words may come from the source or the
    // target. Without a selection there is nothing to search for.
    rtfbox::Selection selection = component::EditingWindow().ActiveEditor().Selection();
    if (selection.Length() == 0) return;
    // The memory shows the results itself; a failing search is not the editor's concern.
    try {
        Memory().ConcordanceSearch(selection.Text());
    } catch (const automation::Error&) {
    }
}

// Leaves out EnsureCorvaneReady, so asking never opens a Retry box; an automation error simply
// counts as no.
bool clsCorvaneCommunicate::CanAddAsNewTranslation() {
    try {
        return Result().CanAddTranslation();
    } catch (const automation::Error&) {
        return false;
    }
}

bool clsCorvaneCommunicate::AddAsNewTranslation() {
    try {
        // Asked before the target is looked at, so the beep for an empty target sounds only when
        // the memory would take a new translation.
        if (!CanAddAsNewTranslation()) return false;
        rtfbox::Editor& target = TargetEditor();
        if (IsEmpty(target)) {
            platform::Current().sound().Beep();
            return false;
        }
        // Unlike in SetTranslation, a refused write shows no message and does not hide the window;
        // the caller gets false.
        Result().AddTranslation(RtfForCorvane(target));
        return true;
    } catch (const automation::Error&) {
        return false;
    }
}

}  // namespace tmbridge
