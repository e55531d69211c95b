// The undo and redo stacks of the user's edits. Every edit is recorded the same way — a range
// of items replaced by others, with the end mark's format and the selection before and after —
// so typing, deleting, pasting and formatting all undo alike.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "rtfbox/Document.h"

namespace rtfbox {

struct SelectionRange {
    std::size_t anchor = 0;
    std::size_t active = 0;  // the caret end
    friend bool operator==(const SelectionRange&, const SelectionRange&) = default;
};

struct EditRecord {
    std::size_t position = 0;
    std::vector<Document::Item> removed;
    std::vector<Document::Item> inserted;
    uint32_t endFormatBefore = 0;
    uint32_t endFormatAfter = 0;
    SelectionRange selectionBefore;
    SelectionRange selectionAfter;
    bool typing = false;  // consecutive typing merges into one step
};

class UndoHistory {
public:
    // Older steps are forgotten beyond this many.
    static constexpr std::size_t kMaxSteps = 1000;

    // Records an edit and forgets what could be redone. Typing that continues the previous
    // typing step (nothing removed, right after it, no caret move in between) joins it.
    void Record(EditRecord edit);
    // The caret moved or another kind of edit came: the next typing starts a new step.
    void BreakTyping() { typingOpen_ = false; }
    void Clear();

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The step to undo (or redo); the caller applies it, then confirms with Undone()/Redone().
    const EditRecord& NextUndo() const { return undo_.back(); }
    const EditRecord& NextRedo() const { return redo_.back(); }
    void Undone();
    void Redone();

private:
    std::vector<EditRecord> undo_;
    std::vector<EditRecord> redo_;
    bool typingOpen_ = false;
};

}  // namespace rtfbox
