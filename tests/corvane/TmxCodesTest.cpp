// A memory segment's TMX inline elements as inline codes and back.
#include <gtest/gtest.h>

#include "corvane/SegmentMarkup.h"
#include "corvane/TmxCodes.h"

namespace {

using corvane::CodeKind;

// Turns coded text into a short readable string and checks the conversion between segment markup
// and inline codes both ways. In that string {1} opens a code, {/1} closes it and {x2} stands
// alone. One test goes from markup to codes and compares strings; the other builds coded text by
// hand, sends it through a segment's markup and must get the same pieces back.
std::string Shown(const corvane::CodedText& text) {
    std::string out;
    for (const auto& piece : text.Pieces()) {
        if (!piece.isCode) out += piece.text;
        else if (piece.code.kind == CodeKind::Open) out += "{" + piece.code.id + "}";
        else if (piece.code.kind == CodeKind::Close) out += "{/" + piece.code.id + "}";
        else out += "{x" + piece.code.id + "}";
    }
    return out;
}

TEST(TmxCodes, InlineElementsAreCodes) {
    // An element with an x attribute keeps it as its id; one without gets t1, t2 and so on in
    // order of appearance. An <it> becomes a code that stands alone even with pos="begin", and
    // nested <hi> elements close innermost first: {/t2}{/t1}.
    const struct {
        const char* markup;
        const char* coded;
    } cases[] = {
        {"Hello <bpt i=\"1\" x=\"1\">&lt;b&gt;</bpt>big<ept i=\"1\">&lt;/b&gt;</ept> world", "Hello {1}big{/1} world"},
        {"Line<ph x=\"2\" type=\"lb\"/>break", "Line{x2}break"},
        {"A <ph>{0}</ph> and <it pos=\"begin\" x=\"7\">&lt;i&gt;</it>b", "A {xt1} and {x7}b"},
        {"Some <hi type=\"bold\">high <hi>light</hi></hi>", "Some {t1}high {t2}light{/t2}{/t1}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(Shown(corvane::CodedTextOf(corvane::ParseSegmentMarkup(c.markup))), c.coded);
    }
}

TEST(TmxCodes, CodedTextSurvivesTheMemorysMarkup) {
    corvane::CodedText text;
    text.AppendText("Revenue grew ");
    corvane::InlineCode open;
    open.kind = CodeKind::Open;
    open.id = "1";
    open.display = "bold";
    text.AppendCode(open);
    text.AppendText("strongly");
    // Copied from the opening code so that id and display agree; only the kind differs.
    corvane::InlineCode close = open;
    close.kind = CodeKind::Close;
    text.AppendCode(close);
    corvane::InlineCode lineBreak;
    lineBreak.id = "2";
    lineBreak.role = corvane::CodeRole::LineBreak;
    lineBreak.display = "line break";
    text.AppendCode(lineBreak);
    text.AppendText("& more");

    const corvane::Segment segment = corvane::SegmentOf(text);
    // Plain text leaves the codes out and puts nothing in their place, so "strongly" and "& more"
    // touch. The ampersand also makes the round trip below depend on escaping.
    EXPECT_EQ(segment.Text(), "Revenue grew strongly& more");
    const corvane::CodedText back = corvane::CodedTextOf(corvane::ParseSegmentMarkup(segment.Markup()));
    EXPECT_TRUE(back.SameAs(text)) << Shown(back) << "\n" << segment.Markup();
    // The pieces are text, open, text, close, line break, text, so index 1 is the opening code and
    // index 4 the line break.
    EXPECT_EQ(back.Pieces()[1].code.display, "bold");
    EXPECT_EQ(back.Pieces()[4].code.role, corvane::CodeRole::LineBreak);
}

}  // namespace
