// Editing runs through a presentation, as a translator makes them: the presentation program with
// the Pelorin add-in loaded from its add-in file, the component's window driven through its
// toolbar, and a real memory. Three slides with notes, a group, a table cell, a shape marked not
// to be translated and a master.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "addin/KeptSources.h"
#include "automation/Error.h"
#include "component/ComponentState.h"
#include "powerpoint/DocumentWindow.h"
#include "powerpoint/Presentation.h"
#include "powerpoint/PresentationFile.h"
#include "powerpoint/Presentations.h"
#include "powerpoint/PowerPointTypeLib.h"
#include "rtfbox/RtfBox.h"
#include "rtfbox/RtfReader.h"
#include "support/EditingRun.h"
#include "window/EditingWindow.h"
#include "window/frmVADirazo.h"
#include "workflow/clsPPTCommunicate.h"

using automation::Variant;
using platform::MsgBoxResult;
using namespace powerpoint;

namespace {

// Source sentence -> its translation, as stored in the memory.
const std::map<std::string, std::string>& Translations() {
    // Holds one unit for each of the twelve sentences a full run visits. The run test takes its
    // step count from size(), so a sentence added to the presentation needs a unit here. "Company
    // Ltd." has none, as its shape is marked not to be translated.
    static const std::map<std::string, std::string> units = {
        {"Welcome to Pelorin.", "Willkommen bei Pelorin."},
        {"This is the first point.", "Das ist der erste Punkt."},
        {"Here is the second!", "Hier ist der zweite!"},
        {"Grouped text one.", "Gruppierter Text eins."},
        {"Grouped text two.", "Gruppierter Text zwei."},
        {"It has two sentences.", "Er hat zwei Sätze."},
        {"Cell text.", "Zellentext."},
        {"Thank you.", "Danke."},
        {"Speak slowly.", "Langsam sprechen."},
        {"Remember the group.", "An die Gruppe denken."},
        {"End of the talk.", "Ende des Vortrags."},
        {"Master title.", "Mastertitel."},
    };
    return units;
}

// Starts each test with a filled memory, the add-in loaded and the presentation open. Tests queue
// their modal steps and message answers first and then run a macro, because the steps are carried
// out while that macro shows the window; Run returns after the window has gone.
class RunThroughPresentation : public testsupport::EditingRunTest {
protected:
    RunThroughPresentation() {
        for (const auto& [source, target] : Translations()) StoreUnit(source, target);
        program().GetAddIns().Add(PELORIN_ADDIN_FILE).SetLoaded(true);
        BuildPresentation();
    }

    // Wraps the application object so that the tests reach macros and add-ins through automation,
    // as a client would; powerPoint() gives the object itself for direct checks.
    typelib::Application program() { return typelib::Application(automation::Ref<automation::Object>(&powerPoint())); }

    void BuildPresentation() {
        Presentation& p = powerPoint().GetPresentations().Add();
        presentation = &p;
        // Four colours, which the window test finds again in the component's colour table, in this
        // order.
        p.SetColourScheme({Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(0, 51, 153), Rgb(255, 204, 0)});
        // Reappears as the colour of the first display-colour button.
        p.SetBackgroundColour(Rgb(250, 250, 240));
        Slide& one = p.AddSlide();
        one.Content().AddTextBox("Title 1", {"Welcome to Pelorin."});
        // Two sentences in one paragraph make two segments, so this shape shows how one is
        // replaced while the other stays.
        one.Content().AddTextBox("Body 2", {"This is the first point. Here is the second!"});
        one.AddNotesPage().AddTextBox("Notes 1", {"Speak slowly."});
        Slide& two = p.AddSlide();
        Shape& group = two.Content().AddShape(ShapeKind::Group, "Group 3");
        group.AddGroupItem(ShapeKind::Text, "Left").Text()->AddParagraph("Grouped text one.");
        // A second item with two sentences checks segmentation inside a group as well.
        group.AddGroupItem(ShapeKind::Text, "Right").Text()->AddParagraph("Grouped text two. It has two sentences.");
        two.Content().AddTextBox("Logo", {"Company Ltd."}).SetDoNotTranslate(true);
        // Row and column count from zero, so this is the second cell; the first stays empty and
        // yields no segment.
        two.Content().AddTable("Table 4", 1, 2).GetTable()->Cell(0, 1).text.AddParagraph("Cell text.");
        two.AddNotesPage().AddTextBox("Notes 2", {"Remember the group."});
        Slide& three = p.AddSlide();
        RunFormat bold;
        bold.bold = true;
        Paragraph& thanks = three.Content().AddShape(ShapeKind::Text, "Title 5").Text()->AddParagraph();
        // The sentence is split over a bold and a plain run but must come out as the one segment
        // "Thank you.".
        thanks.AddRun("Thank", bold);
        thanks.AddRun(" you.");
        three.AddNotesPage().AddTextBox("Notes 3", {"End of the talk."});
        p.AddMaster(PlaceKind::SlideMaster).AddTextBox("Master Title", {"Master title."});
        // Clears the changes made by building, so that a later unsaved state can only come from
        // the editing run.
        p.SetSaved(true);
    }

