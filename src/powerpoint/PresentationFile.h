// Presentation file formats: a reader fills a new presentation from a file, a writer writes one
// out. Formats register themselves once per process; Presentations.Open and Presentation.SaveAs
// take the first that accepts the file.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace powerpoint {

class Presentation;

class PresentationFile {
public:
    virtual ~PresentationFile() = default;
    // A short name for messages ("Office Open XML presentation").
    virtual std::string FormatName() const = 0;
    // Whether this format reads the file (by its name or its first bytes).
    virtual bool CanRead(const std::string& path) const = 0;
    // Whether this format writes files of that name (by its extension).
    virtual bool CanWrite(const std::string& path) const = 0;
    // Fills `into`, a new empty presentation (no slides, no masters). Throws automation::Error
    // with a description of what is wrong with the file; the half-filled presentation is then
    // thrown away by the caller.
    virtual void Read(const std::string& path, Presentation& into) = 0;
    // Writes the whole presentation; throws automation::Error and leaves any existing file at
    // `path` as it was when it cannot.
    virtual void Write(const Presentation& presentation, const std::string& path) = 0;
};

class PresentationFileFormats {
public:
    // A later registration is asked first.
    static void Register(std::shared_ptr<PresentationFile> format);
    static void Unregister(const PresentationFile& format);
    static std::shared_ptr<PresentationFile> ForReading(const std::string& path);
    static std::shared_ptr<PresentationFile> ForWriting(const std::string& path);

private:
    static std::vector<std::shared_ptr<PresentationFile>>& Formats();
};

}  // namespace powerpoint
