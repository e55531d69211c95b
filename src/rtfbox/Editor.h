// Editor: the box's editing object — content as RTF, the format table, the characters, the
// selection, zoom and the exchange mode the translation memory reads RTF in. Every member
// here is a program call; the user's input arrives through RtfBox.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "rtfbox/Characters.h"
#include "rtfbox/Format.h"
#include "rtfbox/Selection.h"
#include "rtfbox/TextModel.h"

namespace rtfbox {

inline constexpr int32_t kMinZoomPercent = 10;
inline constexpr int32_t kMaxZoomPercent = 400;
inline constexpr int32_t kDefaultZoomPercent = 100;

// The editor's view: where a view shows the text from. Reset brings it back to the start.
class EditorView {
public:
    void Reset();
    // The first line a view shows (0-based, in the view's own layout).
    int32_t FirstVisibleLine() const { return firstVisibleLine_; }
    void SetFirstVisibleLine(int32_t line);

private:
    friend class Editor;
    explicit EditorView(TextModel& model) : model_(&model) {}
    TextModel* model_;
    int32_t firstVisibleLine_ = 0;
};

class Editor {
public:
    Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    // The whole content. Outside exchange mode the RTF carries the view state (zoom); setting
    // RTF that carries \viewscale takes its zoom. Text that is not RTF is taken as plain text.
    std::string RTF() const;
    void SetRTF(std::string_view rtf);
    // Inserts at the caret, replacing the selection; the caret ends after the inserted text.
    void InsertRTF(std::string_view rtf);
    void Clear();
    // Redisplay: tells the views to draw the content again.
    void Refresh();
    // The font and colour tables, to splice into other RTF right after "{\rtf1\ansi".
    std::string RTFHeader() const;
    bool ExchangeMode() const { return exchangeMode_; }
    void SetExchangeMode(bool on) { exchangeMode_ = on; }
    // Percent, 10 to 400; other values fail with error 380.
    int32_t Zoom() const { return zoom_; }
    void SetZoom(int32_t percent);
    EditorView& View() { return view_; }

    rtfbox::Format SelFormat() { return Format::OfSelection(model_); }
    // The index of a format (live or detached) in the box's format table, added when new.
    int32_t AddFormat(const rtfbox::Format& format);
    rtfbox::Characters Characters() { return rtfbox::Characters(model_); }
    rtfbox::Selection Selection() { return rtfbox::Selection(model_); }

    // The model underneath, for the box's user commands and for views.
    TextModel& model() { return model_; }
    const TextModel& model() const { return model_; }
    const Document& document() const { return model_.document(); }

private:
    TextModel model_;
    EditorView view_;
    int32_t zoom_ = kDefaultZoomPercent;
    bool exchangeMode_ = false;
};

}  // namespace rtfbox