    window::frmVADirazo& form() { return window::EditingWindow(); }
    std::string SourceShown() { return PlainText(form().SourceText().Editor().document().Text()); }
    // Strips the paragraph ends at the close of a text, so "Danke.\r\n" compares equal to
    // "Danke."; breaks inside the text stay, and an empty text is returned as it is.
    static std::string PlainText(std::string text) {
        while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
        return text;
    }
    // Slides count from 1 here as in the displayed places, hence the subtraction. The shape must
    // exist and have text, since neither pointer is checked.
    std::string TextOf(const std::string& shapeName, int slide) {
        return presentation->Slides()[static_cast<std::size_t>(slide - 1)]->Content().FindShape(shapeName)->Text()->Text();
    }
    // The sources kept on a shape, in the order of their records' places.
    static std::vector<std::string> KeptSources(const Shape& shape) {
        std::vector<std::string> sources;
        // A source is kept as RTF; reading it back to plain text leaves formatting out of the
        // comparison.
        for (const auto& record : addin::KeptSourcesOf(shape, -1, -1, 0)) sources.push_back(PlainText(rtfbox::ReadRtf(record.sourceRtf).Text()));
        return sources;
    }
    // Queues one Set/Close Next Open/Get per segment, noting what the window showed.
    void QueueSetCloseNextOpenGet(int times) {
        for (int i = 0; i < times; ++i) {
            // Notes the window's state before clicking, because the click stores the target and
            // loads the next segment into the same boxes. Each step therefore sees the segment
            // that the step before it brought up.
            headless().QueueModalStep([this] {
                const powerpoint::Selection& selection = powerPoint().ActiveWindow().GetSelection();
                // An empty selection is noted as "", as front() needs at least one shape.
                shown.push_back({SourceShown(), form().lblSlideInfo().Caption(),
                                 PlainText(form().TargetText().Editor().document().Text()),
                                 selection.Empty() ? std::string() : selection.shapes.front()->Name()});
                form().ToolsCorvane().ClickButton("SetCloseOpenGet");
            });
        }
    }
    // The fields are filled by position in QueueSetCloseNextOpenGet, so their order must match the
    // values there.
    struct Shown {
        std::string source, place, target;
        std::string selected;  // the shape selected in the presentation's window
    };
    Presentation* presentation = nullptr;
    std::vector<Shown> shown;
};

TEST_F(RunThroughPresentation, OpenGetThenSetCloseNextOpenGetToTheEndPutsEveryTargetInPlaceOfItsSource) {
    const int segments = static_cast<int>(Translations().size());
    // One click per segment: the twelfth finds no next segment and ends the sequence.
    QueueSetCloseNextOpenGet(segments);
    // Queued beforehand, because the closing message comes up inside the last click, while Run has
    // not yet returned.
    headless().QueueAnswer(MsgBoxResult::OK);
    program().Run("Pelorin!modMain.PPWinOpenGet");

    // The end: message 18 once, the window hidden and gone, no step left over.
    ASSERT_EQ(headless().MessageBoxLog().size(), 1u);
    EXPECT_EQ(headless().MessageBoxLog()[0].request.text, "End of translation sequence");
    EXPECT_FALSE(window::EditingWindowLoaded());
    // A step left over would mean that the run ended before every segment had been shown.
    EXPECT_EQ(headless().PendingModalSteps(), 0u);

    // Every segment was shown with its place and its fetched match, in the sequence's order.
    ASSERT_EQ(shown.size(), Translations().size());
    // The slides' own content comes first, then all notes pages, then the master, although each
    // notes page was built together with its slide.
    const std::vector<std::pair<std::string, std::string>> order = {
        {"Welcome to Pelorin.", "Slide 1"},   {"This is the first point.", "Slide 1"}, {"Here is the second!", "Slide 1"},
        {"Grouped text one.", "Slide 2"},     {"Grouped text two.", "Slide 2"},        {"It has two sentences.", "Slide 2"},
        {"Cell text.", "Slide 2"},            {"Thank you.", "Slide 3"},               {"Speak slowly.", "Slide 1 · Notes"},
        {"Remember the group.", "Slide 2 · Notes"}, {"End of the talk.", "Slide 3 · Notes"}, {"Master title.", "Slide Master"},
    };
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i].first);
        EXPECT_EQ(shown[i].source, order[i].first);
        EXPECT_EQ(shown[i].place, order[i].second);
        // The match was fetched before the step looked, so the target box already holds the stored
        // translation.
        EXPECT_EQ(shown[i].target, Translations().at(order[i].first));
    }
    // The window selects the shape of the segment shown, a group's item itself.
    EXPECT_EQ(shown[0].selected, "Title 1");
    EXPECT_EQ(shown[1].selected, "Body 2");
    // Entry 4 is "Grouped text two.", which lies in the item "Right" of "Group 3".
    EXPECT_EQ(shown[4].selected, "Right");

    // The presentation holds the targets, and the sources are kept on the shapes.
    EXPECT_EQ(TextOf("Title 1", 1), "Willkommen bei Pelorin.");
    // Both targets went into the same paragraph, and the space between the sentences survived.
    EXPECT_EQ(TextOf("Body 2", 1), "Das ist der erste Punkt. Hier ist der zweite!");
    EXPECT_EQ(TextOf("Right", 2), "Gruppierter Text zwei. Er hat zwei Sätze.");
    // Marked not to be translated, so the run passed it over.
    EXPECT_EQ(TextOf("Logo", 2), "Company Ltd.");
    EXPECT_EQ(presentation->Slides()[1]->Content().FindShape("Table 4")->GetTable()->Cell(0, 1).text.Text(), "Zellentext.");
    EXPECT_EQ(presentation->Slides()[2]->NotesPage()->FindShape("Notes 3")->Text()->Text(), "Ende des Vortrags.");
    EXPECT_EQ(presentation->Master(PlaceKind::SlideMaster)->FindShape("Master Title")->Text()->Text(), "Mastertitel.");
    // One record per sentence, not one for the whole paragraph.
    EXPECT_EQ(KeptSources(*presentation->Slides()[0]->Content().FindShape("Body 2")),
              (std::vector<std::string>{"This is the first point.", "Here is the second!"}));
    EXPECT_EQ(KeptSources(*presentation->Slides()[1]->Content().FindShape("Right")),
              (std::vector<std::string>{"Grouped text two.", "It has two sentences."}));
    // A shape that was passed over gets no tag for a kept source.
    EXPECT_FALSE(presentation->Slides()[1]->Content().FindShape("Logo")->GetTags().Has("PELORIN_SEG1"));
    // BuildPresentation had marked the presentation as saved, so writing the targets has reset
    // that.
    EXPECT_FALSE(presentation->Saved());
    // The bold run of "Thank" carries into the target's first run (the match's own formatting
    // comes from the memory; the slide keeps its text in runs).
    EXPECT_EQ(TextOf("Title 5", 3), "Danke.");

    // A second run with Open finds nothing untranslated: no window, a message that says so.
    headless().ClearMessageBoxLog();
    headless().QueueAnswer(MsgBoxResult::OK);
    // No modal step is queued for this run, as no window is expected to open.
    program().Run("Pelorin!modMain.PPWinOpen");
    ASSERT_EQ(headless().MessageBoxLog().size(), 1u);
    EXPECT_EQ(headless().MessageBoxLog()[0].request.text, "There is no untranslated text left in this presentation.");
    EXPECT_FALSE(window::EditingWindowLoaded());
}

