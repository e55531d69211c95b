// APY's side of a translation server exchange, without the network: the HTML a segment is
// sent as (its codes as empty elements "<t3/>", which the server's HTML formatter keeps among
// the words), and the readers of the server's JSON answers.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "corvane/ApertiumStream.h"
#include "corvane/Segment.h"

namespace corvane {

std::string ToApyHtml(const Segment& source);
// The translated HTML back into a segment; nullopt when it holds markup this writer did not
// send (a code the source does not have, an element that is not a code).
std::optional<ApertiumOutput> FromApyHtml(const std::string& html, const Segment& source);

// /listPairs: the pairs as Apertium names modes ("eng-spa"), sorted; nullopt when the answer
// is not APY's.
std::optional<std::vector<std::string>> ReadApyPairs(const std::string& json);

struct ApyTranslation {
    bool ok = false;
    std::string translatedText;  // when ok
    std::string explanation;     // the server's reason when not ok ("That pair is not installed")
};
// /translate; nullopt when the answer is not APY's.
std::optional<ApyTranslation> ReadApyTranslation(const std::string& json);

}  // namespace corvane
