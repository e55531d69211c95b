// A segment in Apertium's stream format and back: text escaped, and each inline code (and each
// character the engine would lose: control characters, "~") carried in a superblank of its own,
// "[{t3}]", which the engine keeps among the words it translates, as its HTML deformatter does
// with tags.
#pragma once
#include <optional>
#include <string>

#include "corvane/MachineTranslation.h"
#include "corvane/Segment.h"

namespace corvane {

// The stream for one segment, ending in an empty superblank so that the engine flushes the
// last word (its null-flush mode answers each "\0"-terminated request with one of its own).
std::string ToApertiumStream(const Segment& source);

struct ApertiumOutput {
    Segment target;             // with the source's codes where the engine put their blanks
    bool codesInPlace = false;  // every code came back exactly once, each pair in order
    Segment textOnly;           // the same text without any code
};

// Reads the engine's answer (without its terminating "\0") for `source`; nullopt when it is
// not a stream this formatter wrote (a code number the source does not have, a blank left open).
std::optional<ApertiumOutput> FromApertiumStream(const std::string& stream, const Segment& source);

// The engine sometimes leaves a blank where it dropped a word: the suggestion's ends are made
// blank only where the source's are, and its double spaces single where the source has none.
void TrimLikeSource(Segment& target, const Segment& source);

// Makes `suggestion` the engine's translation of `source`: with the codes where they all came
// back, otherwise the text alone and a message saying so.
void OfferTranslation(MtSuggestion& suggestion, ApertiumOutput output, const Segment& source);

}  // namespace corvane
