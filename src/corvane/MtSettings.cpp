// Reading the machine translation settings and making the provider they name.
#include "corvane/MtSettings.h"

#include <algorithm>

#include "automation/Conversions.h"
#include "automation/Utf8.h"
#include "corvane/ApertiumProvider.h"
#include "corvane/ApyProvider.h"
#include "corvane/CorvaneSettings.h"
#include "platform/Platform.h"

namespace corvane {
namespace {

// Reads the machine translation settings from the platform's store and builds the provider they
// call for. Load starts from the defaults in MtSettings and replaces the provider and the timeout
// only when the store holds a usable value; MakeMtProvider then chooses by name.
constexpr int kShortestTimeoutMilliseconds = 100;
constexpr int kLongestTimeoutMilliseconds = 600000;

std::string Read(const char* key) {
    return platform::Current().settings().Read(kSettingsApplication, kMtSection, key).value_or("");
}

}  // namespace

MtSettings MtSettings::Load() {
    MtSettings s;
    if (const std::string provider = automation::ToLowerAscii(Read("Provider")); !provider.empty()) s.provider = provider;
    s.apertiumModes = Read("ApertiumModes");
    s.serverUrl = Read("ServerUrl");
    s.serverKey = Read("ServerKey");
    // Text without a positive number leaves the default of 10000; 50 becomes 100 and 900000
    // becomes 600000. The clamp comes before the cast because converting a double beyond int's
    // range is undefined.
    if (const double timeout = automation::LeadingNumber(Read("TimeoutMilliseconds")); timeout > 0)
        s.timeoutMilliseconds = static_cast<int>(std::clamp(timeout, static_cast<double>(kShortestTimeoutMilliseconds),
                                                            static_cast<double>(kLongestTimeoutMilliseconds)));
    return s;
}

std::unique_ptr<MtProvider> MakeMtProvider(const MtSettings& settings) {
    // Compared in lower case, which Load sees to; settings filled in elsewhere must do the same.
    if (settings.provider == "none") return nullptr;
    if (settings.provider == "server")
        return std::make_unique<ApyProvider>(ApyOptions{settings.serverUrl, settings.serverKey, settings.timeoutMilliseconds});
    ApertiumOptions options;
    if (!settings.apertiumModes.empty()) options.modesDirectory = settings.apertiumModes;
    options.timeoutMilliseconds = settings.timeoutMilliseconds;
    return std::make_unique<ApertiumProvider>(options);
}

}  // namespace corvane
