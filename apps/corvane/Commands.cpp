// The helpers the corvane tool's commands share.
#include "Commands.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "automation/Utf8.h"
#include "corvane/TermImport.h"
#include "corvane/Tmx.h"
#include "corvane/XmlParser.h"

namespace corvanetool {

// Turns the failures of a command body into one line on standard error and an exit status, opens
// memories, and writes output files. A command can wrap its body in Guard, so that what OpenMemory
// or WriteFileAtomically throws inside it ends in Fail, whose return value becomes the status.
// Usage errors pass through Guard to its caller.
int Fail(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
    return cli::kFailed;
}

int Guard(const std::function<int()>& body) {
    try {
        return body();
    } catch (const cli::UsageError&) {
        // Handlers are tried in order, so this one stays ahead of the general one to keep a wrong
        // command line apart from status 1.
        throw;
    } catch (const corvane::XmlError& e) {
        return Fail(std::string(e.what()) + "; nothing was imported");
    } catch (const corvane::CsvError& e) {
        return Fail(std::string(e.what()) + "; nothing was imported");
    } catch (const corvane::TermLanguageError& e) {
        return Fail(std::string(e.what()) + "; nothing was imported");
    } catch (const corvane::TmxLanguageError& e) {
        return Fail(std::string(e.what()) + "; nothing was imported");
    } catch (const std::exception& e) {  // read-only memories and store failures included
        return Fail(e.what());
    }
}

std::unique_ptr<corvane::Memory> OpenMemory(const std::string& path) {
    auto memory = corvane::Memory::Open(path);
    // The notice goes to standard error, which keeps it out of results that are piped on.
    if (const std::string notice = memory->OpenNotice(); !notice.empty()) std::fprintf(stderr, "%s: %s\n", kProgram, notice.c_str());
    return memory;
}

std::string Extension(const std::string& path) {
    const auto dot = path.find_last_of('.');
    const auto slash = path.find_last_of('/');
    // A dot before the last slash belongs to a folder: "v1.2/list" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return automation::ToLowerAscii(path.substr(dot + 1));
}

namespace {

// "cannot write OUT.tmx: No space left on device"
std::runtime_error CannotWrite(const std::string& path, int error) {
    return std::runtime_error("cannot write " + path + (error ? ": " + std::string(std::strerror(error)) : std::string()));
}

}  // namespace

void WriteFileAtomically(const std::string& path, const std::function<void(std::ostream&)>& write) {
    const std::string temporary = path + ".part";
    try {
        {
            // A stale errno would otherwise name the wrong reason below.
            errno = 0;
            std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
            if (!file) throw CannotWrite(path, errno);
            write(file);
            // Buffered bytes may reach the disk only here, so a full disk shows now, before the
            // rename.
            file.flush();
            if (!file) throw CannotWrite(path, errno);
            file.close();
            if (!file) throw CannotWrite(path, errno);
        }
        if (std::rename(temporary.c_str(), path.c_str()) != 0) throw CannotWrite(path, errno);
    } catch (...) {
        ::unlink(temporary.c_str());
        // Exceptions from the callback arrive here too; a file already at `path` stays untouched.
        throw;
    }
}

std::string ReadableDate(const std::string& date) {
    // YYYYMMDDThhmmssZ
    if (date.size() != 16 || date[8] != 'T' || date[15] != 'Z') return date;
    return date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2) + " " + date.substr(9, 2) + ":" +
           date.substr(11, 2) + ":" + date.substr(13, 2) + " UTC";
}

}  // namespace corvanetool
