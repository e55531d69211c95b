// Finding segments.
#include "addin/SegmentWalker.h"

#include "automation/Utf8.h"

namespace addin {

// The walker keeps no list of segments: each query derives them anew from the paragraph's text and
// the records on its shape, so a Segment held across a write can be stale while the next query
// follows the new text. FirstFrom, After and At pick from those lists by position, and EachSegment
// reads them again after every act. The presentation and the segmenter are held by reference and
// must outlive the walker.
SegmentWalker::SegmentWalker(powerpoint::Presentation& presentation, std::vector<FrameRef> frames, const Segmenter& segmenter)
    : presentation_(presentation), frames_(std::move(frames)), segmenter_(segmenter) {}

powerpoint::Paragraph& SegmentWalker::ParagraphOf(const Segment& segment) const {
    return frames_.at(segment.frame).frame->paragraphs.at(static_cast<std::size_t>(segment.paragraph));
}

std::vector<Segment> SegmentWalker::SegmentsOf(std::size_t frameIndex, int paragraphIndex) const {
    return SegmentsFrom(frameIndex, paragraphIndex, 0);
}

std::vector<Segment> SegmentWalker::SegmentsFrom(std::size_t frameIndex, int paragraphIndex, std::size_t from) const {
    const FrameRef& frame = frames_.at(frameIndex);
    const powerpoint::Paragraph& paragraph = frame.frame->paragraphs.at(static_cast<std::size_t>(paragraphIndex));
    const std::string text = paragraph.Text();
    const std::size_t length = automation::CodePointCount(text);
    // The first run's language decides the rules for the whole paragraph, even when later runs are
    // marked otherwise.
    std::string language = paragraph.runs.empty() ? std::string() : paragraph.runs.front().format.language;
    if (language.empty()) language = presentation_.DefaultLanguage();

    std::vector<Segment> segments;
    // Each gap between records is cut by itself, so a gap that ends by `from` holds only
    // sentences that start before it.
    auto addSentences = [&](std::size_t gapStart, std::size_t gapEnd) {
        // With a record on 10 to 20 of 40 code points and `from` 20, the gap 0 to 10 is skipped
        // and 20 to 40 is cut. A gap that `from` falls inside is cut whole, so its sentence breaks
        // match those of SegmentsOf.
        if (gapEnd <= gapStart || gapEnd <= from) return;
        const std::string gap = automation::SubstrCodePoints(text, gapStart, gapEnd - gapStart);
        for (const TextSpan& sentence : segmenter_.Sentences(gap, language)) {
            // Sentence positions count from the gap: one starting at 1 in a gap at 20 starts at 21
            // in the paragraph.
            segments.push_back({frameIndex, paragraphIndex, gapStart + sentence.start, sentence.length, std::nullopt});
        }
    };
    std::size_t position = 0;
    for (KeptSource& record : KeptSourcesOf(*frame.shape, frame.row, frame.column, paragraphIndex)) {
        // A record that does not fit the text any more (the text was edited outside the add-in)
        // is passed over: its text is taken as source again, and the tag stays for the clean-up.
        if (record.start < position || record.start + record.length > length || record.length == 0) continue;
        addSentences(position, record.start);
        segments.push_back({frameIndex, paragraphIndex, record.start, record.length, std::move(record)});
        // Read from the stored segment, since the record has been moved into it.
        position = segments.back().start + segments.back().length;
    }
    addSentences(position, length);
    return segments;
}

std::optional<Segment> SegmentWalker::FirstFrom(std::size_t frame, int paragraph, bool untranslatedOnly) const {
    for (std::size_t f = frame; f < frames_.size(); ++f) {
        const int paragraphs = static_cast<int>(frames_[f].frame->paragraphs.size());
        // `paragraph` applies to the first frame only. It may be one past the last paragraph, as
        // After and At can pass it; the search then goes on in the next frame.
        for (int p = f == frame ? paragraph : 0; p < paragraphs; ++p) {
            for (Segment& segment : SegmentsOf(f, p)) {
                if (!untranslatedOnly || !segment.Confirmed()) return std::move(segment);
            }
        }
    }
    return std::nullopt;
}

std::optional<Segment> SegmentWalker::FirstUntranslated() const { return FirstFrom(0, 0, true); }

std::optional<Segment> SegmentWalker::After(const Segment& current) const {
    for (Segment& segment : SegmentsOf(current.frame, current.paragraph)) {
        // Compared by position, so a segment lengthened over its neighbour still works: with 0 to
        // 30 open, a sentence at 13 is passed over and one at 31 is next.
        if (segment.start >= current.start + current.length) return std::move(segment);
    }
    return FirstFrom(current.frame, current.paragraph + 1, false);
}

std::optional<Segment> SegmentWalker::At(const Location& location) const {
    for (std::size_t f = 0; f < frames_.size(); ++f) {
        if (!SameFrame(frames_[f], location)) continue;
        if (location.paragraph < 0 || location.paragraph >= static_cast<int>(frames_[f].frame->paragraphs.size())) break;
        for (Segment& segment : SegmentsOf(f, location.paragraph)) {
            // With segments 0 to 10 and 12 to 20, location 10 or 11 gives the second, as an end is
            // exclusive.
            if (segment.start + segment.length > location.start) return std::move(segment);
        }
        return FirstFrom(f, location.paragraph + 1, false);
    }
    return std::nullopt;
}

int EachSegment(const SegmentWalker& walker, std::size_t frames, const std::function<bool(const Segment&)>& wanted,
                const std::function<void(Segment&)>& act) {
    int count = 0;
    for (std::size_t f = 0; f < frames; ++f) {
        const int paragraphs = static_cast<int>(walker.Frame(f).frame->paragraphs.size());
        for (int p = 0; p < paragraphs; ++p) {
            std::size_t position = 0;
            for (;;) {
                std::optional<Segment> next;
                for (Segment& segment : walker.SegmentsFrom(f, p, position)) {
                    // The start is tested again because SegmentsFrom still returns records lying
                    // before `position`.
                    if (segment.start >= position && wanted(segment)) {
                        next = std::move(segment);
                        break;
                    }
                }
                if (!next) break;
                act(*next);
                ++count;
                // `act` must leave the length as it now stands in the text: a segment at 0 that
                // grows from 10 to 14 resumes the walk at 14.
                position = next->start + next->length;
            }
        }
    }
    return count;
}

}  // namespace addin
