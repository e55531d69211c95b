// The headless main job: Translate to Fuzzy through a deck into a copy.
#include "TranslateToFuzzy.h"

#include <algorithm>
#include <any>
#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "AddInRules.h"
#include "MachineTranslationFill.h"
#include "automation/Error.h"
#include "corvane/CorvaneApplication.h"
#include "corvane/CorvaneErrors.h"
#include "corvane/CorvaneObjects.h"
#include "corvane/CorvaneServer.h"
#include "corvane/MemoryStores.h"
#include "forms/CommandButton.h"
#include "forms/Desktop.h"
#include "forms/Form.h"
#include "forms/HostedControl.h"
#include "forms/Label.h"
#include "forms/Toolbar.h"
#include "host/AddInMacros.h"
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
    outcome.stopped = true;
    if (const auto* place = dynamic_cast<const forms::Label*>(window->Find("lblSlideInfo"))) outcome.stoppedPlace = place->Caption();
    if (const auto* value = dynamic_cast<const forms::CommandButton*>(window->Find("Navigate", 2))) outcome.stoppedValue = value->Caption();
    outcome.stoppedSource = SourceTextOf(*window);
}

bool WindowShown() {
    const forms::Form* window = EditingWindow();
    return window && window->Visible();
}

// The segment in the window has a best match of 100.
bool BestMatchIsExact(const corvane::CorvaneApplication& corvane) {
    const auto memory = corvane.TranslationMemory();
    return memory && memory->MatchCount() > 0 && memory->SearchResult()->Score() == 100;
}

automation::Ref<corvane::CorvaneApplication> StartMemory(const TranslateJob& job) {
    corvane::RegisterLocalClasses();
    auto corvane = corvane::CorvaneApplication::Start();
    const bool missingFile = !corvane::IsServerMemoryName(job.memory) && !std::filesystem::exists(job.memory);
    if (missingFile && !job.createMemory) {
        throw automation::Error(corvane::error::CannotOpenMemory, corvane::kErrorSource,
                                "there is no memory " + job.memory + " (give --create, or --source and --target, to make one)");
    }
    if (missingFile) corvane->CreateMemory(job.memory, job.sourceLanguage, job.targetLanguage);
    else corvane->OpenMemory(job.memory);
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

// The texts of the warnings and errors among the messages shown, from the `from`th up to the
// `to`th.
std::vector<std::string> ProblemsShown(const platform::HeadlessPlatform& headless, std::size_t from, std::size_t to) {
    std::vector<std::string> problems;
    const auto& log = headless.MessageBoxLog();
    for (std::size_t i = from; i < std::min(to, log.size()); ++i) {
        const platform::MessageBoxRequest& box = log[i].request;
        if (box.icon == platform::MsgBoxIcon::Critical || box.icon == platform::MsgBoxIcon::Exclamation) {
            std::string text = box.text;
            for (char& c : text) {
                if (c == '\r') c = ' ';
            }
            problems.push_back(text);
        }
    }
    return problems;
}

}  // namespace

TranslateOutcome TranslateToFuzzy(const TranslateJob& job) {
    auto* headless = dynamic_cast<platform::HeadlessPlatform*>(&platform::Current());
    if (!headless) throw std::runtime_error("the headless platform is not installed");
    // The component is this program's own; the per-user class store is neither read nor written.
    host::RegisterLocalClasses();
    Parties parties;
    parties.program = powerpoint::Application::Start();
    // The deck first: a deck that cannot be read leaves no memory made and nothing written.
    powerpoint::Presentation& presentation = parties.program->GetPresentations().Open(job.deck);
    parties.memory = StartMemory(job);
    TranslateOutcome outcome;
    outcome.memoryNotice = parties.memory->MemoryNotice();
    outcome.memoryReadOnly = parties.memory->TranslationMemory()->ReadOnly();
    parties.program->GetAddIns().Add(host::AddInFilePath()).SetLoaded(true);

    // The translator's clicks: on an exact match, Translate to Fuzzy (or, with a memory that
    // takes no writes, Open/Get for as long as the match is exact); then the window's close box
    // on the segment where it stopped, answering No to storing its match, so that segment stays
    // as it was. Other boxes (the end of the sequence) take their default answer.
    const std::size_t messagesBefore = headless->MessageBoxLog().size();
    std::size_t messagesOfTheWork = SIZE_MAX;  // the close prompt that follows is the tool's own
    headless->SetUnansweredPolicy(platform::HeadlessPlatform::UnansweredPolicy::DefaultButton);
    headless->QueueModalStep([&] {
        outcome.opened = true;
        if (BestMatchIsExact(*parties.memory)) {
            if (!outcome.memoryReadOnly) ClickMemoryButton("Fuzzy");
            while (outcome.memoryReadOnly && WindowShown() && BestMatchIsExact(*parties.memory)) ClickMemoryButton("OpenGet");
        }
        if (!WindowShown()) return;
        messagesOfTheWork = headless->MessageBoxLog().size();
        NoteWhereItStopped(outcome);
        // Both ways stop only where the match is not exact, unless a step failed: a store that
        // failed without a message (any failure but a refused write) ends Translate to Fuzzy where
        // it began.
        if (BestMatchIsExact(*parties.memory)) {
            outcome.problems.push_back("the work stopped at " + outcome.stoppedPlace + " (\"" + outcome.stoppedSource +
                                       "\"), whose best match is exact: the memory did not take its translation");
        }
        headless->QueueAnswer(platform::MsgBoxResult::No);
        if (forms::Form* window = EditingWindow()) window->RequestClose(forms::UnloadMode::ControlMenu);
    });
    std::vector<automation::Variant> none;
    parties.program->Run("Pelorin!modMain.PPWinOpenGet", none);
    std::vector<std::string> shown = ProblemsShown(*headless, messagesBefore, messagesOfTheWork);
    outcome.problems.insert(outcome.problems.begin(), shown.begin(), shown.end());
    outcome.reachedEnd = outcome.opened && !outcome.stopped && outcome.problems.empty();
    if (outcome.problems.empty() && job.machineTranslation) {
        const MtFillOutcome filled = FillWithMachineTranslation(presentation, *parties.memory, AddInRules());
        outcome.mtProvider = filled.provider;
        outcome.mtFilled = filled.filled;
        outcome.mtWithoutCodes = filled.withoutCodes;
        outcome.mtMessages = filled.messages;
    }
    if (outcome.problems.empty()) presentation.SaveAs(job.copy);
    return outcome;
}

}  // namespace pelorin_tool
