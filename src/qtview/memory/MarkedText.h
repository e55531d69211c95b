// Corvane's differences and phrase places as HTML for the memory window's views.
#pragma once
#include <QString>
#include <string>
#include <vector>

#include "corvane/MatchDifferences.h"

namespace qtview {

// Inserted words underlined, deleted ones struck through, changed ones struck through and
// followed by the segment's words in bold (each with its colour too, for more than colour).
QString DifferencesHtml(const std::vector<corvane::DifferencePiece>& pieces);
// The text with the ranges in bold on a highlight.
QString MarkedHtml(const std::string& text, const std::vector<corvane::TextRange>& ranges);
// A translation with the segment's numbers that replaced the unit's, in bold on a highlight
// of their own.
QString ReplacedNumbersHtml(const std::string& text, const std::vector<corvane::TextRange>& ranges);

}  // namespace qtview
