// Machine translation of a segment's RTF: formatted stretches as pairs of codes, and back.
#include <gtest/gtest.h>

#include "corvane/MtRtf.h"
#include "corvane/RtfSegments.h"

namespace {

// A bold word keeps its format where the engine put it, the rest the segment's first format.
TEST(MtRtf, FormattedStretchesTravelAsCodesAndComeBackInTheirFormats) {
    rtfbox::Document source;
    rtfbox::CharFormat plain;
    rtfbox::CharFormat bold;
    bold.bold = true;
    source.Append("Click ", plain);
    source.Append("here", bold);
    source.Append(" to continue.", plain);
    const corvane::MtRtfSource mt = corvane::MtSourceOfRtf(corvane::RtfOfRange(source, 0, source.size()));
    EXPECT_EQ(mt.segment.Markup(), "Click <bpt i=\"1\"></bpt>here<ept i=\"1\"></ept> to continue.");

    corvane::Segment suggestion;
    suggestion.AppendText("Clic ");
    suggestion.AppendTag(mt.segment.pieces()[1].tag);
    suggestion.AppendText("aquí");
    suggestion.AppendTag(mt.segment.pieces()[3].tag);
    suggestion.AppendText(" para continuar.");
    const corvane::RtfSegment back = corvane::ReadRtfSegment(corvane::RtfOfSuggestion(mt, suggestion));
    EXPECT_EQ(back.segment.Text(), "Clic aquí para continuar.");
    const rtfbox::Document& document = back.document;
    for (std::size_t i = 0; i < 25; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(document.Format(i).bold, i >= 5 && i < 9);
    }
}

}  // namespace
