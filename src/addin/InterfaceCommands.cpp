// The add-in's interface commands.
#include "addin/InterfaceCommands.h"

#include <filesystem>
#include <stdexcept>

#include "addin/AddInTexts.h"
#include "automation/Activation.h"
#include "automation/Conversions.h"
#include "automation/Error.h"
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

// The component is reached before the language is stored: a switch it cannot make leaves the
// stored language as it was, and the user is told why in a box, not only the macro's caller.
void SetInterfaceLanguage(int32_t language) {
    platform::SettingsStore& settings = platform::Current().settings();
    const std::string before = settings.Read(kSettingsApplication, kSettingsSection, kLanguageKey).value_or("0");
    bool stored = false;
    try {
        auto utilities = automation::CreateObject(kUtilitiesClass);
        settings.Write(kSettingsApplication, kSettingsSection, kLanguageKey, automation::NumberText(int64_t{language}));
        stored = true;
        automation::CallMethod(*utilities, "UpdateToolbar");
    } catch (const std::runtime_error& failure) {  // automation errors and a store that cannot be written
        if (stored) {
            try {
                settings.Write(kSettingsApplication, kSettingsSection, kLanguageKey, before);
            } catch (const std::runtime_error&) {
                // The box below still tells the user that the switch failed.
            }
        }
        const auto* error = dynamic_cast<const automation::Error*>(&failure);
        platform::Current().dialogs().MessageBox({error ? error->description() : std::string(failure.what()),
                                                  Text(AddInText::Title, StoredLanguage()), platform::MsgBoxButtons::OK,
                                                  platform::MsgBoxIcon::Critical});
    }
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
