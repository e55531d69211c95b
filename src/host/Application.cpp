// The automation entry object's start-up, the add-in's commands, the interface language, the
// translation sequence and Quit.
#include "host/Application.h"

#include "automation/Activation.h"
#include "automation/Error.h"
#include "automation/Utf8.h"
#include "component/modMessages.h"
#include "component/modSettings.h"
#include "host/AddInMacros.h"
#include "host/TranslationSequence.h"
#include "host/modUtils.h"
#include "platform/Platform.h"

namespace host {
namespace {

namespace pp = powerpoint::typelib;

constexpr int32_t kWindowMaximized = 3;

// Message numbers.
namespace text {
constexpr int Error = 0;
constexpr int FatalError = 30;
constexpr int PowerPointNotFound = 31;
constexpr int UnableToContinue = 32;
}  // namespace text

void ShowError(std::string message, int title) {
    platform::Current().dialogs().MessageBox({std::move(message), component::Message(title), platform::MsgBoxButtons::OK,
                                              platform::MsgBoxIcon::Critical, /*foreground=*/true});
}

// The running program, else a new one; none after telling the user.
pp::Application GetPowerPoint() {
    try {
        return pp::Application(automation::GetObject(pp::kApplicationClass));
    } catch (const automation::Error& e) {
        if (e.number() == automation::error::CannotCreateObject) {
            try {
                return pp::Application(automation::CreateObject(pp::kApplicationClass));
            } catch (const automation::Error&) {
                // Told below, like any other failure to find the program.
            }
        }
    }
    // The message ends with "Unable to Continue" on a line of its own.
    ShowError(component::Message(text::PowerPointNotFound), text::Error);
    return pp::Application();
}

// A running program lists the add-in and has it loaded; any error answers false.
bool IsAddInLoaded() {
    try {
        const pp::Application running(automation::GetObject(pp::kApplicationClass));
        return running.GetAddIns().Item(automation::Variant(kAddInName)).Loaded();
    } catch (const automation::Error&) {
        return false;
    }
}

}  // namespace

Application::Application() : Object(TypeDescription()) { StartUp(); }

void Application::StartUp() {
    try {
        if (IsAddInLoaded()) {
            // Another object has done the start-up: the menus and the message table stay.
            objPowerPoint_ = GetPowerPoint();
            objPowerPoint_.SetVisible(true);
            return;
        }
        component::LoadLanguage(component::GetLanguage());
        objPowerPoint_ = GetPowerPoint();
        objPowerPoint_.SetVisible(true);  // error 91 when the program was not found
        const int32_t windowState = objPowerPoint_.WindowState();
        objPowerPoint_.SetWindowState(kWindowMaximized);
        const pp::AddIns addIns = objPowerPoint_.GetAddIns();
        addIns.Add(AddInFilePath());
        addIns.Item(automation::Variant(kAddInName)).SetLoaded(true);
        BuildCommandBars();
        objPowerPoint_.SetWindowState(windowState);
    } catch (const automation::Error&) {
        // The object is still made; the client gets no error, only the user is told.
        ShowError(component::Message(text::UnableToContinue), text::FatalError);
        objPowerPoint_ = pp::Application();
    }
}

void Application::RunMacro(const char* macroName) { objPowerPoint_.Run(macroName); }

void Application::OpenPresentation() { RunMacro(macro::Open); }
void Application::OpenGetPresentation() { RunMacro(macro::OpenGet); }
void Application::ApplyDntSelection() { RunMacro(macro::ApplyDntSelection); }
void Application::RemoveDntSelection() { RunMacro(macro::RemoveDntSelection); }

bool Application::UILanguage(const std::string& strLanguage) {
    RemoveCommandBars();
    const std::string code = automation::ToUpperAscii(strLanguage);  // not trimmed: "EN " is no code
    int32_t language = -1;
    if (code == "EN") language = component::LANG_ENGLISH;
    if (code == "DE") language = component::LANG_GERMAN;
    if (code == "FR") language = component::LANG_FRENCH;
    if (code == "ES") language = component::LANG_SPANISH;
    if (language < 0) {
        BuildCommandBars();
        return false;
    }
    component::WriteSetting("VADirazo", "Options", "Lang", int64_t{language});
    component::LoadLanguage(language);
    BuildCommandBars();
    return true;
}

void Application::TranslationSequence(const std::array<int16_t, 7>& positions) {
    WriteSequence(SequenceFromPositions(positions));
}

void Application::Quit() {
    RemoveCommandBars();
    const pp::AddIns addIns = objPowerPoint_.GetAddIns();
    addIns.Item(automation::Variant(kAddInName)).SetLoaded(false);
    addIns.Remove(automation::Variant(AddInFilePath()));
}

}  // namespace host
