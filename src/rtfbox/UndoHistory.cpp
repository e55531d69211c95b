// The undo and redo stacks.
#include "rtfbox/UndoHistory.h"

namespace rtfbox {

// Keeps edits on two stacks whose last elements are the next steps to undo and redo. Record joins
// typing to the last step or pushes a new one, and Undone and Redone move a step across, so their
// source stack must not be empty. typingOpen_ says whether typing may still join.
void UndoHistory::Record(EditRecord edit) {
    redo_.clear();
    if (edit.typing && typingOpen_ && !undo_.empty()) {
        EditRecord& last = undo_.back();
        // "ab" typed at 5 ends at 7, so "c" typed at 7 joins it. The step keeps its original
        // "before" values, and one undo removes all three.
        if (last.typing && edit.removed.empty() && last.position + last.inserted.size() == edit.position) {
            last.inserted.insert(last.inserted.end(), edit.inserted.begin(), edit.inserted.end());
            last.endFormatAfter = edit.endFormatAfter;
            last.selectionAfter = edit.selectionAfter;
            return;
        }
    }
    typingOpen_ = edit.typing;
    undo_.push_back(std::move(edit));
    if (undo_.size() > kMaxSteps) undo_.erase(undo_.begin());
}

void UndoHistory::Clear() {
    undo_.clear();
    redo_.clear();
    typingOpen_ = false;
}

void UndoHistory::Undone() {
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
    typingOpen_ = false;
}

void UndoHistory::Redone() {
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    typingOpen_ = false;
}

}  // namespace rtfbox
