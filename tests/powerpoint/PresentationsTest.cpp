// The program's presentations: open through a registered file format, add, save, close, and the
// active window and presentation that follow.
#include <gtest/gtest.h>

#include <fstream>

#include "automation/Error.h"
#include "powerpoint/Application.h"
#include "powerpoint/DocumentWindow.h"
#include "powerpoint/PowerPointTypeLib.h"
#include "powerpoint/Presentations.h"
#include "powerpoint/PresentationFile.h"
#include "support/TestEnvironment.h"

using namespace powerpoint;
using automation::Variant;

namespace {

// A format of one line per slide title, enough to see what was read and written.
class LinesFile : public PresentationFile {
public:
    std::string FormatName() const override { return "lines"; }
    // The ending alone decides, case-sensitively and without touching the disk, so a path that
    // does not exist is still claimed.
    bool CanRead(const std::string& path) const override { return path.ends_with(".lines"); }
    bool CanWrite(const std::string& path) const override { return path.ends_with(".lines"); }
    // Each line becomes a slide with one text box, so "Hello\nWorld\n" gives two slides and an
    // empty file gives none.
    void Read(const std::string& path, Presentation& into) override {
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            // The throw can come after earlier lines have already added slides, so the caller of
            // Read must be ready to drop a half-filled presentation.
            if (line == "BROKEN") throw automation::Error(5, "lines", "a broken line");
            into.AddSlide().Content().AddTextBox("Title", {line});
        }
    }
    void Write(const Presentation& presentation, const std::string& path) override {
        std::ofstream out(path);
        // The title is taken from the first shape, so each slide to be written needs one with a
        // text frame; neither is checked here.
        for (const auto& slide : presentation.Slides()) out << slide->Content().Shapes()[0]->Text()->Text() << "\n";
    }
};

// Gives each test a running program that knows the lines format. Tests act through Client() as an
// outside caller would, and through app_ to reach the model directly; both work on the same
// Application.
class Program : public testsupport::HeadlessTest {
protected:
    Program() : format_(std::make_shared<LinesFile>()) {
        // Registered before the program starts and kept in format_, because the destructor needs
        // the same object to unregister it.
        PresentationFileFormats::Register(format_);
        app_ = Application::Start();
    }
    ~Program() override {
        // The program quits while its format is still registered. A test may have quit already, as
        // the last one does, so a second Quit has to be harmless.
        app_->Quit();
        PresentationFileFormats::Unregister(*format_);
    }
    typelib::Application Client() const { return typelib::Application(app_); }
    std::string Deck(const std::string& name, const std::string& content) const {
        const std::string path = dir().File(name);
        testsupport::WriteFile(path, content);
        return path;
    }
    // Returns the number of the automation error the call raises, or 0 when it raises none. Other
    // exception types pass through and fail the test. lastDescription is set on an error only, so
    // after a 0 it still holds the text of an earlier one.
    int32_t ErrorOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const automation::Error& e) {
            lastDescription = e.description();
            return e.number();
        }
        return 0;
    }
    std::shared_ptr<LinesFile> format_;
    automation::Ref<Application> app_;
    std::string lastDescription;
};

TEST_F(Program, OpenReadsThroughTheFormatAndTheWindowBecomesActive) {
    const std::string path = Deck("intro.lines", "Hello\nWorld\n");
    auto presentations = Client().GetPresentations();
    auto opened = presentations.Open(path);
    EXPECT_EQ(presentations.Count(), 1);
    EXPECT_EQ(opened.FullName(), path);
    EXPECT_EQ(opened.Name(), "intro.lines");
    // Reading adds slides to the presentation, yet a freshly opened one must not count as changed.
    EXPECT_TRUE(opened.Saved());
    EXPECT_EQ(Client().ActivePresentation().FullName(), path);
    EXPECT_EQ(app_->ActivePresentation().Slides().size(), 2u);

    // Without a window it is open but not active; its Windows(1) does not exist.
    auto hidden = presentations.Open(Deck("other.lines", "x\n"), false, false, false);
    EXPECT_EQ(presentations.Count(), 2);
    EXPECT_EQ(Client().ActivePresentation().FullName(), path);
    EXPECT_EQ(ErrorOf([&] { hidden.Windows().Item(1); }), 9);
    // Items are counted from 1 in the order of opening, so 2 is the windowless one.
    EXPECT_EQ(presentations.Item(Variant(int32_t{2})).FullName(), hidden.FullName());
    // A string looks a presentation up by its file name without the folder, ignoring case.
    EXPECT_EQ(presentations.Item(Variant("INTRO.lines")).FullName(), path);
    EXPECT_EQ(ErrorOf([&] { presentations.Item(Variant("none.lines")); }), 9);
}

