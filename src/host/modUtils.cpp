// Building and removing the system's command bars.
#include "host/modUtils.h"

#include "automation/Activation.h"
#include "automation/Error.h"
#include "automation/Utf8.h"
#include "component/modMessages.h"
#include "component/modSettings.h"
#include "host/AddInMacros.h"
#include "host/frmPasteBoard.h"
#include "platform/Platform.h"
#include "powerpoint/CommandBarsTypeLib.h"

namespace host {
namespace {

namespace pp = powerpoint::typelib;
namespace office = powerpoint::typelib::office;

// Builds and deletes PowerPoint command-bar controls through automation. Both entry points attach
// to the running program anew and look controls up by tag or name, so no reference outlives a call
// and a repeated build adds only what is absent. Captions come from numbered messages and actions
// from macro names, read while a control is being made. Icons travel over the clipboard: each
// picture is copied just before it is pasted, and the build ends by replacing whatever is left
// there with an empty text.
constexpr const char* kStandardBar = "Standard";
// Lookups go by tag because captions change with the interface language.
constexpr const char* kButtonTag = "PELORIN_FLAGMAN";
constexpr const char* kMenuTag = "VESKAR";
constexpr const char* kToolbarName = "VESKAR";
// Position of the menu bar in the bars collection, which counts from 1.
constexpr int32_t kMenuBar = 1;
// Control id 1 asks the program for a blank custom control instead of one of its built-in
// commands; popups are added with it too.
constexpr int32_t kButtonId = 1;

// Message numbers of the captions.
namespace text {
constexpr int ToolsBar = 34;
constexpr int OpenGetButton = 35;
constexpr int Open = 36;
constexpr int OpenGet = 37;
constexpr int OpenLastEdited = 38;
constexpr int TranslationSequence = 39;
constexpr int Statistics = 40;
constexpr int ExtractText = 41;
constexpr int RemoveSource = 42;
constexpr int Help = 43;
constexpr int About = 44;
constexpr int English = 75;
constexpr int French = 76;
constexpr int German = 77;
constexpr int Spanish = 78;
constexpr int Language = 79;
}  // namespace text

pp::Application RunningPowerPoint() { return pp::Application(automation::GetObject(pp::kApplicationClass)); }

// Walks the collection instead of asking for the name directly, because a direct request for a
// missing bar raises an error. Here a miss gives an empty wrapper, which tests false. The
// comparison is exact, case included.
pp::CommandBar FindBar(const pp::CommandBars& bars, const std::string& name) {
    for (int32_t i = 1; i <= bars.Count(); ++i) {
        pp::CommandBar bar = bars.Item(automation::Variant(i));
        if (bar.Name() == name) return bar;
    }
    return pp::CommandBar();
}

// Looks only at the direct members of the collection, not inside popups, and the first match wins.
// A miss gives an empty wrapper.
pp::CommandBarControl FindByTag(const pp::CommandBarControls& controls, const std::string& tag) {
    for (int32_t i = 1; i <= controls.Count(); ++i) {
        pp::CommandBarControl control = controls.Item(i);
        if (control.Tag() == tag) return control;
    }
    return pp::CommandBarControl();
}

// The final true makes the control temporary, so the program drops it when it closes.
pp::CommandBarControl AddButton(const pp::CommandBarControls& controls) {
    return controls.Add(office::msoControlButton, kButtonId, {}, 0, true);
}

// The two calls belong together: PasteFace takes whatever picture the clipboard holds at that
// moment. The clipboard's earlier contents are lost.
void PasteIcon(const pp::CommandBarControl& button, const char* icon) {
    CopyIconToClipboard(icon);
    button.PasteFace();
}

void AddOpenGetButton(const pp::CommandBar& bar) {
    pp::CommandBarControl button = AddButton(bar.Controls());
    // Only the icon shows on the bar; the caption set below still serves as the button's screen
    // tip.
    button.SetStyle(office::msoButtonIcon);
    button.SetTag(kButtonTag);
    button.SetBeginGroup(true);
    button.SetCaption(component::Message(text::OpenGetButton));
    button.SetOnAction(macro::OpenGet);
    PasteIcon(button, "FlagMan");
}

// One row of the menu tables. The caption is a message number, turned into text only when the item
// is added, so the language loaded at that time applies.
struct MenuItem {
    int caption;
    const char* action;
    bool beginGroup;
    const char* icon;  // nullptr: caption only
};

// Rows appear on the menu in table order. There are two tables because the language popup is added
// between them.
constexpr MenuItem kItemsBeforeLanguage[] = {
    {text::Open, macro::Open, false, "Open"},
    {text::OpenGet, macro::OpenGet, false, "OpenGet"},
    {text::OpenLastEdited, macro::OpenLastEdit, false, nullptr},
    {text::TranslationSequence, macro::ShowTSBox, true, nullptr},
    {text::Statistics, macro::Analyse, false, nullptr},
    {text::ExtractText, macro::ExtractText, false, nullptr},
    {text::RemoveSource, macro::CleanUp, false, nullptr},
};
constexpr MenuItem kItemsAfterLanguage[] = {
    {text::Help, macro::ShowHelp, true, "Help"},
    {text::About, macro::ShowAboutBox, false, nullptr},
};

// The language field is the code compared with the stored setting to decide which item looks
// pressed.
struct LanguageItem {
    int caption;
    const char* action;
    int32_t language;
};
// Menu order, not code order: the codes run 0, 4, 1, 2, so a language code cannot serve as an
// index here.
constexpr LanguageItem kLanguageItems[] = {
    {text::English, macro::SetLanguageEnglish, 0},
    {text::Spanish, macro::SetLanguageSpanish, 4},
    {text::French, macro::SetLanguageFrench, 1},
    {text::German, macro::SetLanguageGerman, 2},
};

void AddMenuItem(const pp::CommandBarControls& menu, const MenuItem& item) {
    pp::CommandBarControl button = AddButton(menu);
    button.SetStyle(office::msoButtonCaption);
    if (item.beginGroup) button.SetBeginGroup(true);
    button.SetCaption(component::Message(item.caption));
    button.SetOnAction(item.action);
    if (item.icon) {
        // Replaces the caption-only style set above, so that the pasted face is displayed beside
        // the text.
        button.SetStyle(office::msoButtonIconAndCaption);
        PasteIcon(button, item.icon);
    }
}

void AddLanguageMenu(const pp::CommandBarControls& menu) {
    pp::CommandBarControl popup = menu.Add(office::msoControlPopup, kButtonId, {}, 0, true);
    popup.SetCaption(component::Message(text::Language));
    popup.SetBeginGroup(true);
    // The language buttons go into the popup's own collection; adding them to the parent menu
    // would put them beside the popup.
    const pp::CommandBarControls languages = popup.Controls();
    for (const LanguageItem& item : kLanguageItems) {
        pp::CommandBarControl button = AddButton(languages);
        button.SetCaption(component::Message(item.caption));
        button.SetOnAction(item.action);
        // Read from the settings for every item, as the stored language may change meanwhile.
        button.SetState(component::GetLanguage() == item.language ? office::msoButtonDown : office::msoButtonUp);
    }
}

// The first bar that carries the button, found by its tag.
pp::CommandBar FindBarWithButton(const pp::CommandBars& bars) {
    for (int32_t i = 1; i <= bars.Count(); ++i) {
        pp::CommandBar bar = bars.Item(automation::Variant(i));
        if (FindByTag(bar.Controls(), kButtonTag)) return bar;
    }
    return pp::CommandBar();
}

void BuildOpenGetButton(const pp::CommandBars& bars) {
    // The home of the button is chosen in order: the standard bar, a bar already carrying the
    // button, a bar with the right name, and last a new one.
    pp::CommandBar holder = FindBar(bars, kStandardBar);
    if (!holder) {
        // Without a "Standard" bar the button sits on a bar of its own. A build after that one
        // (a language change) finds that bar again by the button's tag, or by its name, instead
        // of failing to add a second bar of the same name.
        holder = FindBarWithButton(bars);
        if (!holder) holder = FindBar(bars, component::Message(text::ToolsBar));
        if (!holder) {
            holder = bars.Add(component::Message(text::ToolsBar), office::msoBarFloating, false, true);
            // Created floating, then docked at the top of the window.
            holder.SetPosition(office::msoBarTop);
        }
    }
    // This check lets a repeated build keep the existing button instead of adding a second one.
    if (!FindByTag(holder.Controls(), kButtonTag)) AddOpenGetButton(holder);
}

void BuildMenu(const pp::CommandBars& bars) {
    const pp::CommandBarControls menuBar = bars.Item(automation::Variant(kMenuBar)).Controls();
    // Since an existing menu is kept whole, this function gives it new captions and a new language
    // mark only after the old menu has been deleted.
    if (pp::CommandBarControl menu = FindByTag(menuBar, kMenuTag)) {
        menu.SetVisible(true);  // its items are left as they are
        return;
    }
    pp::CommandBarControl menu = menuBar.Add(office::msoControlPopup, kButtonId, {}, 0, true);
    // The ampersand makes the "r" the access key.
    menu.SetCaption("Veska&r");
    menu.SetTag(kMenuTag);
    const pp::CommandBarControls items = menu.Controls();
    for (const MenuItem& item : kItemsBeforeLanguage) AddMenuItem(items, item);
    AddLanguageMenu(items);
    for (const MenuItem& item : kItemsAfterLanguage) AddMenuItem(items, item);
    menu.SetVisible(true);
}

void AddDntButton(const pp::CommandBarControls& controls, const char* caption, const char* tip, const char* action) {
    pp::CommandBarControl button = AddButton(controls);
    button.SetStyle(office::msoButtonCaption);
    button.SetCaption(caption);
    button.SetTooltipText(tip);
    button.SetOnAction(action);
}

void BuildDoNotTranslateToolbar(const pp::CommandBars& bars) {
    pp::CommandBar toolbar;
    try {
        // Asking by name raises an error when the bar is missing, and toolbar then stays empty.
        // Any other automation error here is also taken as "missing"; the Add below then runs, and
        // an error from it reaches the caller.
        toolbar = bars.Item(automation::Variant(kToolbarName));
    } catch (const automation::Error&) {
        // Expected on the first build: there is no such bar yet.
    }
    if (!toolbar) {
        toolbar = bars.Add(kToolbarName, office::msoBarFloating, false, true);
        // Buttons are added only to a newly created bar, so later builds do not duplicate them.
        const pp::CommandBarControls controls = toolbar.Controls();
        AddDntButton(controls, "Apply DNT", "Applies the Do Not Translte property to selected shapes",
                     macro::ApplyDntSelection);
        AddDntButton(controls, "Remove DNT", "Removes the Do Not Translte property from selected shapes",
                     macro::RemoveDntSelection);
    }
    // Applies to an existing bar as well, so each completed build hides a toolbar that was
    // showing.
    toolbar.SetVisible(false);
}

}  // namespace

void BuildCommandBars() {
    const pp::Application powerPoint = RunningPowerPoint();
    const pp::CommandBars bars(powerPoint.CommandBars());
    BuildOpenGetButton(bars);
    BuildMenu(bars);
    BuildDoNotTranslateToolbar(bars);
    // Must come after the three builders, since pasting icons leaves a picture on the clipboard.
    platform::Clipboard& clipboard = platform::Current().clipboard();
    clipboard.Clear();
    clipboard.SetData(platform::ClipboardFormat::Text, "");
}

void RemoveCommandBars() {
    const pp::Application powerPoint = RunningPowerPoint();
    const pp::CommandBars bars(powerPoint.CommandBars());
    // Controls that are not found are passed over, so this can also run after a build that stopped
    // halfway.
    if (pp::CommandBar standard = FindBar(bars, kStandardBar)) {
        if (pp::CommandBarControl button = FindByTag(standard.Controls(), kButtonTag)) button.Delete();
    }
    if (pp::CommandBarControl menu = FindByTag(bars.Item(automation::Variant(kMenuBar)).Controls(), kMenuTag)) {
        menu.Delete();
    }
}

void CopyIconToClipboard(const std::string& name) {
    frmPasteBoard board;
    board.Load();
    platform::Clipboard& clipboard = platform::Current().clipboard();
    // SetData leaves other formats in place, so the old contents have to be cleared first.
    clipboard.Clear();
    const std::string upper = automation::ToUpperAscii(name);
    // The starting value covers both "HELP" and unknown names. Names are compared in upper case:
    // "FlagMan" becomes "FLAGMAN" and matches the first test.
    MenuIcon icon = MenuIcon::Help;
    if (upper == "FLAGMAN") icon = MenuIcon::FlagMan;
    if (upper == "OPEN") icon = MenuIcon::Open;
    if (upper == "OPENGET") icon = MenuIcon::OpenGet;
    // The picture is taken while the form is still loaded; unloading comes last.
    clipboard.SetData(platform::ClipboardFormat::Picture, board.PictureOf(icon));
    board.Unload();
}

}  // namespace host
