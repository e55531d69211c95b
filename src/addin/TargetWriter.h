// The add-in's one write-back path, for editing runs and batch work alike: a target written in
// place of its segment's text with the source kept on the shape, and a kept source put back.
//
// A target's runs show what the editing box shows (font, size, bold, italic, underline, shadow,
// emboss, offset, colour, strikethrough, all capitals). What the box cannot show (a link with
// its address and tip, a highlight, small capitals, a double strike, spacing, kerning, a field)
// comes from the run of the replaced text it came from: the run whose unseen properties a
// target run carries (text copied from the source, typed inside a run, or a stored target of
// the same source), else a replaced run that shows the same formatting, else any replaced run;
// where several could be, the one whose unseen properties cover most of the replaced text. So a link stays on the words that replace the linked
// words, and a plain memory match takes the segment's own. A target run standing for a field
// is the field only where it shows the field's text; text typed into it stays text.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "addin/SegmentWalker.h"
#include "powerpoint/Presentation.h"
#include "powerpoint/TextModel.h"

namespace addin {

// Writes the RTF target over the segment; the segment then holds the target and its record.
// A known `targetLanguage` ("de-DE") marks the target's runs, and makes the paragraph read from
// right to left or from left to right as that language is written; empty leaves each run the
// language of the run it came from.
void WriteTarget(powerpoint::Presentation& presentation, const SegmentWalker& walker, Segment& segment,
                 const std::string& targetRtf, const std::string& targetLanguage = {});
// The same for a target given as runs (from a file of translations, say): each run's unseen
// properties count as carried, so runs copied from the source runs keep theirs.
void WriteTarget(powerpoint::Presentation& presentation, const SegmentWalker& walker, Segment& segment,
                 const std::vector<powerpoint::TextRun>& target, const std::string& targetLanguage = {});
// Puts a translated segment's kept source back, with the properties it had, and removes its
// record.
void RestoreSource(powerpoint::Presentation& presentation, const SegmentWalker& walker, Segment& segment);

// Whether a language tag names a language written from right to left (Arabic, Hebrew, Persian,
// Urdu …, or any language in such a script).
bool WrittenRightToLeft(std::string_view languageTag);

}  // namespace addin