TEST_F(Program, OpenFailuresSayWhatIsWrongAndOpenNothing) {
    auto presentations = Client().GetPresentations();
    struct Case {
        std::string file;
        std::string said;
    };
    // Three different stages fail here: the file is absent, no format accepts the ending, and Read
    // itself throws.
    const std::vector<Case> cases = {
        {dir().File("missing.lines"), "there is no such file"},
        {Deck("notes.txt", "plain"), "no known presentation format"},
        {Deck("broken.lines", "BROKEN\n"), "a broken line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // LinesFile raises number 5 for the broken line, but the client sees CannotUseFile, with
        // the format's own words kept in the description next to the path.
        EXPECT_EQ(ErrorOf([&] { presentations.Open(c.file); }), error::CannotUseFile);
        EXPECT_NE(lastDescription.find(c.said), std::string::npos) << lastDescription;
        EXPECT_NE(lastDescription.find(c.file), std::string::npos) << lastDescription;
    }
    EXPECT_EQ(presentations.Count(), 0);
    EXPECT_EQ(ErrorOf([&] { Client().ActivePresentation(); }), error::ObjectDeleted);
}

TEST_F(Program, SaveWritesTheFileAndSaveAsMovesThePresentationToTheNewOne) {
    auto presentations = Client().GetPresentations();
    auto untitled = presentations.Add();
    EXPECT_EQ(untitled.FullName(), "Presentation1");
    EXPECT_EQ(ErrorOf([&] { untitled.Save(); }), error::CannotUseFile);  // no file yet
    // Add gave the untitled presentation the active window, so this reaches the same one. The text
    // box is needed because LinesFile writes the first shape of each slide.
    app_->ActivePresentation().AddSlide().Content().AddTextBox("Title", {"Fresh"});
    // Cleared by hand so that the later check shows SaveAs setting the mark again.
    app_->ActivePresentation().SetSaved(false);
    const std::string path = dir().File("fresh.lines");
    untitled.SaveAs(path);
    EXPECT_EQ(testsupport::ReadFile(path), "Fresh\n");
    EXPECT_EQ(untitled.FullName(), path);
    EXPECT_TRUE(untitled.Saved());

    EXPECT_EQ(ErrorOf([&] { untitled.SaveAs(dir().File("fresh.doc")); }), error::CannotUseFile);
    // The flags after the path are read-only, untitled and with a window, in that order.
    auto readOnly = presentations.Open(path, true);
    EXPECT_EQ(ErrorOf([&] { readOnly.Save(); }), error::CannotUseFile);
    // The number counts opened files too: one was added, one opened read-only, and this is the
    // third, although only one untitled name was given out before.
    auto copy = presentations.Open(path, false, true);
    EXPECT_EQ(copy.FullName(), "Presentation3");  // an untitled copy belongs to no file
}

TEST_F(Program, CloseDropsThePresentationAndActivatesTheWindowShownBefore) {
    auto presentations = Client().GetPresentations();
    auto first = presentations.Add();
    auto second = presentations.Add();
    EXPECT_EQ(Client().ActivePresentation().FullName(), "Presentation2");
    // Activating the first window puts the second one behind it, which is where closing the first
    // must lead back to.
    first.Windows().Item(1).Activate();
    EXPECT_EQ(Client().ActivePresentation().FullName(), "Presentation1");
    first.Close();
    EXPECT_EQ(presentations.Count(), 1);
    EXPECT_EQ(Client().ActivePresentation().FullName(), "Presentation2");
    // The client's reference outlives the presentation, and calls on it must raise an error.
    EXPECT_EQ(ErrorOf([&] { first.Save(); }), error::ObjectDeleted);
    second.Close();
    EXPECT_FALSE(app_->HasActiveWindow());
}

TEST_F(Program, TheSelectionIsTheActiveWindowsShapes) {
    Presentation& presentation = app_->GetPresentations().Add();
    Place& slide = presentation.AddSlide().Content();
    Shape& box = slide.AddTextBox("Box", {"text"});
    app_->ActiveWindow().Select(slide, {&box});
    EXPECT_EQ(Client().ActiveWindow().SelectedShapeCount(), 1);
    // Compared by address: the selection refers to the shape itself, not to a copy.
    EXPECT_EQ(app_->ActiveWindow().GetSelection().shapes[0], &box);
}

TEST_F(Program, AfterQuitTheProgramAnswersAsAVanishedServer) {
    auto client = Client();
    client.GetPresentations().Add();
    app_->Quit();
    // The cast is needed because the value is above the int32_t maximum, while number() is
    // compared as a signed, here negative, number.
    EXPECT_EQ(ErrorOf([&] { client.Visible(); }), static_cast<int32_t>(0x800706BAu));
    EXPECT_EQ(app_->GetPresentations().Count(), 0);
}

}  // namespace