TEST_F(RunThroughPresentation, TheWindowGetsThePresentationsColoursAndTheEditingObjectIsReleasedAfterShowing) {
    headless().QueueModalStep([this] {
        const auto& editing = component::State();
        EXPECT_EQ(editing.colourCount, 4);
        // The table counts from zero: entry 2 is the third colour of the scheme.
        EXPECT_EQ(editing.colourTable[2], Rgb(0, 51, 153));
        // The button is created in the system's button face colour; opening the window has
        // replaced that by the presentation's background.
        EXPECT_EQ(form().butBackCol(0).BackColor(), Rgb(250, 250, 240));
        EXPECT_EQ(SourceShown(), "Welcome to Pelorin.");
        EXPECT_EQ(PlainText(form().TargetText().Editor().document().Text()), "");  // Open fetches nothing
        // SegmentSetClose ignores whether the memory took the target, asks the add-in to save the
        // segment and hides the window, so SaveSegment runs here with an empty target.
        form().ToolsCorvane().ClickButton("SetClose");
    });
    program().Run("Pelorin!modMain.PPWinOpen");
    EXPECT_FALSE(window::EditingWindowLoaded());
    // Released: teardown reset the error value, and the bridge is gone with the object.
    EXPECT_FALSE(workflow::PresentationBridge());
    // Set/Close with an empty target saved nothing into the slide.
    EXPECT_EQ(TextOf("Title 1", 1), "Welcome to Pelorin.");
}

