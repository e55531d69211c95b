// The editing model: every change to the document and the selection goes through here.
#include "rtfbox/TextModel.h"

#include <algorithm>
#include <unordered_map>


namespace rtfbox {

// Changes the document, selection, typing format and undo history together so that they stay in
// step. Edits of a range build an EditRecord holding the items before and after, pass it to Apply,
// then to Record, and end in Notify. Undo and Redo run the same Apply with the record's two sides
// exchanged or as they stand. Replacing or clearing the whole document bypasses the records and
// empties the history. Items hold indexes into the document's format table, so a format must be
// interned there before an item can use it.
SelectionRange TextModel::Clamped(SelectionRange range) const {
    return {std::min(range.anchor, doc_.size()), std::min(range.active, doc_.size())};
}

void TextModel::Select(std::size_t anchor, std::size_t active) {
    const SelectionRange range = Clamped({anchor, active});
    // Selecting the same range again keeps the typing format and lets the current typing step go
    // on, and the listener hears nothing.
    if (range == selection_) return;
    selection_ = range;
    typingFormat_.reset();
    history_.BreakTyping();
    Notify(ModelChange::Selection);
}

uint32_t TextModel::FormatIndexAt(std::size_t caret) const {
    return caret < doc_.size() ? doc_.FormatIndex(caret) : doc_.EndFormatIndex();
}

uint32_t TextModel::SelectionFormatIndex() const {
    // The typing format counts only at a bare caret; a real selection answers with the format of
    // its first item.
    if (Start() == End() && typingFormat_) return *typingFormat_;
    return FormatIndexAt(Start());
}

void TextModel::FormatSelection(const std::function<void(CharFormat&)>& change, EditOrigin origin) {
    if (Start() == End()) {
        // With a bare caret no item changes, so nothing is recorded for undo and the origin plays
        // no part. Only the format of the next typed text is set.
        CharFormat format = SelectionFormat();
        change(format);
        const uint32_t index = Intern(format);
        if (index == SelectionFormatIndex()) return;
        typingFormat_ = index;
        // Text typed in the new format becomes an undo step of its own.
        history_.BreakTyping();
        Notify(ModelChange::Selection);
        return;
    }
    std::vector<Item> formatted(doc_.items().begin() + static_cast<std::ptrdiff_t>(Start()),
                                doc_.items().begin() + static_cast<std::ptrdiff_t>(End()));
    // Maps each old format index to its changed one, so `change` runs once per distinct format and
    // not once per item. Items with formats 1, 1, 4 call it twice, and attributes it leaves alone
    // still differ between them.
    std::unordered_map<uint32_t, uint32_t> changed;
    for (auto& item : formatted) {
        auto [it, added] = changed.try_emplace(item.format, 0);
        if (added) {
            // The change works on a copy, because other items may share the table entry.
            CharFormat format = doc_.formats()[item.format];
            change(format);
            it->second = Intern(format);
        }
        item.format = it->second;
    }
    ReplaceFormats(Start(), std::move(formatted), doc_.EndFormatIndex(), origin);
}

void TextModel::FormatItem(std::size_t i, const std::function<void(CharFormat&)>& change, EditOrigin origin) {
    CharFormat format = doc_.formats()[FormatIndexAt(i)];
    change(format);
    SetItemFormatIndex(i, Intern(format), origin);
}

void TextModel::SetItemFormatIndex(std::size_t i, uint32_t formatIndex, EditOrigin origin) {
    i = std::min(i, doc_.size());
    // Setting the format an item already has returns here, so a program call without effect
    // doesn't clear the undo history.
    if (formatIndex == FormatIndexAt(i)) return;
    // The item at a bare caret gives the format of typing there: a format kept from earlier
    // typing must not outlive a change of that item.
    const bool atCaret = Start() == End() && i == Start();
    if (i == doc_.size()) {
        // The end mark is not an item: an empty item list with a new end format changes it alone.
        ReplaceFormats(doc_.size(), {}, formatIndex, origin);
    } else {
        ReplaceFormats(i, {{doc_.CodePoint(i), formatIndex}}, doc_.EndFormatIndex(), origin);
    }
    if (atCaret && typingFormat_) {
        typingFormat_.reset();
        // ReplaceFormats has already announced the content; this second call announces that the
        // typing format is gone.
        Notify(ModelChange::Selection);
    }
}

void TextModel::FormatRange(std::size_t start, std::size_t end, const CharFormat& format, EditOrigin origin) {
    start = std::min(start, doc_.size());
    // An end before the start becomes the start, which makes the range empty. The start must be
    // clamped first, since std::clamp needs its lower bound no greater than the upper.
    end = std::clamp(end, start, doc_.size());
    if (start == end) return;
    const uint32_t index = Intern(format);
    std::vector<Item> formatted(doc_.items().begin() + static_cast<std::ptrdiff_t>(start),
                                doc_.items().begin() + static_cast<std::ptrdiff_t>(end));
    for (auto& item : formatted) item.format = index;
    ReplaceFormats(start, std::move(formatted), doc_.EndFormatIndex(), origin);
}

void TextModel::ReplaceFormats(std::size_t start, std::vector<Item> formatted, uint32_t endFormat, EditOrigin origin) {
    const auto first = doc_.items().begin() + static_cast<std::ptrdiff_t>(start);
    // Only formats are compared, because the callers pass the characters unchanged. `formatted`
    // must not reach past the last item, as as many items are read from `first` on.
    const bool same = endFormat == doc_.EndFormatIndex() &&
                      std::equal(formatted.begin(), formatted.end(), first,
                                 [](const Item& a, const Item& b) { return a.format == b.format; });
    if (same) return;
    EditRecord edit;
    edit.position = start;
    // The old items are copied out before Apply, which changes the document that `first` points
    // into.
    edit.removed.assign(first, first + static_cast<std::ptrdiff_t>(formatted.size()));
    edit.inserted = std::move(formatted);
    edit.endFormatBefore = doc_.EndFormatIndex();
    edit.endFormatAfter = endFormat;
    edit.selectionBefore = edit.selectionAfter = selection_;
    Apply(start, edit.removed.size(), edit.inserted, endFormat, selection_);
    Record(std::move(edit), origin);
    Notify(ModelChange::Content);
}

void TextModel::ReplaceSelection(std::vector<Item> items, EditOrigin origin, bool typing) {
    ReplaceRange(Start(), End(), std::move(items), origin, typing);
}

void TextModel::ReplaceRange(std::size_t start, std::size_t end, std::vector<Item> items, EditOrigin origin,
                             bool typing) {
    start = std::min(start, doc_.size());
    // A reversed range turns into an insertion at the start: 7..4 becomes 7..7.
    end = std::clamp(end, start, doc_.size());
    if (start == end && items.empty()) return;
    EditRecord edit;
    edit.position = start;
    const auto first = doc_.items().begin();
    edit.removed.assign(first + static_cast<std::ptrdiff_t>(start), first + static_cast<std::ptrdiff_t>(end));
    edit.endFormatBefore = doc_.EndFormatIndex();
    // Typing that reaches the end hands its format to the end mark, so text added there later
    // continues in it. This and `typed` below read the last item, so both must come before `items`
    // is moved into the record.
    edit.endFormatAfter = typing && !items.empty() && end == doc_.size() ? items.back().format : edit.endFormatBefore;
    edit.selectionBefore = selection_;
    const std::size_t caret = start + items.size();
    edit.selectionAfter = {caret, caret};
    edit.typing = typing;
    const std::optional<uint32_t> typed = typing && !items.empty() ? std::optional(items.back().format) : std::nullopt;
    edit.inserted = std::move(items);
    Apply(start, edit.removed.size(), edit.inserted, edit.endFormatAfter, edit.selectionAfter);
    Record(std::move(edit), origin);
    // Typing goes on in the typed format until the caret is moved.
    typingFormat_ = typed;
    Notify(ModelChange::Content);
}

std::vector<TextModel::Item> TextModel::ImportItems(const Document& other) {
    std::vector<Item> items;
    items.reserve(other.size());
    // Format indexes mean something only within their own table. Each one used by the other
    // document is interned here once and then looked up.
    std::unordered_map<uint32_t, uint32_t> mapped;
    for (const auto& item : other.items()) {
        auto [it, added] = mapped.try_emplace(item.format, 0);
        if (added) it->second = Intern(other.formats()[item.format]);
        items.push_back({item.codePoint, it->second});
    }
    return items;
}

std::vector<TextModel::Item> TextModel::ItemsOfText(std::string_view utf8Text, uint32_t formatIndex) {
    std::vector<Item> items;
    items.reserve(utf8Text.size());
    Document::AppendItemsOfText(utf8Text, formatIndex, items);
    return items;
}

void TextModel::ReplaceDocument(Document document) {
    doc_ = std::move(document);
    selection_ = {};
    typingFormat_.reset();
    // Recorded positions and format indexes belong to the old document and would not fit the new
    // one.
    history_.Clear();
    Notify(ModelChange::Content);
}

void TextModel::ClearText() {
    doc_.ClearItems();
    selection_ = {};
    typingFormat_.reset();
    history_.Clear();
    Notify(ModelChange::Content);
}

bool TextModel::Undo() {
    if (!history_.CanUndo()) return false;
    const EditRecord& edit = history_.NextUndo();
    // Takes away what the edit inserted and puts back what it removed. If "abc" at 4 was replaced
    // by "x", one item at 4 goes and three return.
    Apply(edit.position, edit.inserted.size(), edit.removed, edit.endFormatBefore, edit.selectionBefore);
    // `edit` refers to the top of the undo stack, which this call moves away, so it must come
    // after the last use of `edit`.
    history_.Undone();
    typingFormat_.reset();
    Notify(ModelChange::Content);
    return true;
}

bool TextModel::Redo() {
    if (!history_.CanRedo()) return false;
    const EditRecord& edit = history_.NextRedo();
    // The mirror of Undo: as many items as were removed the first time give way to the inserted
    // ones.
    Apply(edit.position, edit.removed.size(), edit.inserted, edit.endFormatAfter, edit.selectionAfter);
    history_.Redone();
    typingFormat_.reset();
    Notify(ModelChange::Content);
    return true;
}

void TextModel::Record(EditRecord edit, EditOrigin origin) {
    if (origin == EditOrigin::User) {
        history_.Record(std::move(edit));
    } else {
        // A program edit shifts or changes text without leaving a record, so older steps could no
        // longer be applied at their positions.
        history_.Clear();
    }
}

void TextModel::Apply(std::size_t position, std::size_t removeCount, const std::vector<Item>& insert,
                      uint32_t endFormat, SelectionRange selection) {
    doc_.Replace(position, removeCount, insert);
    doc_.SetEndFormatIndex(endFormat);
    // Clamped after the replacement, so the limit is the new size of the document.
    selection_ = Clamped(selection);
}

void TextModel::Notify(ModelChange change) {
    // Counted before the call, so a listener that asks for Revision() gets the new number.
    ++revision_;
    if (listener_) listener_(change);
}

}  // namespace rtfbox
