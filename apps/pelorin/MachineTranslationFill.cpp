// Machine translation for the segments without a match, into the deck.
#include "MachineTranslationFill.h"

#include <cctype>
#include <cstdio>
#include <optional>

#include "addin/KeptSources.h"
#include "addin/PresentationSegments.h"
#include "addin/RunsRtf.h"
#include "addin/SegmentWalker.h"
#include "addin/TargetWriter.h"
#include "addin/TextFrames.h"
#include "addin/TranslationSequence.h"
#include "addin/WorkTexts.h"
#include "addin/XliffWriter.h"
#include "automation/Error.h"
#include "corvane/CorvaneServer.h"
#include "corvane/MtRtf.h"
#include "powerpoint/Application.h"
#include "powerpoint/Presentations.h"

namespace pelorin_tool {
namespace {

// Any byte above 0x7F counts as part of a word, so UTF-8 text in other scripts passes without
// being decoded: "12.5 %" has no words, "é" (C3 A9) has. The loop variable is unsigned because
// std::isalpha must not be given a negative value.
bool HasWords(const std::string& text) {
    for (unsigned char c : text)
        if (c > 0x7F || std::isalpha(c)) return true;
    return false;
}

// Whether the memory has any match for the segment; a segment it cannot search has none.
bool MemoryHasMatch(corvane::CorvaneMemory& memory, const std::string& rtf) {
    try {
        memory.SearchSegment(rtf);
        // MatchCount belongs to the search just made on this memory, so the two calls must stay
        // together and in this order.
        return memory.MatchCount() > 0;
    } catch (const automation::Error&) {
        return false;
    }
}

}  // namespace

MtFillOutcome FillWithMachineTranslation(powerpoint::Presentation& presentation, corvane::CorvaneApplication& corvane,
                                         const addin::Segmenter& segmenter) {
    MtFillOutcome outcome;
    corvane::MtLookup& mt = corvane.MachineTranslation();
    outcome.provider = mt.ProviderName();
    const auto memory = corvane.TranslationMemory();
    // The memory is needed even though nothing is stored in it: it supplies the language pair for
    // each lookup. Without it, or with the engine off, the outcome carries one message and filled
    // stays 0.
    if (!mt.Enabled() || !memory) {
        outcome.messages.push_back("machine translation is off in the settings (MachineTranslation Provider)");
        return outcome;
    }
    std::vector<addin::FrameRef> frames =
        addin::FramesInSequence(presentation, addin::StoredTranslationSequence(), addin::HiddenSlides::Last);
    // Taken before the frames are moved into the walker; afterwards the vector can no longer be
    // asked for its size.
    const std::size_t frameCount = frames.size();
    addin::SegmentWalker walker(presentation, std::move(frames), segmenter);
    // Writing a target changes the paragraph: its segments are found again after each one.
    addin::EachSegment(walker, frameCount, [](const addin::Segment& segment) { return !segment.Translated(); },
                       [&](addin::Segment& segment) {
        // The segment's start and length cut its runs out of the paragraph as it stands now, with
        // their formatting, so this has to be read before WriteTarget changes the paragraph.
        const std::string rtf = addin::RtfOfRuns(walker.ParagraphOf(segment).Slice(segment.start, segment.length), presentation);
        const corvane::MtRtfSource source = corvane::MtSourceOfRtf(rtf);
        // The test for words comes first and spares a memory search for segments such as plain
        // numbers. Both tests come before the lookup, so the engine is asked only about segments
        // that need it.
        if (!HasWords(source.segment.Text()) || MemoryHasMatch(*memory, rtf)) return;
        mt.LookUp(source.segment, memory->SourceLanguage(), memory->TargetLanguage());
        const corvane::MtSuggestion* suggestion = mt.WaitForSuggestion();
        if (!suggestion) return;
        // Looked at before the status, so that a failed lookup still leaves its message. A
        // suggestion whose codes are not in place adds no message here; if it is translated,
        // withoutCodes counts it.
        if (!suggestion->message.empty() && !suggestion->repeated && suggestion->codesInPlace)
            outcome.messages.push_back(suggestion->message);
        if (suggestion->status != corvane::MtStatus::Translated) return;
        addin::WriteTarget(presentation, walker, segment, corvane::RtfOfSuggestion(source, suggestion->target),
                           memory->TargetLanguage());
        // The provider is the mark of an unconfirmed machine translation. It must be set before
        // WriteKeptSource puts the record on the shape, or the shape would keep a record without
        // it.
        segment.record->machineTranslation = suggestion->provider;
        addin::WriteKeptSource(*walker.Frame(segment.frame).shape, *segment.record);
        ++outcome.filled;
        if (!suggestion->codesInPlace) ++outcome.withoutCodes;
    });
    // Marks the deck as changed, and only when a target was really written.
    if (outcome.filled > 0) presentation.SetSaved(false);
    return outcome;
}

addin::SuggestionLookup MachineTranslationSuggestions(corvane::CorvaneApplication& corvane, MtFillOutcome& tally) {
    corvane::MtLookup& mt = corvane.MachineTranslation();
    tally.provider = mt.ProviderName();
    const auto memory = corvane.TranslationMemory();
    if (!mt.Enabled() || !memory) {
        tally.messages.push_back("machine translation is off in the settings (MachineTranslation Provider)");
        return {};
    }
    // The returned function keeps references to the engine and to tally, so the application and
    // the tally must outlive it. The memory handle is captured by value.
    return [&mt, memory, &tally](const addin::PresentationSegment& segment) -> std::optional<std::string> {
        const corvane::MtRtfSource source = corvane::MtSourceOfRtf(segment.sourceRtf);
        if (!HasWords(source.segment.Text())) return std::nullopt;
        mt.LookUp(source.segment, memory->SourceLanguage(), memory->TargetLanguage());
        const corvane::MtSuggestion* suggestion = mt.WaitForSuggestion();
        if (!suggestion) return std::nullopt;
        if (!suggestion->message.empty() && !suggestion->repeated && suggestion->codesInPlace)
            tally.messages.push_back(suggestion->message);
        if (suggestion->status != corvane::MtStatus::Translated) return std::nullopt;
        // Counted when the suggestion is handed out, not when the caller uses it, so asking twice
        // for one segment counts it twice.
        ++tally.filled;
        if (!suggestion->codesInPlace) ++tally.withoutCodes;
        return corvane::RtfOfSuggestion(source, suggestion->target);
    };
}

}  // namespace pelorin_tool
