// The translation sequence: which of a presentation's seven sections are translated and in which
// order, as one stored setting (VADirazo/Options, "TS ItemCount" and "TS Item n").
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace host {

// Section identifiers; the values are what the setting stores.
enum TranslationSection : int32_t {
    SectionSlides = 0,
    SectionNotes = 1,
    SectionSlideMaster = 2,
    SectionTitleMaster = 3,
    SectionNotesMaster = 4,
    SectionHandOutMaster = 5,
    SectionSlidesNotes = 6,  // slides with their notes; excludes Slides and Notes in the dialog
};
inline constexpr int kSectionCount = 7;
// The message that captions section i is kFirstSectionCaption + i.
inline constexpr int kFirstSectionCaption = 11;

// The stored count that means "no sequence stored": the default sequence applies.
inline constexpr int32_t kNoStoredSequence = -1;

// The index of the last stored item ("TS ItemCount"), kNoStoredSequence when none is stored; a
// value that is not a number reads as 0.
int32_t ReadSequenceLastIndex();
// The section stored in place `n` ("TS Item n"); a missing key reads as section 0.
int32_t ReadSequenceItem(int32_t n);
// Stores `sections` in order as places 0 … size-1 and the count; keys above the new count stay
// as they are and are never read.
void WriteSequence(const std::vector<int32_t>& sections);

// The sequence given by the position (1-7) of each section in the order of the identifiers;
// other positions leave the section out. When several sections claim one position, the one with
// the highest identifier wins. The sections found are returned in position order, without the
// gaps of unused positions.
std::vector<int32_t> SequenceFromPositions(const std::array<int16_t, kSectionCount>& positions);

}  // namespace host