TEST_F(RunThroughPresentation, OpenAtLastEditedReopensTheTargetWithItsSourceAndAnEmptyTargetRestoresTheSource) {
    // Translate the first two segments, then leave.
    QueueSetCloseNextOpenGet(1);
    // The first step has moved on to the second segment; this one stores it and leaves.
    headless().QueueModalStep([this] { form().ToolsCorvane().ClickButton("SetClose"); });
    program().Run("Pelorin!modMain.PPWinOpenGet");
    // Only the first sentence has been replaced; the second was never reached.
    EXPECT_EQ(TextOf("Body 2", 1), "Das ist der erste Punkt. Here is the second!");

    headless().QueueModalStep([this] {
        EXPECT_EQ(SourceShown(), "This is the first point.");  // the kept source
        EXPECT_EQ(PlainText(form().TargetText().Editor().document().Text()), "Das ist der erste Punkt.");
        // SegmentRestoreSource clears the target and then has the add-in save the segment; saving
        // an empty target puts the kept source back on the slide.
        form().ToolsCorvane().ClickButton("RestoreSource");
        // Restoring leaves the window open, so the step has to hide it for Run to return.
        window::HideEditingWindow();
    });
    program().Run("Pelorin!modMain.PPWinOpenLastEdit");
    EXPECT_EQ(TextOf("Body 2", 1), "This is the first point. Here is the second!");
    // The record goes together with the translation it belonged to, while the one on "Title 1"
    // stays.
    EXPECT_TRUE(KeptSources(*presentation->Slides()[0]->Content().FindShape("Body 2")).empty());
    EXPECT_EQ(KeptSources(*presentation->Slides()[0]->Content().FindShape("Title 1")),
              std::vector<std::string>{"Welcome to Pelorin."});
}

TEST_F(RunThroughPresentation, ExpandJoinsTheNextSentenceOfTheParagraph) {
    // Moves past the title to the first sentence of "Body 2", which has a second one to join.
    headless().QueueModalStep([this] { form().ToolsCorvane().ClickButton("SetCloseOpenGet"); });
    headless().QueueModalStep([this] {
        // Called on the bridge, as the toolbar has no button for expanding.
        EXPECT_TRUE(workflow::PresentationBridge()->ExpandSegment());
        EXPECT_EQ(SourceShown(), "This is the first point. Here is the second!");
        EXPECT_FALSE(workflow::PresentationBridge()->ExpandSegment());  // the paragraph has no more
        // The memory holds no unit for the joined sentences, so the target is put in by hand.
        form().TargetText().Editor().SetRTF(testsupport::PlainRtf("Erster und zweiter Punkt."));
        form().ToolsCorvane().ClickButton("SetClose");
    });
    program().Run("Pelorin!modMain.PPWinOpenGet");
    // A single target takes the place of both sentences.
    EXPECT_EQ(TextOf("Body 2", 1), "Erster und zweiter Punkt.");
    // The joined segment leaves one record with both sentences, not two.
    EXPECT_EQ(KeptSources(*presentation->Slides()[0]->Content().FindShape("Body 2")),
              std::vector<std::string>{"This is the first point. Here is the second!"});
}

TEST_F(RunThroughPresentation, TheInterfaceMacrosAnswerFalseOutsideAnEditingRun) {
    // The interface macros answer False while no editing run is under way.
    for (const char* macro : {"interNextSegment", "interSaveSegment", "interExpandSegment"}) {
        // Runs the macros directly and not through the bridge, which would answer False for a
        // missing macro too and so hide the difference.
        EXPECT_FALSE(program().Run(std::string("Pelorin!modInterface.") + macro).ToBool()) << macro;
    }
}

TEST_F(RunThroughPresentation, DoNotTranslateMarksTheSelectedShapes) {
    Place& slide = presentation->Slides()[0]->Content();
    // The two macros take no shape as argument; they work on the selection of the active window.
    powerPoint().ActiveWindow().Select(slide, {slide.FindShape("Title 1")});
    program().Run("Pelorin!modMain.ApplyDntSelection");
    EXPECT_TRUE(slide.FindShape("Title 1")->DoNotTranslate());
    program().Run("Pelorin!modMain.RemoveDntSelection");
    EXPECT_FALSE(slide.FindShape("Title 1")->DoNotTranslate());
}

