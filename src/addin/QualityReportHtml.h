// The quality checks' findings as one self-contained HTML page: a card per slide with the slide
// as a picture (a data URI the caller draws), the boxes that overflow outlined on it, and the
// slide's findings beside it; the table sorts by any column. Nothing is loaded from elsewhere.
#pragma once
#include <string>
#include <vector>

#include "addin/QualityCheck.h"

namespace addin {

struct SlidePicture {
    int slide = 0;         // from 1
    std::string dataUri;   // "data:image/png;base64,…"; empty: the card shows no picture
};

// `pageWidth` and `pageHeight` in points place the outlines on the pictures.
std::string QualityReportHtml(const std::string& deckName, const std::vector<DeckFinding>& findings,
                              const std::vector<SlidePicture>& pictures, double pageWidth, double pageHeight);

}  // namespace addin
