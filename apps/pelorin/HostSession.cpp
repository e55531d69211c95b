// The whole-presentation commands' session.
#include "HostSession.h"

#include <cstdio>

#include "automation/Activation.h"
#include "automation/RunningObjectTable.h"
#include "corvane/CorvaneApplication.h"
#include "corvane/CorvaneServer.h"
#include "host/Application.h"
#include "host/PelorinPServer.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "powerpoint/Application.h"
#include "powerpoint/PowerPointServer.h"

namespace pelorin_tool {
namespace {

// Small numbers in decimal, object-defined ones (0x8004xxxx and the like) in hexadecimal.
std::string ErrorNumberText(int32_t number) {
    // Numbers from 0 to 65535 print as they are, so 53 gives "53". The object-defined ones have
    // the top bit set and are negative as int32_t: -2147221503 fails the first test and prints as
    // 0x80040001.
    if (number >= 0 && number < 65536) return std::to_string(number);
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(number));
    return hex;
}

// Works on its own copy of the text, so the logged box keeps its carriage returns. A bare return
// would send a terminal back to the start of the line and overwrite what was printed there.
std::string Lines(std::string text) {
    for (char& c : text) {
        if (c == '\r') c = '\n';
    }
    return text;
}

}  // namespace

HostSession::HostSession(const std::string& memoryFile) {
    // Nobody is there to answer: every box is answered as Enter would, and printed.
    auto headless = std::make_unique<platform::HeadlessPlatform>();
    headless->SetUnansweredPolicy(platform::HeadlessPlatform::UnansweredPolicy::DefaultButton);
    // Installed before anything is registered or started, so that start-up messages already reach
    // the headless log. PrintMessages relies on this too: it casts the current platform to
    // HeadlessPlatform.
    platform::Install(std::move(headless));
    powerpoint::RegisterLocalClasses();
    corvane::RegisterLocalClasses();
    // The component is this program's own, whatever the per-user class store says.
    host::RegisterLocalClasses();
    if (!memoryFile.empty()) {
        auto corvane = corvane::CorvaneApplication::Start();
        corvane_ = corvane;
        corvane->OpenMemory(memoryFile);
        if (!corvane->MemoryNotice().empty()) std::fprintf(stderr, "%s\n", corvane->MemoryNotice().c_str());
    }
    application_ = automation::CreateObject("PelorinP.Application");
    // Without the presentation program the entry object is of no use. Its messages are printed
    // first, then the reference is dropped, which is what makes Application() answer nullptr and
    // RunInSession return 1.
    if (!dynamic_cast<host::Application&>(*application_).HasPowerPoint()) {
        PrintMessages();
        application_.Reset();
    }
}

HostSession::~HostSession() {
    // Undo the start-up, then end the programs this session started. Failures here change
    // nothing for the user any more.
    try {
        if (application_) Call("Quit");
    } catch (const automation::Error&) {
    }
    // The reference goes before the programs are ended, so the entry object is not held by this
    // session while they quit.
    application_.Reset();
    // The session keeps no reference to the presentation program and looks it up in the table;
    // when none is running there is nothing to quit.
    if (auto running = automation::RunningObjectTable::Instance().Find("PowerPoint.Application")) {
        dynamic_cast<powerpoint::Application&>(*running).Quit();
    }
    if (corvane_) dynamic_cast<corvane::CorvaneApplication&>(*corvane_).Quit();
}

automation::Variant HostSession::Call(const std::string& member, std::vector<automation::Variant> args) {
    return automation::CallMethod(automation::Require(application_), member, std::move(args));
}

automation::Ref<automation::Object> HostSession::PowerPoint() const { return automation::GetObject("PowerPoint.Application"); }

void HostSession::PrintMessages() {
    auto& headless = dynamic_cast<platform::HeadlessPlatform&>(platform::Current());
    const auto& log = headless.MessageBoxLog();
    // printed_ survives between calls as the index of the first box not yet printed. With 5 boxes
    // logged and printed_ at 3, boxes 3 and 4 are printed and printed_ ends at 5, so a second call
    // prints nothing.
    for (; printed_ < log.size(); ++printed_) {
        const platform::MessageBoxRequest& box = log[printed_].request;
        const bool problem = box.icon == platform::MsgBoxIcon::Critical || box.icon == platform::MsgBoxIcon::Exclamation;
        std::fprintf(problem ? stderr : stdout, "%s\n", Lines(box.text).c_str());
    }
}

int RunInSession(const std::string& command, const std::string& memoryFile,
                 const std::function<void(HostSession&)>& work) {
    try {
        HostSession session(memoryFile);
        if (!session.Application()) {
            std::fprintf(stderr, "%s: the presentation program could not be started with the add-in\n", command.c_str());
            return 1;
        }
        // The inner handler runs while the session still exists, so the add-in's own messages come
        // out before the error line. The outer one takes errors from the constructor, when there
        // is no session to ask.
        try {
            work(session);
            session.PrintMessages();
        } catch (const automation::Error& e) {
            session.PrintMessages();
            std::fprintf(stderr, "%s: %s (error %s, %s)\n", command.c_str(), e.description().c_str(),
                         ErrorNumberText(e.number()).c_str(), e.source().c_str());
            return 1;
        }
    } catch (const automation::Error& e) {
        std::fprintf(stderr, "%s: %s\n", command.c_str(), e.description().c_str());
        return 1;
    }
    // The session has been destroyed by now and the programs have been told to quit. Output that
    // cannot be flushed, as on a full disk, turns success into 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace pelorin_tool
