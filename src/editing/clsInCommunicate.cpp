// The editing interface object's creation, teardown and members.
#include "editing/clsInCommunicate.h"

#include "automation/Error.h"
#include "component/BoxContent.h"
#include "component/ComponentState.h"
#include "component/modMessages.h"
#include "component/modTrace.h"
#include "editing/TaggedText.h"
#include "platform/Platform.h"
#include "rtfbox/RtfBox.h"
#include "tm/TmState.h"
#include "tm/clsCorvaneCommunicate.h"
#include "window/EditingWindow.h"
#include "window/frmVADirazo.h"
#include "window/modFontEnum.h"
#include "workflow/clsPPTCommunicate.h"

namespace editing {

using namespace component;

namespace {

// Carries segments between a caller and the editing window's source and target boxes. Creation
// sets up the translation memory bridge, then the presentation bridge, then the window, and stops
// early once the shared error value is set; the final release takes them down again. The members
// work on that process-wide window, the bridges and State(), so the object holds nothing itself.
// Replacing or extending the source also starts a search in the translation memory, while changes
// to the target do not.
constexpr int kInternalErrorMessage = 19;
constexpr int kComponentTitleMessage = 28;

window::frmVADirazo& Window() { return window::EditingWindow(); }
using window::SourceEditor;
using window::TargetEditor;

// Compares the whole string, so "\r\n" delivered as one item counts as a line end, but text that
// merely contains a break does not.
bool IsLineEnd(const std::string& text) { return text == "\v" || text == "\r\n" || text == "\n" || text == "\r"; }

// Every attribute the system carries from one format to another, in the order it copies them.
void CopyFormat(const rtfbox::Format& from, rtfbox::Format to) {
    to.SetBold(from.Bold());
    to.SetItalic(from.Italic());
    to.SetUnderline(from.Underline());
    to.SetEmboss(from.Emboss());
    to.SetShadow(from.Shadow());
    to.SetExtraB(from.ExtraB());
    to.SetExtraA(from.ExtraA());
    to.SetOffset(from.Offset());
    to.Colour().SetValue(from.Colour().Value());
    to.Font().SetName(from.Font().Name());
    to.Font().SetCharset(from.Font().Charset());
    to.SetSize(from.Size());
}

}  // namespace

clsInCommunicate::clsInCommunicate() : Object(TypeDescription()) {
    LoadLanguage(GetLanguage());
    OpenTrace();
    // A second object replaces the process-wide bridges; an earlier object then works with them.
    // The earlier bridge goes first: its teardown detaches from the memory application and
    // drops the shared references, which must not happen after the new bridge has taken them.
    tmbridge::TranslationMemoryBridge().Reset();
    tmbridge::TranslationMemoryBridge() = automation::New<tmbridge::clsCorvaneCommunicate>();
    // An error value here ends creation without an exception: no new presentation bridge is made
    // and the window is not loaded. ShowForm then reports the value to the user.
    if (State().currentError != PLR_Err_OK) return;
    workflow::PresentationBridge().Reset();
    workflow::PresentationBridge() = automation::New<workflow::clsPPTCommunicate>();
    if (State().currentError == PLR_Err_OK) window::LoadEditingWindow();
}

void clsInCommunicate::FinalRelease() {
    // The window goes first, while both bridges still exist, and the trace log closes last, so
    // that the teardown before it can still write to it.
    window::UnloadEditingWindow();
    tmbridge::TranslationMemoryBridge().Reset();
    workflow::PresentationBridge().Reset();
    tmbridge::ReleaseCorvaneObjects();
    State().currentError = PLR_Err_OK;
    CloseTrace();
}

PelorinError clsInCommunicate::ShowForm() {
    const PelorinError current = State().currentError;
    if (current != PLR_Err_OK) {
        // Message 19 ends in a blank of its own, so two blanks stand before the digits.
        platform::Current().dialogs().MessageBox({Message(kInternalErrorMessage) + " " + std::to_string(current),
                                                  Message(kComponentTitleMessage), platform::MsgBoxButtons::OK,
                                                  platform::MsgBoxIcon::None});
        // Both paths return PLR_Err_OK. The error value itself stays set, so a caller learns of
        // the failure through ErrorValue.
        return PLR_Err_OK;
    }
    window::ShowEditingWindowModal();
    window::UnloadEditingWindow();
    return PLR_Err_OK;
}

std::string clsInCommunicate::SourceRTF() {
    const std::string rtf = SourceEditor().RTF();
    TraceRecord("Get SourceRTF : ", rtf);
    return rtf;
}

void clsInCommunicate::SetSourceRTF(const std::string& rtf) {
    TraceRecord("Let SourceRTF : ", rtf);
    rtfbox::Editor& source = SourceEditor();
    source.SetRTF(rtf);
    source.Refresh();
    // The search comes last, when the box already holds the new source.
    tmbridge::RequireTranslationMemoryBridge().Search();
}

void clsInCommunicate::InsertSourceRTF(const std::string& rtf, bool atEnd) {
    rtfbox::Editor& source = SourceEditor();
    if (atEnd) source.Selection().MoveTo(0, true);
    source.InsertRTF(rtf);
    source.Refresh();
    // Each insertion starts its own search, so a source built from three pieces is searched three
    // times.
    tmbridge::RequireTranslationMemoryBridge().Search();
}

std::string clsInCommunicate::TargetRTF() {
    rtfbox::Editor& target = TargetEditor();
    // An empty target gives an empty string instead of the box's RTF, and no trace record is
    // written. SetTargetRTF takes the empty string back as the request to clear the box.
    if (component::IsEmpty(target)) return {};
    const std::string rtf = target.RTF();
    TraceRecord("Get TargetRTF : ", rtf);
    return rtf;
}

void clsInCommunicate::SetTargetRTF(const std::string& rtf) {
    TraceRecord("Let TargetRTF : ", rtf);
    rtfbox::Editor& target = TargetEditor();
    if (!rtf.empty()) {
        target.SetRTF(rtf);
    } else {
        // An emptied target starts typing in the format of the source's first character (the
        // end mark of an empty source).
        const rtfbox::Format model = SourceEditor().Characters().Item(1).Format();
        target.Clear();
        // After Clear, character 1 is the target's end mark. It and the selection both get the
        // model's format, so the box and the next typed text agree.
        CopyFormat(model, target.Characters().Item(1).Format());
        CopyFormat(model, target.SelFormat());
    }
    target.Refresh();
    Window().UpdateBackCol();
}

std::string clsInCommunicate::SourceText() {
    rtfbox::Editor& source = SourceEditor();
    std::string text;
    const int32_t count = source.Characters().Count();
    for (int32_t i = 1; i <= count; ++i) text += source.Characters().Item(i).Text();
    return text;
}

std::string clsInCommunicate::TargetText() {
    rtfbox::Editor& target = TargetEditor();
    std::string text;
    const int32_t count = target.Characters().Count();
    for (int32_t i = 1; i <= count; ++i) {
        const std::string item = target.Characters().Item(i).Text();
        // Line ends are left out here but kept by SourceText: the items "a", "\r\n" and "b" give
        // "ab".
        if (!IsLineEnd(item)) text += item;
    }
    return text;
}

bool clsInCommunicate::FindSegment(std::string& text, int32_t& nc, int32_t& nf, int32_t& nt) {
    // The window receives the caller's variables by reference and can change them. An Empty result
    // counts as not found and is tested before the conversion to a truth value.
    const automation::Variant found = Window().myFindSegment(text, nc, nf, nt);
    return !found.IsEmpty() && found.ToBool();
}

PelorinError clsInCommunicate::ErrorValue() const { return State().currentError; }

// Decides what the next ShowForm does: any value but PLR_Err_OK brings up the message box in place
// of the window.
void clsInCommunicate::SetErrorValue(PelorinError value) { State().currentError = value; }

void clsInCommunicate::SetAutoColour(uint32_t colour) { Window().SetAutomaticDisplayColour(colour); }

void clsInCommunicate::SetColour(uint8_t colourId, uint32_t newColour) {
    if (colourId >= kColourTableSize) throw automation::Error(automation::error::SubscriptOutOfRange);
    State().colourTable[colourId] = newColour;
    // The count follows the id set last: ids 0, 1 and 2 in turn leave it at 3, and setting id 0
    // again brings it to 1.
    State().colourCount = static_cast<uint8_t>(colourId + 1);
}

void clsInCommunicate::GetTranslation() { tmbridge::RequireTranslationMemoryBridge().GetTranslation(); }

void clsInCommunicate::SetLockFormatting(bool locked) { Window().SetFormattingLocked(locked); }

std::string clsInCommunicate::SourceWAText() { return ReadTaggedText(SourceEditor(), false); }

void clsInCommunicate::SetSourceWAText(const std::string& tagged) {
    // If the tagged text is refused, the exception leaves before the search, with the box already
    // cleared and perhaps partly filled.
    WriteTaggedText(SourceEditor(), tagged);
    tmbridge::RequireTranslationMemoryBridge().Search();
}

std::string clsInCommunicate::TargetWAText() { return ReadTaggedText(TargetEditor(), true); }

void clsInCommunicate::SetTargetWAText(const std::string& tagged) { WriteTaggedText(TargetEditor(), tagged); }

bool clsInCommunicate::IsFontAvailable(const std::string& fontName) {
    Window();  // the enumeration runs on the window's device, so the window is loaded first
    for (const std::string& name : window::EnumerateFonts()) {
        // The names must match exactly, including case, so "arial" does not find "Arial".
        if (name == fontName) return true;
    }
    return false;
}

void clsInCommunicate::SetSlideInfoText(const std::string& text) { Window().ShowSlideInfo(text); }

void clsInCommunicate::PutOnClipboard(const std::string& rtf) {
    platform::Clipboard& clipboard = platform::Current().clipboard();
    // Clearing first drops the formats of earlier content, which would otherwise remain beside the
    // new rich text.
    clipboard.Clear();
    clipboard.SetData(platform::ClipboardFormat::RichText, rtf);
}

}  // namespace editing
