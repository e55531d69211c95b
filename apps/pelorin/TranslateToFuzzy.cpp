// The headless main job: Translate to Fuzzy through a deck into a copy.
#include "TranslateToFuzzy.h"

#include <any>
#include <filesystem>
#include <stdexcept>

#include "automation/Error.h"
#include "component/ComponentDirectory.h"
#include "corvane/CorvaneApplication.h"
#include "corvane/CorvaneServer.h"
#include "forms/CommandButton.h"
#include "forms/Desktop.h"
#include "forms/Form.h"
#include "forms/HostedControl.h"
#include "forms/Label.h"
#include "forms/Toolbar.h"
#include "host/PelorinPServer.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "powerpoint/AddIns.h"
#include "powerpoint/Application.h"
#include "powerpoint/Presentation.h"
#include "powerpoint/Presentations.h"
#include "rtfbox/RtfBox.h"

namespace pelorin_tool {
namespace {

// The editing window, while it is shown.
forms::Form* EditingWindow() { return forms::Desktop::Instance().ActiveForm(); }

void ClickMemoryButton(const char* key) {
    if (forms::Form* window = EditingWindow()) window->Get<forms::Toolbar>("ToolsCorvane").ClickButton(key);
}

std::string SourceTextOf(const forms::Form& window) {
    const auto* slot = dynamic_cast<const forms::HostedControl*>(window.Find("SourceText"));
    if (!slot) return {};
    auto* const* box = std::any_cast<rtfbox::RtfBox*>(&slot->Content());
    if (!box) return {};
    std::string text = (*box)->Editor().document().Text();
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    return text;
}

// What the window shows where Translate to Fuzzy stopped.
void NoteWhereItStopped(TranslateOutcome& outcome) {
    forms::Form* window = EditingWindow();
    if (!window) return;
    if (const auto* place = dynamic_cast<const forms::Label*>(window->Find("lblSlideInfo"))) outcome.stoppedPlace = place->Caption();
    if (const auto* value = dynamic_cast<const forms::CommandButton*>(window->Find("Navigate", 2))) outcome.stoppedValue = value->Caption();
    outcome.stoppedSource = SourceTextOf(*window);
}

automation::Ref<corvane::CorvaneApplication> StartMemory(const TranslateJob& job) {
    corvane::RegisterLocalClasses();
    auto corvane = corvane::CorvaneApplication::Start();
    if (std::filesystem::exists(job.memory)) {
        corvane->OpenMemory(job.memory);
    } else {
        corvane->CreateMemory(job.memory, job.sourceLanguage, job.targetLanguage);
    }
    return corvane;
}

// Ends the parties whatever happens on the way.
struct Parties {
    automation::Ref<corvane::CorvaneApplication> memory;
    automation::Ref<powerpoint::Application> program;
    ~Parties() {
        if (program) program->Quit();
        if (memory) memory->Quit();
    }
};

}  // namespace

TranslateOutcome TranslateToFuzzy(const TranslateJob& job) {
    auto* headless = dynamic_cast<platform::HeadlessPlatform*>(&platform::Current());
    if (!headless) throw std::runtime_error("the headless platform is not installed");
    if (host::PelorinPServer().RegisterServer() != 0) throw std::runtime_error("the component could not be registered for this user");
    Parties parties;
    parties.memory = StartMemory(job);
    parties.program = powerpoint::Application::Start();
    const std::string addIn = (std::filesystem::path(component::ComponentDirectory()) / "Templates" / "Pelorin.ppa").string();
    parties.program->GetAddIns().Add(addIn).SetLoaded(true);
    powerpoint::Presentation& presentation = parties.program->GetPresentations().Open(job.deck);

    // The translator's clicks: Translate to Fuzzy, then the window's close box on the segment
    // where it stopped, answering No to storing its match, so that segment stays as it was.
    // Other boxes (the end of the sequence) take their default answer.
    TranslateOutcome outcome;
    headless->SetUnansweredPolicy(platform::HeadlessPlatform::UnansweredPolicy::DefaultButton);
    headless->QueueModalStep([&] {
        outcome.opened = true;
        ClickMemoryButton("Fuzzy");
    });
    headless->QueueModalStep([&] {
        NoteWhereItStopped(outcome);
        headless->QueueAnswer(platform::MsgBoxResult::No);
        if (forms::Form* window = EditingWindow()) window->RequestClose(forms::UnloadMode::ControlMenu);
    });
    std::vector<automation::Variant> none;
    parties.program->Run("Pelorin!modMain.PPWinOpenGet", none);
    outcome.reachedEnd = outcome.opened && headless->PendingModalSteps() == 1;
    presentation.SaveAs(job.copy);
    return outcome;
}

}  // namespace pelorin_tool
