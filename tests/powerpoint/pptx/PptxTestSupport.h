// The program running headless with decks written to the test's directory, and a walk over a
// place's texts in the order a reader meets them.
#pragma once
#include <string>
#include <vector>

#include "TestDecks.h"
#include "powerpoint/Application.h"
#include "powerpoint/Place.h"
#include "powerpoint/Presentation.h"
#include "powerpoint/Presentations.h"
#include "powerpoint/pptx/PptxFile.h"
#include "support/TestEnvironment.h"

namespace pptxtest {

// GoogleTest makes a new fixture object for each test, so every test has a program of its own. The
// base class is constructed before the program starts and destroyed after it has quit.
class ProgramTest : public testsupport::HeadlessTest {
protected:
    ProgramTest() : app_(powerpoint::Application::Start()) {}
    ~ProgramTest() override { app_->Quit(); }

    // The default name is the same for each call, so a test that writes several decks has to name
    // them or the later one replaces the earlier.
    std::string Write(const Parts& parts, const std::string& name = "deck.pptx") {
        const std::string path = dir().File(name);
        testsupport::WriteFile(path, Zip(parts));
        return path;
    }
    powerpoint::Presentation& Open(const Parts& parts, const std::string& name = "deck.pptx") {
        return app_->GetPresentations().Open(Write(parts, name), false, false, false);
    }
    powerpoint::Presentation& OpenFile(const std::string& path) { return app_->GetPresentations().Open(path, false, false, false); }

    automation::Ref<powerpoint::Application> app_;
};

inline void CollectTexts(const powerpoint::TextFrame& frame, std::vector<std::string>& out) {
    for (const auto& paragraph : frame.paragraphs) out.push_back(paragraph.Text());
}

// Goes depth first: the shape's own text, the table row by row, the group's items, then the
// alternative text. A group's own alternative text thus follows the texts of its items.
inline void CollectTexts(const powerpoint::Shape& shape, std::vector<std::string>& out) {
    if (const auto* text = shape.Text()) CollectTexts(*text, out);
    if (const auto* table = shape.GetTable()) {
        for (int row = 0; row < table->Rows(); ++row) {
            for (int column = 0; column < table->Columns(); ++column) {
                // Cells without text are left out, so a 2 by 2 table with only cell (1, 1) filled
                // adds one text. Empty paragraphs of a text frame do appear, as empty strings.
                if (table->Cell(row, column).text.HasText()) CollectTexts(table->Cell(row, column).text, out);
            }
        }
    }
    for (const auto& item : shape.GroupItems()) CollectTexts(*item, out);
    for (powerpoint::AltTextPart part : {powerpoint::AltTextPart::Title, powerpoint::AltTextPart::Description}) {
        if (const auto* text = shape.AltText(part)) CollectTexts(*text, out);
    }
}

// Every paragraph's text of a place, shape by shape.
inline std::vector<std::string> Texts(const powerpoint::Place& place) {
    std::vector<std::string> out;
    for (const auto& shape : place.Shapes()) CollectTexts(*shape, out);
    return out;
}

}  // namespace pptxtest
