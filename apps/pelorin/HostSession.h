// What the whole-presentation commands of the pelorin tool share: the presentation program and
// the component in this process (the program loads the add-in from the component's directory),
// optionally the translation-memory application with a memory open, the entry object, and the
// messages the add-in shows, printed instead of asked.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "automation/Error.h"
#include "automation/Object.h"

namespace pelorin_tool {

class HostSession {
public:
    // `memoryFile` empty: no memory application is started.
    explicit HostSession(const std::string& memoryFile);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // The entry object "PelorinP.Application"; nullptr (after printing why) when its start-up
    // failed.
    automation::Object* Application() const { return application_.get(); }
    // Calls a member of the entry object by name.
    automation::Variant Call(const std::string& member, std::vector<automation::Variant> args = {});
    // The running presentation program.
    automation::Ref<automation::Object> PowerPoint() const;
    // Prints the messages shown since the last call: information to standard output, errors and
    // warnings to standard error.
    void PrintMessages();

private:
    automation::Ref<automation::Object> corvane_;
    automation::Ref<automation::Object> application_;
    std::size_t printed_ = 0;
};

// Runs `work` in a session and turns what it raises into a message and the exit code: 0 done,
// 1 failed. `command` names the command in messages ("pelorin extract").
int RunInSession(const std::string& command, const std::string& memoryFile,
                 const std::function<void(HostSession&)>& work);

}  // namespace pelorin_tool
