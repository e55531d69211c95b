// The texts of the whole-presentation commands in the four interface languages, and the
// files they write.
#pragma once
#include <string>

#include "addin/AddInTexts.h"

namespace addin {

enum class WorkText {
    Extracted,           // %1 segments, %2 file
    CleanedUp,           // %1 sources removed, %2 untranslated segments
    StatisticsWritten,   // %1 report file
    AnalysisWritten,     // %1 report file
    NoMemory,
    SaveFirst,
};

// The text in the stored interface language with %1 and %2 replaced.
std::string WorkMessage(WorkText text, const std::string& first = {}, const std::string& second = {});
// An information box titled with the add-in's name.
void Inform(const std::string& message);

// Writes the whole file, replacing it only when complete. Automation error 75 (path/file access
// error, source "Pelorin") naming the file when it cannot be written.
void WriteWholeFile(const std::string& path, const std::string& content);
// Adds to the end of the file (made when missing), or first empties it when `clearFirst`.
void AppendToFile(const std::string& path, const std::string& content, bool clearFirst);

// The presentation's full name without its extension, followed by `suffix`.
std::string BesidePresentation(const std::string& fullName, const std::string& suffix);

}  // namespace addin
