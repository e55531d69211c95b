// The editing model under the box: the document, the selection, the typing format and the
// undo history, with the edits that every caller (program or user) goes through. It knows
// nothing of keys, clipboards or automation; RtfBox and Editor are built on it.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "rtfbox/Document.h"
#include "rtfbox/UndoHistory.h"

namespace rtfbox {

// Who makes an edit: the user's edits can be undone; the program's clear the undo history.
enum class EditOrigin { User, Program };

// What a change touched: the selection (or the typing format), the content, or only how it
// is displayed (zoom, redisplay requests).
enum class ModelChange { Selection, Content, Display };

class TextModel {
public:
    using Item = Document::Item;

    const Document& document() const { return doc_; }
    std::size_t size() const { return doc_.size(); }

    // ---- selection (caret positions 0..size) ----
    SelectionRange Selection() const { return selection_; }
    std::size_t Start() const { return std::min(selection_.anchor, selection_.active); }
    std::size_t End() const { return std::max(selection_.anchor, selection_.active); }
    // Clamps both ends to the document. Moving the selection drops the typing format.
    void Select(std::size_t anchor, std::size_t active);

    // ---- formats ----
    uint32_t Intern(const CharFormat& format) { return doc_.formats().Intern(format); }
    std::size_t FormatCount() const { return doc_.formats().size(); }
    // The format of the item at a caret position: the end mark at the end.
    uint32_t FormatIndexAt(std::size_t caret) const;
    // The selection's format: the format at its start, or the typing format at a bare caret.
    uint32_t SelectionFormatIndex() const;
    const CharFormat& SelectionFormat() const { return doc_.formats()[SelectionFormatIndex()]; }
    // Formats the selection, or sets the typing format when nothing is selected.
    void FormatSelection(const std::function<void(CharFormat&)>& change, EditOrigin origin);
    // Item i's format (i == size() is the end mark).
    void FormatItem(std::size_t i, const std::function<void(CharFormat&)>& change, EditOrigin origin);
    void SetItemFormatIndex(std::size_t i, uint32_t formatIndex, EditOrigin origin);
    void FormatRange(std::size_t start, std::size_t end, const CharFormat& format, EditOrigin origin);

    // ---- content ----
    // Replaces the selection; the caret ends after the new items. Typing continues in the
    // typed format, and typing at the end of the document gives the end mark that format.
    void ReplaceSelection(std::vector<Item> items, EditOrigin origin, bool typing = false);
    void ReplaceRange(std::size_t start, std::size_t end, std::vector<Item> items, EditOrigin origin,
                      bool typing = false);
    // Items of another document with their formats moved into this document's table.
    std::vector<Item> ImportItems(const Document& other);
    // Items for text (UTF-8; "\r\n" and "\n" become '\r') in one format.
    static std::vector<Item> ItemsOfText(std::string_view utf8, uint32_t formatIndex);
    // The program replaces everything: caret at the start, history cleared.
    void ReplaceDocument(Document document);
    // Removes every item; the end mark keeps its format.
    void ClearText();

    // ---- undo ----
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    bool Undo();
    bool Redo();

    // Raised after every change.
    void SetListener(std::function<void(ModelChange)> listener) { listener_ = std::move(listener); }
    // Tells the listener the content should be displayed again, nothing having changed.
    void RequestRedisplay() { Notify(ModelChange::Display); }
    // Counts every change, for views that redraw lazily.
    uint64_t Revision() const { return revision_; }

private:
    void Record(EditRecord edit, EditOrigin origin);
    void Apply(std::size_t position, std::size_t removeCount, const std::vector<Item>& insert, uint32_t endFormat,
               SelectionRange selection);
    void ReplaceFormats(std::size_t start, std::vector<Item> formatted, uint32_t endFormat, EditOrigin origin);
    void Notify(ModelChange change);
    SelectionRange Clamped(SelectionRange range) const;

    Document doc_;
    SelectionRange selection_;
    std::optional<uint32_t> typingFormat_;
    UndoHistory history_;
    std::function<void(ModelChange)> listener_;
    uint64_t revision_ = 0;
};

}  // namespace rtfbox
