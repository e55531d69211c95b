// Apertium through its installed modes: one null-flush pipeline per direction.
#include "corvane/ApertiumProvider.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>

#include "corvane/ApertiumStream.h"

// Translates a segment by passing it through a running Apertium pipeline kept for its language
// direction. Translate picks the mode, starts the pipeline if none is up, sends the segment in the
// form ApertiumStream writes and turns the reply back into a segment. Request and reply each end
// in a NUL byte, which is how one long-lived pipeline serves segment after segment. Any failure
// along the way stops the pipeline and clears its entry, so a pipeline is reused only after a
// complete, readable answer.
extern char** environ;

namespace corvane {
namespace {

// The engine's own tool writes the mode's pipeline with "-z" on every program; "-n" asks the
// generator not to mark unknown words with "*". The mode file is an argument, never part of
// the script.
constexpr const char* kPipelineScript =
    "p=$(apertium-wblank-mode -z \"$1\") || exit 1; set -- -n ''; eval \"$p\"";

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll takes a negative timeout as "wait without limit"; with 0 it looks once
// and returns.
int MillisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

// Writing to a pipeline that has ended must be an error, not the end of the program: SIGPIPE
// is held back on this thread while it writes, and one it raised is taken away afterwards.
class SigpipeHeld {
public:
    SigpipeHeld() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    }
    ~SigpipeHeld() {
        const timespec none{0, 0};
        // A zero timeout takes what is already pending and never waits. This has to come before
        // the old mask is restored, or the pending signal would be delivered at that moment.
        while (sigtimedwait(&pipe_, nullptr, &none) > 0) {
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }

private:
    sigset_t pipe_{};
    sigset_t old_{};
};

}  // namespace

ApertiumProvider::ApertiumProvider(ApertiumOptions options) : options_(std::move(options)) {}

ApertiumProvider::~ApertiumProvider() {
    // The destructor waits for each shell to end, so no child process is left behind unreaped.
    for (auto& [mode, pipeline] : pipelines_) Stop(pipeline);
}

std::vector<std::string> ApertiumProvider::InstalledModes(const std::string& modesDirectory) {
    std::vector<std::string> modes;
    std::error_code ec;
    // With the error code, a directory that cannot be opened gives an empty list instead of an
    // exception, and Translate then reports that there is no engine.
    for (const auto& entry : std::filesystem::directory_iterator(modesDirectory, ec)) {
        if (entry.path().extension() == ".mode") modes.push_back(entry.path().stem().string());
    }
    std::sort(modes.begin(), modes.end());
    return modes;
}

std::optional<std::string> ApertiumProvider::ModeFor(const std::vector<std::string>& modes,
                                                     const std::string& sourceLanguage,
                                                     const std::string& targetLanguage) {
    const auto source = ParseLanguageName(sourceLanguage);
    const auto target = ParseLanguageName(targetLanguage);
    if (!source || !target) return std::nullopt;
    // The order of the loops is the order of preference: three-letter source codes before
    // two-letter ones, and for each target code the regional variant before the plain one. For es
    // to en-US the first tries are "spa-eng_US", then "spa-eng". The source's region plays no
    // part.
    const std::string sources[] = {ThreeLetterCode(source->language), source->language};
    const std::string targets[] = {ThreeLetterCode(target->language), target->language};
    auto installed = [&](const std::string& mode) { return std::find(modes.begin(), modes.end(), mode) != modes.end(); };
    for (const std::string& from : sources) {
        for (const std::string& to : targets) {
            if (!target->region.empty() && installed(from + "-" + to + "_" + target->region))
                return from + "-" + to + "_" + target->region;
            if (installed(from + "-" + to)) return from + "-" + to;
        }
    }
    return std::nullopt;
}

MtSuggestion ApertiumProvider::Translate(const MtRequest& request) {
    MtSuggestion suggestion;
    suggestion.provider = Name();
    // Read once per provider: a pair installed later is not seen by this object.
    if (!modes_) modes_ = InstalledModes(options_.modesDirectory);
    const auto mode = ModeFor(*modes_, request.sourceLanguage, request.targetLanguage);
    if (!mode) {
        suggestion.status = MtStatus::NoEngine;
        suggestion.message = NoEngineMessage(Name(), request);
        return suggestion;
    }
    // A mode used for the first time gets a fresh entry whose group is -1, the same state Stop
    // leaves behind, so one test covers both the first start and a restart.
    Pipeline& pipeline = pipelines_[*mode];
    std::string answer;
    std::optional<std::string> failure;
    if (pipeline.group < 0) failure = Start(*mode, pipeline);
    if (!failure) failure = Exchange(pipeline, ToApertiumStream(request.source), answer);
    if (failure) {
        // Needed after a timeout above all: a late answer left in the pipe would be read as the
        // answer to the next segment.
        Stop(pipeline);  // the next segment starts it afresh
        suggestion.message = "apertium (" + *mode + ") " + *failure;
        return suggestion;
    }
    auto output = FromApertiumStream(answer, request.source);
    if (!output) {
        Stop(pipeline);
        suggestion.message = "apertium (" + *mode + ") gave an answer that could not be read";
        return suggestion;
    }
    OfferTranslation(suggestion, std::move(*output), request.source);
    return suggestion;
}

std::optional<std::string> ApertiumProvider::Start(const std::string& mode, Pipeline& pipeline) {
    int toEngine[2];
    int fromEngine[2];
    // Close-on-exec keeps these ends out of every other program started here. A stray copy of a
    // write end would keep its reader from ever seeing the end of the stream. The copies dup2
    // makes as 0 and 1 do not carry the flag, so the shell keeps those.
    if (::pipe2(toEngine, O_CLOEXEC) != 0) return "could not be started: no pipe";
    if (::pipe2(fromEngine, O_CLOEXEC) != 0) {
        ::close(toEngine[0]);
        ::close(toEngine[1]);
        return "could not be started: no pipe";
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toEngine[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromEngine[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the shell the leader of a new group with its own pid as the number, which lets
    // Stop signal the whole pipeline at once.
    posix_spawnattr_setpgroup(&attributes, 0);
    const std::string modeFile = (std::filesystem::path(options_.modesDirectory) / (mode + ".mode")).string();
    // The second "bash" becomes $0 of the script and the mode file $1.
    const char* argv[] = {"bash", "-c", kPipelineScript, "bash", modeFile.c_str(), nullptr};
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, "bash", &actions, &attributes, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(toEngine[0]);
    ::close(fromEngine[1]);
    // posix_spawnp returns the error number itself. Success means only that the shell was
    // launched: a script that fails afterwards shows up in Exchange as a pipeline that stopped.
    if (spawned != 0) {
        ::close(toEngine[1]);
        ::close(fromEngine[0]);
        return "could not be started: there is no bash";
    }
    pipeline = Pipeline{pid, toEngine[1], fromEngine[0]};
    return std::nullopt;
}

std::optional<std::string> ApertiumProvider::Exchange(Pipeline& pipeline, const std::string& request,
                                                      std::string& answer) {
    // Fixed once, so that interrupted or partial rounds all draw on the same allowance.
    const auto deadline = Clock::now() + std::chrono::milliseconds(options_.timeoutMilliseconds);
    const std::string message = request + '\0';
    std::size_t written = 0;
    SigpipeHeld held;
    // Write and read together: a long segment could fill both pipes.
    while (answer.empty() || answer.back() != '\0') {
        // poll skips a negative descriptor. Once the request is out, the input is dropped this
        // way; otherwise its free space would wake poll at once on every round.
        pollfd fds[2] = {{pipeline.output, POLLIN, 0}, {written < message.size() ? pipeline.input : -1, POLLOUT, 0}};
        const int ready = ::poll(fds, 2, MillisecondsLeft(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return "did not answer within " + std::to_string(options_.timeoutMilliseconds) + " ms";
        // Error and hang-up also lead to the write, whose failure then tells that the pipeline has
        // ended.
        if (fds[1].revents & (POLLOUT | POLLERR | POLLHUP)) {
            const ssize_t n = ::write(pipeline.input, message.data() + written, message.size() - written);
            if (n < 0 && errno != EINTR && errno != EAGAIN) return "stopped (is the language pair installed whole?)";
            if (n > 0) written += static_cast<std::size_t>(n);
        }
        if (fds[0].revents & (POLLIN | POLLERR | POLLHUP)) {
            char buffer[4096];
            const ssize_t n = ::read(pipeline.output, buffer, sizeof buffer);
            // End of file before the closing NUL means the programs have gone, even if part of an
            // answer has arrived.
            if (n == 0) return "stopped (is the language pair installed whole?)";
            if (n < 0 && errno != EINTR && errno != EAGAIN) return "could not be read";
            if (n > 0) answer.append(buffer, static_cast<std::size_t>(n));
        }
    }
    // Drops the NUL, which belongs to the framing and not to the stream text.
    answer.pop_back();
    return std::nullopt;
}

// Works on a pipeline that is partly set up or already stopped, since each part is tested first.
// The test on the group also keeps -1 from being negated into process 1. The signal goes to the
// whole group, while the wait is for the shell alone, the only direct child.
void ApertiumProvider::Stop(Pipeline& pipeline) {
    if (pipeline.input >= 0) ::close(pipeline.input);
    if (pipeline.output >= 0) ::close(pipeline.output);
    if (pipeline.group > 0) {
        ::kill(-pipeline.group, SIGTERM);
        ::waitpid(pipeline.group, nullptr, 0);
    }
    pipeline = Pipeline{};
}

}  // namespace corvane
