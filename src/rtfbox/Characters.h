// Characters: the editor's items as the box's collection — one per character plus the end
// mark, counted from 1 — and Character, one of them.
#pragma once
#include <cstdint>
#include <string>

#include "rtfbox/Format.h"

namespace rtfbox {

class TextModel;

class Character {
public:
    // The item's character as UTF-8; a paragraph end reads "\r", a line break "\v", and the
    // end mark "\r".
    std::string Text() const;
    rtfbox::Format Format() const;
    int32_t FormatIndex() const;
    // Fails with error 380 when the index names no format of the box's table.
    void SetFormatIndex(int32_t index);

private:
    friend class Characters;
    Character(TextModel& model, std::size_t item) : model_(&model), item_(item) {}
    void CheckExists() const;

    TextModel* model_;
    std::size_t item_;  // 0-based; the end mark is the model's size()
};

class Characters {
public:
    explicit Characters(TextModel& model) : model_(&model) {}
    // Items plus the end mark: an empty box has 1.
    int32_t Count() const;
    // 1-based, up to Count(); other indexes fail with error 9.
    Character Item(int32_t index) const;

private:
    TextModel* model_;
};

}  // namespace rtfbox
