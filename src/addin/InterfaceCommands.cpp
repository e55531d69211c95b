// The add-in's interface commands.
#include "addin/InterfaceCommands.h"

#include <filesystem>

#include "addin/AddInTexts.h"
#include "automation/Activation.h"
#include "automation/Conversions.h"
#include "platform/Platform.h"

namespace addin {
namespace {

// Carries out commands outside the slides, partly through the component's utilities object,
// created anew for each call, and partly through the platform's settings, help and dialogs. The
// stored language links them: SetInterfaceLanguage writes it, and HelpFileFor chooses the help
// file by it each time help is opened.
constexpr const char* kUtilitiesClass = "PelorinP.OtherUtils";
// Where the component keeps the interface language.
constexpr const char* kSettingsApplication = "VADirazo";
constexpr const char* kSettingsSection = "Options";
constexpr const char* kLanguageKey = "Lang";

// English leaves the switch and shares the final return with any value outside the enumeration, so
// a locale always results.
int LocaleOf(Language language) {
    switch (language) {
    case Language::French: return 1036;
    case Language::German: return 1031;
    case Language::Spanish: return 1034;
    case Language::English: break;
    }
    return 1033;
}

}  // namespace

void SetInterfaceLanguage(int32_t language) {
    // The setting must be written before UpdateToolbar is called, or the toolbars would be rebuilt
    // in the previous language.
    platform::Current().settings().Write(kSettingsApplication, kSettingsSection, kLanguageKey,
                                         automation::NumberText(int64_t{language}));
    auto utilities = automation::CreateObject(kUtilitiesClass);
    automation::CallMethod(*utilities, "UpdateToolbar");
}

void ShowTranslationSequenceBox() {
    auto utilities = automation::CreateObject(kUtilitiesClass);
    automation::CallMethod(*utilities, "ShowTSForm");
}

std::string HelpFileFor(const std::string& addInFile) {
    // The first parent_path drops the file name, the second its directory: /a/b/x.ppa gives /a,
    // and with German stored the result is /a/PelorinPPT1031.hlp.
    const std::filesystem::path componentDirectory = std::filesystem::path(addInFile).parent_path().parent_path();
    return (componentDirectory / ("PelorinPPT" + std::to_string(LocaleOf(StoredLanguage())) + ".hlp")).string();
}

void ShowHelp(const std::string& addInFile) { platform::Current().help().Open(HelpFileFor(addInFile)); }

void ShowAboutBox(const std::string& addInFile) {
    platform::Current().dialogs().MessageBox({std::string(kProductTitle) + "\rVersion " + kVersion + "\r" + addInFile,
                                              kProductTitle, platform::MsgBoxButtons::OK,
                                              platform::MsgBoxIcon::Information});
}

}  // namespace addin
