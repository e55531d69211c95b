// Machine translation beside the memory: what a provider is asked and what it answers, the
// provider seam itself, and the language names a memory's languages map to.
//
// A provider works on one thread at a time and may block (a pipeline, a server); callers on the
// UI thread go through MtService (MtService.h), which runs the provider on a worker thread and
// hands results back on the caller's turn.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "corvane/Segment.h"

namespace corvane {

struct MtRequest {
    Segment source;              // text with its inline codes
    std::string sourceLanguage;  // as the memory names it: BCP 47 ("en-US") or a Windows id ("1033")
    std::string targetLanguage;
};

enum class MtStatus {
    Translated,  // a suggestion came back
    NoEngine,    // the provider has no engine for the language pair: a fact, not a failure
    Failed,      // the provider could not be reached or gave no usable answer
    Cancelled,   // the caller no longer wanted it
};

struct MtSuggestion {
    MtStatus status = MtStatus::Failed;
    Segment target;             // when Translated
    bool codesInPlace = true;   // false: the source had codes that could not be put back; target is text only
    std::string provider;       // "apertium", "server"
    // For the translator: why there is no suggestion, or that its codes were left out. Empty
    // for a plain suggestion. Never holds a key or anything else from the settings that is secret.
    std::string message;
    // The same message was given before while the program ran (a pair without an engine is
    // named once): a caller that shows messages shows this one no more.
    bool repeated = false;
};

class MtProvider {
public:
    virtual ~MtProvider() = default;
    // The short name a suggestion and a unit it became are marked with ("apertium").
    virtual std::string Name() const = 0;
    // Blocks until the engine answers or gives up (its own time-out); never throws.
    virtual MtSuggestion Translate(const MtRequest& request) = 0;
    // Called from another thread while Translate runs: the caller no longer wants that segment,
    // and a provider that can give up early (a server's request) does so. Translate then
    // returns Cancelled, or whatever it had. ClearInterrupt, called before each Translate that
    // may be interrupted, forgets an interruption that came too late for the last one.
    virtual void Interrupt() {}
    virtual void ClearInterrupt() {}
};

// The language of a memory's language name: "en-US" and "1033" are ("en", "US"); an unknown
// Windows id has no language. The language is lower case, the region upper case.
struct LanguageName {
    std::string language;  // ISO 639-1 where there is one ("en"), else as given
    std::string region;    // "US", or empty
};
std::optional<LanguageName> ParseLanguageName(const std::string& name);

// ISO 639-3 for an ISO 639-1 code ("es" → "spa"); the code itself when the table has none.
std::string ThreeLetterCode(const std::string& language);

// What a suggestion says about the pair it could not translate: "no machine translation from
// en-US to ja-JP (apertium has no engine for this pair)".
std::string NoEngineMessage(const std::string& provider, const MtRequest& request);

}  // namespace corvane
