// The fixture of the host tests: a headless platform, the component registered in the test's
// class store with its add-in file (the scripted add-in library) below its directory, the
// presentation program creatable as "PowerPoint.Application" (and able to refuse to start),
// and a small presentation format of one slide title per line (".deck").
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AddInScript.h"
#include "automation/Error.h"
#include "automation/Object.h"
#include "powerpoint/Application.h"
#include "powerpoint/CommandBars.h"
#include "powerpoint/PresentationFile.h"
#include "support/TestEnvironment.h"

namespace hosttest {

class HostTest : public testsupport::HeadlessTest {
protected:
    HostTest();
    ~HostTest() override;

    // Creates the automation entry object by name, as a client does.
    automation::Ref<automation::Object> CreateApplication();
    // Starts the program before the system is created.
    powerpoint::Application& StartPowerPoint();
    // The running program; a test failure when none runs.
    powerpoint::Application& PowerPoint();
    bool PowerPointRunning() const;
    // Makes starting the program fail (an error 429 of its class factory).
    void RefuseToStartPowerPoint() { refuseStart_ = true; }

    // A deck file of one slide per title.
    std::string Deck(const std::string& name, const std::vector<std::string>& titles);
    // The slide titles of a presentation in the program, and of a deck file on disk.
    static std::vector<std::string> Titles(powerpoint::Presentation& presentation);
    std::vector<std::string> TitlesOnDisk(const std::string& path) const;
    // The program's open presentation of that full name (case as given); nullptr when not open.
    powerpoint::Presentation* OpenPresentation(const std::string& fullName);

    // The system's menu on the menu bar; nullptr when there is none.
    powerpoint::CommandBarControl* Menu();
    powerpoint::CommandBarControl* OpenGetButton();
    powerpoint::CommandBar* DntToolbar();

    static automation::Variant Call(automation::Object& object, const std::string& name,
                                    std::vector<automation::Variant> args = {});
    // The error a call raises, nullopt when it raises none.
    static std::optional<automation::Error> ErrorOf(const std::function<void()>& call);

    AddInScript& script() { return Script(); }

private:
    std::shared_ptr<powerpoint::PresentationFile> format_;
    uint32_t factoryCookie_ = 0;
    bool refuseStart_ = false;
};

}  // namespace hosttest
