// The keys under which a store that finds search candidates itself files each unit, and the
// questions a search asks it: a word stands for its folded form as a 64-bit hash, which the
// store only compares. Two words of one hash make a unit a candidate that the scorer then turns
// away; no unit a search must find is ever left out for it.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "corvane/MemoryStore.h"
#include "corvane/Tokenizer.h"

namespace corvane {

// Stable across builds: the keys are kept with the memory.
int64_t WordKey(std::u32string_view foldedKey);
// The keys of the words (not the marks) among the tokens, in text order.
std::vector<int64_t> WordKeysOf(const std::vector<Token>& tokens);
UnitKeys KeysOfUnit(const UnitRecord& unit);

// The units that may reach `minimum` against a query of these tokens by the fuzzy value's
// upper bound (FuzzyUpperBound): the lengths that can reach it, and how many of the query's
// words a unit of each length must hold at least. A unit holding every word it has in common
// with the query counts each of them at least as often as the bound does, so none that reaches
// the minimum is left out.
CandidateQuery FuzzyCandidates(const std::vector<Token>& tokens, int minimum);
// The units under the near-exact key of a text.
CandidateQuery SameKeyCandidates(std::string_view text);
// Of those, the units whose source may be the text itself: the ones of the same form (and the
// ones whose form the store does not know).
CandidateQuery SameFormCandidates(std::string_view text);

}  // namespace corvane
