// Cut, copy and paste through the platform clipboard, as rich text and as plain text.
#include "platform/Platform.h"
#include "rtfbox/RtfBox.h"
#include "rtfbox/RtfReader.h"
#include "rtfbox/RtfWriter.h"
#include "rtfbox/Runs.h"

namespace rtfbox {

void RtfBox::Copy() {
    const TextModel& model = editor_.model();
    if (model.Start() == model.End()) return;
    const Document slice = model.document().Slice(model.Start(), model.End() - model.Start());
    auto& clipboard = platform::Current().clipboard();
    clipboard.Clear();
    clipboard.SetData(platform::ClipboardFormat::RichText, WriteRtf(slice, {.exchangeMode = true}));
    // Plain text for other programs: paragraph ends and line breaks as line feeds.
    clipboard.SetData(platform::ClipboardFormat::Text, PlainTextOf(slice));
}

void RtfBox::Cut() {
    if (locked_) return;
    const TextModel& model = editor_.model();
    if (model.Start() == model.End()) return;
    Copy();
    DeleteRange(model.Start(), model.End());
}

void RtfBox::Paste() {
    if (locked_) return;
    TextModel& model = editor_.model();
    const auto& clipboard = platform::Current().clipboard();
    if (auto rich = clipboard.GetData(platform::ClipboardFormat::RichText); rich && LooksLikeRtf(*rich)) {
        TypeUserItems(model.ImportItems(ReadRtf(*rich)), false);
        return;
    }
    if (auto text = clipboard.GetData(platform::ClipboardFormat::Text); text && !text->empty()) {
        TypeUserItems(TextModel::ItemsOfText(*text, model.SelectionFormatIndex()), false);
    }
}

}  // namespace rtfbox
