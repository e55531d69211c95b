// The selection object over the editing model.
#include "rtfbox/Selection.h"

#include <algorithm>
#include <limits>

#include "rtfbox/TextModel.h"

namespace rtfbox {
namespace {

// Carries the selection between callers' 32-bit positions and the size_t positions of TextModel.
// The selection itself lives in the model and this object holds only a pointer, so the model must
// outlive it. Incoming positions below 0 count as 0 and those past the text as its end; outgoing
// values stop at the largest int32_t instead of wrapping.
int32_t ToLong(std::size_t value) {
    return static_cast<int32_t>(std::min<std::size_t>(value, std::numeric_limits<int32_t>::max()));
}

std::size_t ToPosition(int32_t value) { return value < 0 ? 0 : static_cast<std::size_t>(value); }

}  // namespace

int32_t Selection::Start() const { return ToLong(model_->Start()); }
int32_t Selection::End() const { return ToLong(model_->End()); }
int32_t Selection::Length() const { return ToLong(model_->End() - model_->Start()); }

void Selection::SetStart(int32_t position) {
    const std::size_t start = std::min(ToPosition(position), model_->size());
    // With 2..5 selected in ten characters, a start of 8 gives 8..8 and a start of -3 gives 0..5.
    model_->Select(start, std::max(start, model_->End()));
}

void Selection::SetEnd(int32_t position) {
    const std::size_t end = std::min(ToPosition(position), model_->size());
    model_->Select(std::min(end, model_->Start()), end);
}

std::string Selection::Text() const {
    return model_->document().TextOf(model_->Start(), model_->End() - model_->Start());
}

void Selection::SelectAll() { model_->Select(0, model_->size()); }

void Selection::TypeText(std::string_view text) {
    model_->ReplaceSelection(TextModel::ItemsOfText(text, model_->SelectionFormatIndex()), EditOrigin::Program,
                             true);
}

void Selection::MoveTo(int32_t position, bool fromEnd) {
    const std::size_t offset = std::min(ToPosition(position), model_->size());
    // With ten characters, 3 from the end puts the caret at 7. The offset is already clamped to
    // the size, so the subtraction can't wrap.
    const std::size_t caret = fromEnd ? model_->size() - offset : offset;
    model_->Select(caret, caret);
}

}  // namespace rtfbox
