// Any bytes as a job file: reading a batch member's section never fails but for a count beyond
// 32 bits (error 6), every file it lists is a non-empty value, and values stay within the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "automation/Error.h"
#include "host/BatchJob.h"
#include "host/modINIFiles.h"

namespace {

const std::string& JobFile() {
    static const std::string path = "/tmp/pelorin-jobfile-fuzz-" + std::to_string(::getpid()) + ".ini";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    {
        std::ofstream out(JobFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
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
