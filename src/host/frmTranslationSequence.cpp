// The translation sequence dialog: its controls (twips), the section list's rules and storing.
#include "host/frmTranslationSequence.h"

#include <string>
#include <utility>

#include "component/modMessages.h"
#include "host/TranslationSequence.h"
#include "platform/Platform.h"

namespace host {
namespace {

// Message numbers of the dialog's texts.
namespace text {
// Lets the user check sections and arrange them, then stores the checked ones. Loading fills the
// list in default order and lays the stored sequence over it; clicks and the arrow buttons change
// the rows in place, and OK writes the checked rows from top to bottom. The list box itself holds
// the working state: a row's item data carries the section identifier, because row numbers change
// as rows move. bMoving_ keeps the click rule quiet while code moves rows.
constexpr int OK = 6;
constexpr int Cancel = 7;
constexpr int Caption = 8;
constexpr int MoveUp = 9;
constexpr int MoveDown = 10;
constexpr int ProductTitle = 27;
constexpr int NothingChecked = 29;
}  // namespace text

// Indexes into butMove_; they must match the order of the picture table in BuildControls.
constexpr int kMoveUp = 0;
constexpr int kMoveDown = 1;

// The two sections that the combined slides-with-notes entry already covers, so neither may be
// checked together with it.
bool ExcludesSlidesNotes(int32_t section) { return section == SectionSlides || section == SectionNotes; }

}  // namespace

frmTranslationSequence::frmTranslationSequence() : forms::Form("frmTranslationSequence") {
    SetBorderStyle(forms::BorderStyle::FixedDialog);
    SetMinButton(false);
    SetMaxButton(false);
    SetShowInTaskbar(false);
    SetStartUpPosition(forms::StartUpPosition::CenterOwner);
    SetCaption("Translation Sequence");
    Move(0, 0, 4080, 2715);
    BuildControls();
    // FormLoad works through the control pointers, which BuildControls has set by now.
    OnLoad = [this] { FormLoad(); };
}

void frmTranslationSequence::BuildControls() {
    lstSorter_ = &Add<forms::ListBox>("lstSorter");
    lstSorter_->SetStyle(forms::ListBoxStyle::Checkbox);
    lstSorter_->Move(120, 120, 3135, 1860);
    lstSorter_->OnClick = [this] { SorterClick(); };

    const std::pair<forms::Twips, const char*> moves[] = {{480, ":/icons/sequence/up"}, {1200, ":/icons/sequence/down"}};
    for (int index = 0; index < 2; ++index) {
        forms::CommandButton& button = Add<forms::CommandButton>("butMove", index);
        button.SetStyle(forms::ButtonLook::Graphical);
        button.SetPicture(moves[index].second);  // a black arrow, 16 x 16
        button.Move(3480, moves[index].first, 375, 375);
        // The index is captured by value, because the loop variable no longer exists when the
        // button is clicked.
        button.OnClick = [this, index] { MoveClick(index); };
        butMove_[index] = &button;
    }

    frame1_ = &Add<forms::Frame>("Frame1");
    // Starts left of the form and ends at 5895, beyond its width of 4080, so the side borders of
    // the frame stay out of sight.
    frame1_->Move(-120, 2040, 6015, 735);
    butOK_ = &Add<forms::CommandButton>(*frame1_, "butOK");
    butOK_->Move(480, 240, 1215, 375);
    butOK_->SetDefault(true);
    butOK_->OnClick = [this] { OkClick(); };
    butCancel_ = &Add<forms::CommandButton>(*frame1_, "butCancel");
    butCancel_->Move(1920, 240, 1215, 375);
    butCancel_->SetCancel(true);
    butCancel_->OnClick = [this] { Hide(); };  // nothing is stored
}

void frmTranslationSequence::FormLoad() {
    // The order matters: the captions and list entries are taken from the loaded language, and the
    // stored sequence can only be applied to rows that SetUpDefaults has added.
    component::LoadLanguage(component::GetLanguage());
    SetCaptions();
    SetUpDefaults();
    ReadFromRegistry();
    lstSorter_->SetListIndex(0);  // raises Click: the exclusion rule applies to the top item
}

void frmTranslationSequence::SetCaptions() {
    SetCaption(component::Message(text::Caption));
    butMove_[kMoveUp]->SetCaption("");
    butMove_[kMoveDown]->SetCaption("");
    butMove_[kMoveUp]->SetToolTipText(component::Message(text::MoveUp));
    butMove_[kMoveDown]->SetToolTipText(component::Message(text::MoveDown));
    butOK_->SetCaption(component::Message(text::OK));
    butCancel_->SetCaption(component::Message(text::Cancel));
}

void frmTranslationSequence::SetUpDefaults() {
    lstSorter_->Clear();
    for (int32_t section = 0; section < kSectionCount; ++section) {
        lstSorter_->AddItem(component::Message(kFirstSectionCaption + section));
        // By default the sections are checked separately and the combined entry is not, which
        // satisfies the exclusion rule from the start.
        lstSorter_->SetSelected(section, section != SectionSlidesNotes);
        lstSorter_->SetItemData(section, section);
    }
}

void frmTranslationSequence::ReadFromRegistry() {
    const int32_t last = ReadSequenceLastIndex();
    // Without a stored sequence the defaults stay as they are.
    if (last == kNoStoredSequence) return;
    // A stored sequence replaces the default checks completely, so they are cleared before its
    // items are checked one by one.
    for (int i = 0; i < lstSorter_->ListCount(); ++i) lstSorter_->SetSelected(i, false);
    // From the last stored item to the first, each moved to the top: the stored items end up
    // on top in stored order, the rest below them in default order.
    for (int32_t k = last; k >= 0; --k) {
        // With 2, 0 stored, section 0 is handled first and stays on top, then section 2 is moved
        // above it, giving 2, 0, 1, 3 and so on. A section stored twice ends up at its earlier
        // place, since that one is handled last.
        const int position = FindLocation(ReadSequenceItem(k));
        if (position < 0) continue;  // no such section: nothing to check
        lstSorter_->SetSelected(position, true);
        // Carries the row up one place at a time, so the rows it passes keep their order among
        // themselves.
        for (int p = position; p >= 1; --p) MoveUp(p);
    }
}

void frmTranslationSequence::WriteToRegistry() {
    std::vector<int32_t> sections;
    // Row order is the translation order, so the list must be read from the top.
    for (int i = 0; i < lstSorter_->ListCount(); ++i) {
        if (lstSorter_->Selected(i)) sections.push_back(lstSorter_->ItemData(i));
    }
    WriteSequence(sections);
}

int frmTranslationSequence::FindLocation(int32_t section) const {
    for (int i = 0; i < lstSorter_->ListCount(); ++i) {
        if (lstSorter_->ItemData(i) == section) return i;
    }
    return -1;
}

bool frmTranslationSequence::CanExit() const {
    for (int i = 0; i < lstSorter_->ListCount(); ++i) {
        if (lstSorter_->Selected(i)) return true;
    }
    return false;
}

// Caption, check mark and section identifier have to travel together, or a row would show one
// section and store another. The values of row a are saved first because they are overwritten
// before row b is filled. Both positions must be existing rows.
void frmTranslationSequence::SwapItems(int a, int b) {
    forms::ListBox& list = *lstSorter_;
    const std::string caption = list.List(a);
    const bool checked = list.Selected(a);
    const int32_t section = list.ItemData(a);
    list.SetList(a, list.List(b));
    list.SetSelected(a, list.Selected(b));
    list.SetItemData(a, list.ItemData(b));
    list.SetList(b, caption);
    list.SetSelected(b, checked);
    list.SetItemData(b, section);
}

void frmTranslationSequence::MoveUp(int position) {
    if (position < 1 || position >= lstSorter_->ListCount()) return;
    // The former value is put back at the end, not simply false: when MoveClick has already set
    // the flag, it stays set until MoveClick itself is done.
    const bool wasMoving = std::exchange(bMoving_, true);
    SwapItems(position, position - 1);
    // The selection follows the moved row, so pressing the button again moves the same section
    // further. The change raises Click, which bMoving_ makes SorterClick ignore.
    lstSorter_->SetListIndex(position - 1);
    bMoving_ = wasMoving;
}

void frmTranslationSequence::MoveDown(int position) {
    // The last row has nothing below it: with seven rows, positions 0 to 5 can move.
    if (position < 0 || position > lstSorter_->ListCount() - 2) return;
    const bool wasMoving = std::exchange(bMoving_, true);
    SwapItems(position, position + 1);
    lstSorter_->SetListIndex(position + 1);
    bMoving_ = wasMoving;
}

void frmTranslationSequence::MoveClick(int index) {
    bMoving_ = true;
    // Read once before moving, since the move itself changes the list index. Nothing happens
    // without a selection or at the end of the list.
    const int current = lstSorter_->ListIndex();
    if (index == kMoveDown && current >= 0 && current < lstSorter_->ListCount() - 1) MoveDown(current);
    if (index == kMoveUp && current > 0) MoveUp(current);
    bMoving_ = false;
}

void frmTranslationSequence::SorterClick() {
    if (bMoving_) return;
    const int current = lstSorter_->ListIndex();
    // Only checking a row can cause a conflict; unchecking one leaves the others alone.
    if (current < 0 || !lstSorter_->Selected(current)) return;
    const int32_t section = lstSorter_->ItemData(current);
    for (int i = 0; i < lstSorter_->ListCount(); ++i) {
        const int32_t other = lstSorter_->ItemData(i);
        // The rule works both ways: checking the combined entry clears slides and notes, and
        // checking either of those clears the combined entry.
        if (section == SectionSlidesNotes && ExcludesSlidesNotes(other)) lstSorter_->SetSelected(i, false);
        if (ExcludesSlidesNotes(section) && other == SectionSlidesNotes) lstSorter_->SetSelected(i, false);
    }
}

void frmTranslationSequence::OkClick() {
    // An empty sequence would be stored with the count -1, which reads back as "none stored" and
    // would bring the defaults back. The dialog therefore stays open until something is checked.
    if (!CanExit()) {
        platform::Current().dialogs().MessageBox({component::Message(text::NothingChecked),
                                                  component::Message(text::ProductTitle), platform::MsgBoxButtons::OK,
                                                  platform::MsgBoxIcon::Information});
        return;
    }
    WriteToRegistry();
    // Hiding ends the modal display; unloading is left to the code that opened the dialog.
    Hide();
}

}  // namespace host
