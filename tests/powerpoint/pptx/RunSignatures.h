// The runs of every paragraph of a deck as its file states them, with the paragraph's own
// properties and those of its end as runs of their own: each run's kind, its
// properties as one comparable text (links by their targets, fields by their type) but for the
// language and spelling marks, its words and its language. Decks that keep everything but the
// words have the same signatures paragraph by paragraph.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace pptxtest {

struct FileRun {
    std::string kind;       // "r", "fld", "br", or the paragraph's "pPr" and "endParaRPr"
    std::string signature;  // every stated property but the language and spelling marks
    std::string text;
    std::string language;
};
using FileParagraph = std::vector<FileRun>;
// Part name -> its paragraphs in document order.
using FileParagraphs = std::map<std::string, std::vector<FileParagraph>>;

// Every paragraph of the deck's parts but its tags; neighbouring text runs that differ in nothing
// stated but their language and spelling marks read as one.
FileParagraphs ReadParagraphs(const std::string& deckPath);

}  // namespace pptxtest
