// The paragraphs of a DrawingML text body (a:txBody, p:txBody, c:rich, dgm:t, dsp:txBody):
// reading them with every run's resolved formatting, adjacent runs of the same formatting
// joined, and rewriting one paragraph's runs while keeping everything the reader did not model.
#pragma once
#include <string>
#include <vector>

#include "powerpoint/pptx/RunFormat.h"
#include "powerpoint/pptx/TextStyles.h"
#include "powerpoint/pptx/XmlPart.h"

namespace powerpoint::pptx {

enum class RunKind {
    Text,       // a:r
    LineBreak,  // a:br; its text is "\v"
    Field,      // a:fld: slide number, date …; shown, not translated; its text is what it shows
    Other,      // anything else inside a paragraph (equations and the like), kept as it is
};

struct TextRun {
    RunKind kind = RunKind::Text;
    std::string text;
    RunFormat format;
    // The element read (the first one of joined runs); empty for a run that was not read.
    pugi::xml_node node;
    // The language the run's text is marked with (of the first of joined runs); empty when it
    // is not marked. Runs differing only in it are one run, so it is no part of the format.
    std::string language;
};

struct TextParagraph {
    XmlPart* part = nullptr;
    pugi::xml_node node;  // a:p
    int level = 0;        // 0-based outline level
    std::vector<TextRun> runs;
    // Text runs and line breaks as read (fields and others left out), to find the same
    // paragraph again where a second copy of the text is kept.
    std::string readText;
    // The language its text is marked with ("en-US"): the first run's, else the paragraph end's.
    std::string language;
    bool rightToLeft = false;  // a:pPr rtl

    std::string Text() const;  // every run's text, fields included
};

// Reads the paragraphs of a text body element, its own a:lstStyle consulted first.
std::vector<TextParagraph> ReadTextBody(XmlPart& part, pugi::xml_node body, const TextContext& context);
// Reads one paragraph (a:p) of a body whose runs inherit through `chain` (see BodyChain).
TextParagraph ReadParagraph(XmlPart& part, pugi::xml_node paragraph, const StyleChain& chain, const TextContext& context);

// Replaces the runs of `paragraph` by `runs`. A text run is written from the run properties of
// the read run that shows the same formatting (or the one at its place), with only the
// properties that differ stated anew; fields and other kept runs are written as they were read.
// A run's language is written on it (a run marked with none is left unmarked). The paragraph's own properties and end
// properties stay as they are.
void WriteParagraph(TextParagraph& paragraph, const std::vector<TextRun>& runs, const TextContext& context,
                    const StyleChain& bodyChain);

// Makes a paragraph read from right to left or not (a:pPr rtl).
void SetDirection(TextParagraph& paragraph, bool rightToLeft);

// The chain a body's runs inherit through: the body's a:lstStyle, then the context's chain.
StyleChain BodyChain(const XmlPart& part, pugi::xml_node body, const TextContext& context);

}  // namespace powerpoint::pptx
