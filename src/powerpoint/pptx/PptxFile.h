// The .pptx file format behind Presentations.Open and Presentation.Save/SaveAs: it fills the
// object model from a deck and writes the model's changes back into the deck it came from.
#pragma once
#include <string>

#include "powerpoint/PresentationFile.h"

namespace powerpoint {

class Place;

class PptxFile : public PresentationFile {
public:
    std::string FormatName() const override { return "Office Open XML presentation"; }
    bool CanRead(const std::string& path) const override;
    bool CanWrite(const std::string& path) const override;
    void Read(const std::string& path, Presentation& into) override;
    void Write(const Presentation& presentation, const std::string& path) override;
};

// How people name a place of a presentation read from a file: "slide 3", "notes 3",
// "layout Title Slide", "master", "notes master", "handout master".
std::string PlaceDescription(const Place& place);

}  // namespace powerpoint
