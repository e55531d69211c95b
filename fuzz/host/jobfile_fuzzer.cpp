// Any bytes as a job file: reading a batch member's section never fails but for a count beyond
// 32 bits (error 6), every file it lists is a non-empty value, and values stay within the file.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "automation/Error.h"
#include "host/BatchJob.h"
#include "host/modINIFiles.h"

namespace {

// The job file lives in memory and is read through its /proc name, so no run, however it ends,
// leaves a file behind.
int JobFileDescriptor() {
    static const int fd = ::memfd_create("pelorin-jobfile-fuzz", 0);
    if (fd < 0) std::abort();
    return fd;
}

const std::string& JobFile() {
    static const std::string path = "/proc/self/fd/" + std::to_string(JobFileDescriptor());
    return path;
}

void WriteJobFile(const uint8_t* data, std::size_t size) {
    const int fd = JobFileDescriptor();
    if (::ftruncate(fd, 0) != 0) std::abort();
    for (std::size_t done = 0; done < size;) {
        const ssize_t written = ::pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        if (written <= 0) std::abort();
        done += static_cast<std::size_t>(written);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    WriteJobFile(data, size);
    for (const char* section : {"ExtractText", "PresentationStatistics"}) {
        try {
            const host::BatchJob job = host::ReadBatchJob(JobFile(), section, true);
            for (const std::string& file : job.files) {
                if (file.empty()) std::abort();
            }
        } catch (const automation::Error& e) {
            if (e.number() != automation::error::Overflow) std::abort();
        }
    }
    // A value comes from the file: at most three bytes of UTF-8 for each of its bytes (an ANSI
    // file's characters are converted).
    if (host::ReadIniValue(JobFile(), "ExtractText", "File1").size() > 3 * size) std::abort();
    return 0;
}
