// Reading TMX <seg> content into a Segment: the builder that the TMX reader feeds while it is
// inside a <seg>, and a parser for markup the memory has stored.
#pragma once
#include <string>

#include "corvane/Segment.h"
#include "corvane/XmlParser.h"

namespace corvane {

class SegmentBuilder {
public:
    void StartElement(const std::string& name, const XmlAttributes& attributes);
    void EndElement(const std::string& name);
    void Characters(std::string_view text);
    // The segment read so far; the builder starts over.
    Segment Take();

private:
    Segment segment_;
    InlineTag pending_;   // the code element being read
    int codeDepth_ = 0;   // >0 inside bpt/ept/ph/it/ut (and their <sub>)
};

// Parses stored <seg> content; XmlError when it is not well-formed.
Segment ParseSegmentMarkup(const std::string& markup);

}  // namespace corvane
