// UpdateDisplayText.
#include "window/DisplayTexts.h"

#include "component/modMessages.h"
#include "window/frmVADirazo.h"

namespace window {

using component::Message;

namespace {

// Pairs a toolbar button's key with the number of its message, so a new tip needs only a new row
// and the loops in UpdateDisplayText stay as they are.
struct KeyedText {
    const char* key;
    int message;
};

// These keys are looked up in ToolsCorvane and those of the next table in ToolsPP, so a row has to
// stand in the table of the toolbar that holds its button.
constexpr KeyedText kCorvaneTips[] = {
    {"Open", 45},         {"OpenGet", 46},     {"Get", 47},        {"View", 48},         {"RestoreSource", 49},
    {"CopySource", 50},   {"SetCloseOpenGet", 51}, {"Fuzzy", 52},  {"SetClose", 53},     {"Close", 54},
    {"Concordance", 55},  {"PrevPlace", 56},   {"CurrentPlace", 57}, {"NextPlace", 58}, {"PrevTerm", 59},
    {"CurrentTerm", 60},  {"NextTerm", 61},
};

// Number 72 is left out because it is kZoomTip, which goes to the zoom box directly.
constexpr KeyedText kFormattingTips[] = {
    {"Bold", 64},     {"Italic", 65}, {"Underline", 66}, {"Shadow", 67},  {"Emboss", 68},
    {"SubSuper", 69}, {"Colour", 70}, {"Painter", 71},   {"ShowAll", 73}, {"Help", 74},
};

// Buttons whose icon follows the language; Painter, ShowAll and Help keep their design icons.
struct LanguageIcon {
    // Finds the button in ToolsPP; kept apart from the image name because the two can differ, as
    // Colour and TextColour do.
    const char* key;
    // The image name without its language: with code 1036, TextColour becomes TextColour1036.
    const char* imageBase;
};
constexpr LanguageIcon kLanguageIcons[] = {{"Bold", "Bold"},     {"Italic", "Italic"},     {"Underline", "Underline"},
                                           {"Shadow", "Shadow"}, {"Emboss", "Emboss"},     {"SubSuper", "SubSuper"},
                                           {"Colour", "TextColour"}};

constexpr int kCaption = 27, kDisplayColourLabel = 1, kAutomatic = 80, kFontTip = 62, kSizeTip = 63, kZoomTip = 72;

}  // namespace

std::string IconLanguageCode(int32_t language) { return std::to_string(component::LocaleIdOf(language)); }

void UpdateDisplayText(frmVADirazo& form) {
    form.SetCaption(Message(kCaption));
    form.lblDisplayText().SetCaption(Message(kDisplayColourLabel));
    for (const KeyedText& tip : kCorvaneTips) form.ToolsCorvane().Button(tip.key).SetToolTipText(Message(tip.message));
    for (const KeyedText& tip : kFormattingTips) form.ToolsPP().Button(tip.key).SetToolTipText(Message(tip.message));
    // Worked out once before the loop, so the icons set in one pass share the same language.
    const std::string code = IconLanguageCode(component::GetLanguage());
    for (const LanguageIcon& icon : kLanguageIcons) form.ToolsPP().Button(icon.key).SetImage(icon.imageBase + code);
    form.butBackCol(0).SetToolTipText(Message(kAutomatic));
    form.cmboFont().SetToolTipText(Message(kFontTip));
    form.cmboSize().SetToolTipText(Message(kSizeTip));
    form.cmboZoom().SetToolTipText(Message(kZoomTip));
}

}  // namespace window
