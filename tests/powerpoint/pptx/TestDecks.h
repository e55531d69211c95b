// Small decks the tests make themselves: a package as part name -> content, zipped with the
// format's own zip writer, and one full deck that has text in every kind of place.
#pragma once
#include <map>
#include <string>

namespace pptxtest {

using Parts = std::map<std::string, std::string>;  // entry name ("ppt/slides/slide1.xml") -> content

std::string Zip(const Parts& parts);
// Every entry of a zip package, inflated.
Parts Unzip(const std::string& bytes);

// A deck with two slides (the second hidden), a notes page, a slide master with a title-slide
// layout and a content layout, a notes master and a handout master, groups within groups, a
// table, a chart, a diagram, a field, a line break and tags.
Parts FullDeck();
// A deck of `slides` slides of a title and a body paragraph each, on the same master.
Parts PlainDeck(int slides);
// A talk of `slides` slides: a title and four body paragraphs of three runs (one bold) each,
// and a notes page of two paragraphs, with the notes and handout masters.
Parts TalkDeck(int slides);

}  // namespace pptxtest
