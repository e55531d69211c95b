// The host tests' fixture.
#include "HostFixture.h"

#include <filesystem>
#include <fstream>

#include "automation/Activation.h"
#include "automation/ClassRegistry.h"
#include "automation/RunningObjectTable.h"
#include "component/ComponentDirectory.h"
#include "component/ComponentState.h"
#include "host/PelorinPServer.h"
#include "powerpoint/Place.h"
#include "powerpoint/PowerPointTypeLib.h"
#include "powerpoint/Presentation.h"
#include "powerpoint/Presentations.h"

namespace hosttest {
namespace {

// One slide per line; the slide's first shape holds the title.
class DeckFile : public powerpoint::PresentationFile {
public:
    std::string FormatName() const override { return "deck"; }
    // The comparison is case-sensitive: a path ending in ".DECK" is not taken by this format.
    bool CanRead(const std::string& path) const override { return path.ends_with(".deck"); }
    bool CanWrite(const std::string& path) const override { return path.ends_with(".deck"); }
    // Adds to the presentation it is given. An empty line still makes a slide with an empty title,
    // an empty file makes none, and the newline after the last title adds no extra slide.
    void Read(const std::string& path, powerpoint::Presentation& into) override {
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) into.AddSlide().Content().AddTextBox("Title", {line});
    }
    // Writes only the first shape's text, so other shapes are lost on saving, and a slide without
    // a text shape in first place cannot be written.
    void Write(const powerpoint::Presentation& presentation, const std::string& path) override {
        std::ofstream out(path);
        for (const auto& slide : presentation.Slides()) out << slide->Content().Shapes()[0]->Text()->Text() << "\n";
    }
};

// Registration, creation and the running-object lookup must use the same name; otherwise a started
// program would not be found again.
constexpr const char* kPowerPointClass = "PowerPoint.Application";

}  // namespace

// Puts the component's state and directory in place before registering the server, and resets the
// script last. Derived constructors run after this one, so macros they install stay.
HostTest::HostTest() : format_(std::make_shared<DeckFile>()) {
    component::ResetComponentState();
    component::SetComponentDirectory(dir().path());
    std::filesystem::create_directories(dir().File("Templates"));
    testsupport::WriteFile(dir().File("Templates/Pelorin.ppa"),
                           "[AddIn]\nName=Pelorin\nProject=Pelorin\nLibrary=" HOST_TEST_ADDIN_LIBRARY "\n");
    powerpoint::PresentationFileFormats::Register(format_);
    // The factory gives out the running program if there is one, which keeps it to a single
    // instance, and only then considers the refusal. It reads the flag through this at the time of
    // the call, so a test can switch refusal on after construction.
    factoryCookie_ = automation::LocalClasses::Register(
        kPowerPointClass, powerpoint::Application::TypeDescription().clsid, [this]() -> automation::Ref<automation::Object> {
            if (auto running = automation::RunningObjectTable::Instance().Find(kPowerPointClass)) return running;
            if (refuseStart_) throw automation::Error(automation::error::CannotCreateObject);
            return automation::Ref<automation::Object>(powerpoint::Application::Start());
        });
    EXPECT_EQ(DllRegisterServer(), 0);
    Script().Reset();
}

// A program left running would be handed to the next test by its factory, so it is ended first.
// The factory holds this and has to be revoked before the object is gone.
HostTest::~HostTest() {
    if (PowerPointRunning()) PowerPoint().Quit();
    automation::LocalClasses::Revoke(factoryCookie_);
    powerpoint::PresentationFileFormats::Unregister(*format_);
    Script().Reset();
    component::ResetComponentState();
    component::SetComponentDirectory({});
}

automation::Ref<automation::Object> HostTest::CreateApplication() { return automation::CreateObject("PelorinP.Application"); }

// Drops the reference that creation returns and fetches the program from the running-object table,
// so it relies on the program staying registered without a client holding it.
powerpoint::Application& HostTest::StartPowerPoint() {
    automation::CreateObject(kPowerPointClass);
    return PowerPoint();
}

bool HostTest::PowerPointRunning() const {
    return static_cast<bool>(automation::RunningObjectTable::Instance().Find(kPowerPointClass));
}

powerpoint::Application& HostTest::PowerPoint() {
    auto running = automation::RunningObjectTable::Instance().Find(kPowerPointClass);
    // A logic_error is not an automation::Error, so ErrorOf() lets it through and the test fails
    // instead of taking it for an expected error.
    if (!running) throw std::logic_error("the presentation program is not running");
    return dynamic_cast<powerpoint::Application&>(*running);
}

// Ends each title with a newline: {"A", "B"} becomes "A\nB\n", which reads back as two slides.
// Without titles the file is empty and the deck has no slides.
std::string HostTest::Deck(const std::string& name, const std::vector<std::string>& titles) {
    const std::string path = dir().File(name);
    std::string content;
    for (const std::string& title : titles) content += title + "\n";
    testsupport::WriteFile(path, content);
    return path;
}

// Reads the first shape of each slide, the place where the deck format puts the title, so it suits
// presentations in which that shape holds text.
std::vector<std::string> HostTest::Titles(powerpoint::Presentation& presentation) {
    std::vector<std::string> titles;
    for (const auto& slide : presentation.Slides()) titles.push_back(slide->Content().Shapes()[0]->Text()->Text());
    return titles;
}

// Reads the file itself rather than the open presentation, so it shows what was really saved. A
// missing file gives an empty list, just as an empty deck does.
std::vector<std::string> HostTest::TitlesOnDisk(const std::string& path) const {
    std::ifstream in(path);
    std::vector<std::string> titles;
    for (std::string line; std::getline(in, line);) titles.push_back(line);
    return titles;
}

powerpoint::Presentation* HostTest::OpenPresentation(const std::string& fullName) {
    powerpoint::Presentations& presentations = PowerPoint().GetPresentations();
    // The collection counts from 1. The comparison is exact, which lets a test tell Intro.deck
    // from INTRO.deck although the batch treats them as the same.
    for (int i = 1; i <= presentations.Count(); ++i) {
        if (presentations.Item(i).FullName() == fullName) return &presentations.Item(i);
    }
    return nullptr;
}

// Searches the first command bar, the menu bar, by tag, so the result does not depend on the
// loaded language.
powerpoint::CommandBarControl* HostTest::Menu() {
    return PowerPoint().GetCommandBars().Item(automation::Variant(1)).Controls().FindByTag("VESKAR");
}

// Looks on the Standard bar only: nullptr can also mean that the bar is missing and the button
// sits on another one.
powerpoint::CommandBarControl* HostTest::OpenGetButton() {
    powerpoint::CommandBar* standard = PowerPoint().GetCommandBars().Find("Standard");
    return standard ? standard->Controls().FindByTag("PELORIN_FLAGMAN") : nullptr;
}

powerpoint::CommandBar* HostTest::DntToolbar() { return PowerPoint().GetCommandBars().Find("VESKAR"); }

automation::Variant HostTest::Call(automation::Object& object, const std::string& name,
                                   std::vector<automation::Variant> args) {
    return automation::CallMethod(object, name, std::move(args));
}

// Catches automation errors alone; an exception of another type leaves the function and fails the
// test.
std::optional<automation::Error> HostTest::ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const automation::Error& e) {
        return e;
    }
    return std::nullopt;
}

}  // namespace hosttest
