// Selection: the editor's selection as the box's object. Positions are caret positions counted
// in characters from 0 (before the first) to the number of characters (before the end mark).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace rtfbox {

class TextModel;

class Selection {
public:
    explicit Selection(TextModel& model) : model_(&model) {}

    int32_t Start() const;
    // Keeps End, so the selection then spans from the new Start to End; a Start past End
    // moves End along. Values are clamped to the text.
    void SetStart(int32_t position);
    int32_t End() const;
    // Keeps Start; an End before Start moves Start along.
    void SetEnd(int32_t position);
    // 0 when nothing is selected.
    int32_t Length() const;
    // The selected characters, paragraph ends as "\r" and line breaks as "\v".
    std::string Text() const;
    // Every character (the end mark is not part of any selection).
    void SelectAll();
    // Types at the caret in the selection's format, replacing the selection; the caret ends
    // after the text. A program call: it clears the undo history.
    void TypeText(std::string_view text);
    // The caret to `position` characters from the start, or from the end when `fromEnd`.
    void MoveTo(int32_t position, bool fromEnd);

private:
    TextModel* model_;
};

}  // namespace rtfbox
