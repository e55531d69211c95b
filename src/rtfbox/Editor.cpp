// The editing object: RTF in and out, zoom and the format table over the editing model.
#include "rtfbox/Editor.h"

#include "rtfbox/BoxErrors.h"
#include "rtfbox/RtfReader.h"
#include "rtfbox/RtfWriter.h"

namespace rtfbox {

void EditorView::Reset() {
    firstVisibleLine_ = 0;
    model_->RequestRedisplay();
}

void EditorView::SetFirstVisibleLine(int32_t line) {
    firstVisibleLine_ = line < 0 ? 0 : line;
    model_->RequestRedisplay();
}

Editor::Editor() : view_(model_) {}

std::string Editor::RTF() const {
    return WriteRtf(model_.document(), {.exchangeMode = exchangeMode_, .zoomPercent = zoom_});
}

void Editor::SetRTF(std::string_view rtf) {
    RtfViewState view;
    Document document = ReadRtf(rtf, view);
    // A zoom outside the editor's range is view state of another program; it is not taken.
    if (view.zoomPercent && *view.zoomPercent >= kMinZoomPercent && *view.zoomPercent <= kMaxZoomPercent) {
        zoom_ = *view.zoomPercent;
    }
    model_.ReplaceDocument(std::move(document));
}

void Editor::InsertRTF(std::string_view rtf) {
    if (LooksLikeRtf(rtf)) {
        const Document inserted = ReadRtf(rtf);
        model_.ReplaceSelection(model_.ImportItems(inserted), EditOrigin::Program);
        return;
    }
    // Plain text takes the format that typing at the caret would have.
    model_.ReplaceSelection(TextModel::ItemsOfText(rtf, model_.SelectionFormatIndex()), EditOrigin::Program);
}

void Editor::Clear() { model_.ClearText(); }

void Editor::Refresh() { model_.RequestRedisplay(); }

std::string Editor::RTFHeader() const { return RtfHeaderOf(model_.document()); }

void Editor::SetZoom(int32_t percent) {
    if (percent < kMinZoomPercent || percent > kMaxZoomPercent) ThrowInvalidPropertyValue();
    if (percent == zoom_) return;
    zoom_ = percent;
    model_.RequestRedisplay();
}

int32_t Editor::AddFormat(const rtfbox::Format& format) {
    return static_cast<int32_t>(model_.Intern(format.Value()));
}

}  // namespace rtfbox
