// The dialog in which the translator checks the sections of a presentation that are translated
// and puts them in order; OK stores the checked sections, top to bottom, as the translation
// sequence.
#pragma once
#include <cstdint>

#include "forms/Forms.h"

namespace host {

class frmTranslationSequence : public forms::Form {
public:
    frmTranslationSequence();

    forms::ListBox& lstSorter() { return *lstSorter_; }
    // 0 moves the current item up, 1 down.
    forms::CommandButton& butMove(int index) { return *butMove_[index == 0 ? 0 : 1]; }
    forms::CommandButton& butOK() { return *butOK_; }
    forms::CommandButton& butCancel() { return *butCancel_; }
    forms::Frame& Frame1() { return *frame1_; }

    // The seven sections in identifier order, the first six checked.
    void SetUpDefaults();
    // Puts the stored sections at the top, checked and in stored order, the others below them
    // unchecked; leaves the defaults when no sequence is stored. A stored identifier that names
    // no section is skipped.
    void ReadFromRegistry();
    // Stores the checked items, top to bottom.
    void WriteToRegistry();
    // Swap the item at `position` with the one above (below) it, caption, mark and section
    // together, and make that one the current item.
    void MoveUp(int position);
    void MoveDown(int position);
    // The list position of the section, -1 when no item holds it.
    int FindLocation(int32_t section) const;
    // At least one item is checked.
    bool CanExit() const;
    void SetCaptions();

private:
    void BuildControls();
    void FormLoad();
    void SorterClick();
    void MoveClick(int index);
    void OkClick();
    void SwapItems(int a, int b);

    forms::ListBox* lstSorter_ = nullptr;
    forms::CommandButton* butMove_[2] = {nullptr, nullptr};
    forms::Frame* frame1_ = nullptr;
    forms::CommandButton* butOK_ = nullptr;
    forms::CommandButton* butCancel_ = nullptr;
    // True while items are being moved: the clicks that moving causes are not the user's.
    bool bMoving_ = false;
};

}  // namespace host
