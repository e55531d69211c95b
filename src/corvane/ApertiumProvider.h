// The embedded default engine: Apertium's installed language pairs, each run as one pipeline in
// null-flush mode that stays up while the program runs, so that a segment costs the engine's
// work and not the start of a dozen programs.
#pragma once
#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "corvane/MachineTranslation.h"

namespace corvane {

inline constexpr const char* kApertiumModesDirectory = "/usr/share/apertium/modes";
inline constexpr int kDefaultMtTimeoutMilliseconds = 10000;

struct ApertiumOptions {
    std::string modesDirectory = kApertiumModesDirectory;  // where the pairs' ".mode" files are
    int timeoutMilliseconds = kDefaultMtTimeoutMilliseconds;   // for one segment, start included
};

class ApertiumProvider final : public MtProvider {
public:
    explicit ApertiumProvider(ApertiumOptions options = {});
    ~ApertiumProvider() override;
    ApertiumProvider(const ApertiumProvider&) = delete;
    ApertiumProvider& operator=(const ApertiumProvider&) = delete;

    std::string Name() const override { return "apertium"; }
    MtSuggestion Translate(const MtRequest& request) override;

    // The installed directions ("eng-spa", "spa-eng_US"), sorted.
    static std::vector<std::string> InstalledModes(const std::string& modesDirectory);
    // The mode for a pair of memory languages: the two- or three-letter codes Apertium's pairs
    // are named with, a target variant for the target's region first ("spa-eng_US" for en-US).
    static std::optional<std::string> ModeFor(const std::vector<std::string>& modes, const std::string& sourceLanguage,
                                              const std::string& targetLanguage);

private:
    struct Pipeline {
        pid_t group = -1;  // the shell and every program of the pipeline
        int input = -1;
        int output = -1;
    };
    std::optional<std::string> Start(const std::string& mode, Pipeline& pipeline);
    std::optional<std::string> Exchange(Pipeline& pipeline, const std::string& request, std::string& answer);
    static void Stop(Pipeline& pipeline);

    ApertiumOptions options_;
    std::optional<std::vector<std::string>> modes_;  // read on first use
    std::map<std::string, Pipeline> pipelines_;      // by mode
};

}  // namespace corvane