TEST_F(RunThroughPresentation, WithoutAnActivePresentationOpenFailsAndSaysWhy) {
    // The pointer must not be used for the rest of this test.
    presentation->Close();
    try {
        program().Run("Pelorin!modMain.PPWinOpen");
        // Reached only when the macro returns without an error; FAIL then ends the test.
        FAIL() << "opened";
    } catch (const automation::Error& e) {
        EXPECT_NE(e.description().find("no active presentation"), std::string::npos) << e.description();
    }
    EXPECT_FALSE(window::EditingWindowLoaded());
}

TEST_F(RunThroughPresentation, AnAddInWithoutItsSegmentationRulesDoesNotLoad) {
    const std::string file = dir().File("Pelorin.ppa");
    // The file lies in the test's own directory, with no rules beside it. The library is found two
    // levels up from the real add-in file: for a/b/X.ppa that gives a/libaddin.so.
    testsupport::WriteFile(file, "[AddIn]\nName=Pelorin2\nProject=Pelorin\nLibrary=" +
                                     std::filesystem::path(PELORIN_ADDIN_FILE).parent_path().parent_path().string() +
                                     "/libaddin.so\n");
    // Adding only lists the add-in; the missing rules show when it is loaded.
    auto addIn = program().GetAddIns().Add(file);
    try {
        addIn.SetLoaded(true);
        FAIL() << "loaded";
    } catch (const automation::Error& e) {
        EXPECT_NE(e.description().find("Segmentation.srx"), std::string::npos) << e.description();
    }
    // The failed load must not leave the add-in marked as loaded.
    EXPECT_FALSE(addIn.Loaded());
}

// A format that writes the text of each slide's first text shape, one line per slide.
class TitlesFile : public PresentationFile {
public:
    std::string FormatName() const override { return "titles"; }
    // Refuses every file, which is why Read can stay empty.
    bool CanRead(const std::string&) const override { return false; }
    // The extension selects the format: "deck.titles" is accepted.
    bool CanWrite(const std::string& path) const override { return path.ends_with(".titles"); }
    void Read(const std::string&, Presentation&) override {}
    void Write(const Presentation& presentation, const std::string& path) override {
        std::string text;
        for (const auto& slide : presentation.Slides()) {
            for (const auto& shape : slide->Content().Shapes()) {
                // Shapes without a text frame are passed over, so slide 2 gives "Company Ltd."
                // from "Logo" and not the group before it. A slide without any text shape would
                // add no line.
                if (shape->HasTextFrame()) {
                    text += shape->Text()->Text() + "\n";
                    break;
                }
            }
        }
        testsupport::WriteFile(path, text);
    }
};

TEST_F(RunThroughPresentation, SaveActivePresentationWritesTheTargetsToTheFile) {
    auto format = std::make_shared<TitlesFile>();
    PresentationFileFormats::Register(format);
    const std::string path = dir().File("deck.titles");
    // Gives the presentation its path, which the later save without arguments writes to.
    presentation->SaveAs(path);
    QueueSetCloseNextOpenGet(1);
    headless().QueueModalStep([this] {
        // By now the first segment is translated, so the file must show the German title next to
        // two untouched slides.
        workflow::PresentationBridge()->SavePresentation();
        window::HideEditingWindow();
    });
    program().Run("Pelorin!modMain.PPWinOpenGet");
    EXPECT_EQ(testsupport::ReadFile(path), "Willkommen bei Pelorin.\nCompany Ltd.\nThank you.\n");
    EXPECT_TRUE(presentation->Saved());
    // Takes the format out again so that it does not stay registered for later tests.
    PresentationFileFormats::Unregister(*format);
}

TEST_F(RunThroughPresentation, WithoutTheMemoryApplicationTheWindowReportsItAndNoSegmentIsTouched) {
    // Comes before the run, so the window finds no memory application when it opens.
    QuitCorvane();
    headless().QueueAnswer(MsgBoxResult::OK);
    program().Run("Pelorin!modMain.PPWinOpenGet");
    ASSERT_EQ(headless().MessageBoxLog().size(), 1u);
    // The comparison is exact, including the two spaces before the number.
    EXPECT_EQ(headless().MessageBoxLog()[0].request.text, "Internal Error  1");
    EXPECT_EQ(TextOf("Title 1", 1), "Welcome to Pelorin.");
    EXPECT_FALSE(window::EditingWindowLoaded());
}

}  // namespace
