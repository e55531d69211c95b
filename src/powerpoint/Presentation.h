// A presentation: its slides with their notes pages, its masters, its colour scheme, and what the
// program does with it (save, close, show in windows). The C++ members build and read the
// content (a file reader fills a presentation through them); the automation members are those
// clients of the program call.
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/Object.h"
#include "automation/TypeInfo.h"
#include "powerpoint/Origin.h"
#include "powerpoint/Place.h"
#include "powerpoint/Tags.h"

namespace powerpoint {

class Application;
class DocumentWindow;
class DocumentWindows;

inline constexpr std::size_t kMaxSchemeColours = 16;

class Presentation : public automation::Object {
public:
    static const automation::TypeInfo& TypeDescription();

    // A presentation of no file yet ("Presentation1"); `application` may be null for a
    // presentation built outside a running program (file tools, tests of a reader).
    Presentation(Application* application, std::string untitledName);
    ~Presentation() override;

    // Content.
    std::vector<std::unique_ptr<Slide>>& Slides() { return slides_; }
    const std::vector<std::unique_ptr<Slide>>& Slides() const { return slides_; }
    // Appends a slide numbered after the last.
    Slide& AddSlide();
    // The master of that kind (SlideMaster, TitleMaster, NotesMaster, HandoutMaster); nullptr
    // while there is none. Error 5 for a kind that is not a master.
    Place* Master(PlaceKind kind);
    const Place* Master(PlaceKind kind) const;
    Place& AddMaster(PlaceKind kind);
    // The slide layouts and further slide masters beyond the four masters, in the file's order
    // (a master before its layouts). They belong with the slide master in a translation.
    std::vector<std::unique_ptr<Place>>& LayoutPages() { return layoutPages_; }
    const std::vector<std::unique_ptr<Place>>& LayoutPages() const { return layoutPages_; }
    // Error 5 for a kind other than SlideLayout and OtherSlideMaster.
    Place& AddLayoutPage(PlaceKind kind, int number, std::string name);

    // Up to 16 colours, entry 0 first; error 5 (invalid procedure call) for more.
    const std::vector<uint32_t>& ColourScheme() const { return colourScheme_; }
    void SetColourScheme(std::vector<uint32_t> colours);
    // The RGB value of a run colour under this scheme (black for an entry the scheme lacks).
    uint32_t RgbOf(const TextColour& colour) const;
    uint32_t BackgroundColour() const { return backgroundColour_; }
    void SetBackgroundColour(uint32_t rgb) { backgroundColour_ = rgb; }
    // Language of text that marks none ("en-US").
    const std::string& DefaultLanguage() const { return defaultLanguage_; }
    void SetDefaultLanguage(std::string language) { defaultLanguage_ = std::move(language); }

    // Size of a slide in points (10 × 7.5 inches unless a file says otherwise).
    double SlideWidth() const { return slideWidth_; }
    double SlideHeight() const { return slideHeight_; }
    void SetSlideSize(double width, double height) {
        slideWidth_ = width;
        slideHeight_ = height;
    }

    Tags& GetTags() { return tags_; }
    const Tags& GetTags() const { return tags_; }
    OriginPtr origin;

    // The program's side.
    // The file's full path, or the untitled name while it has none.
    std::string FullName() const { return path_.empty() ? untitledName_ : path_; }
    std::string Name() const;
    // The file's directory; empty while there is no file.
    std::string Path() const;
    bool Saved() const { return saved_; }
    // Editors of the content mark the presentation changed; a file write marks it saved.
    void SetSaved(bool saved) { saved_ = saved; }
    bool ReadOnly() const { return readOnly_; }
    // Writes to the file it came from; errors for a presentation without a file or opened
    // read-only, and when no format writes its kind of file.
    void Save();
    // Writes to `fileName` in the format its name asks for; the presentation then belongs to it.
    void SaveAs(const std::string& fileName);
    // Removes it from the program with its windows; unsaved changes are dropped.
    void Close();
    bool Closed() const { return closed_; }
    DocumentWindows& Windows();
    Application* GetApplication() const { return application_; }

    // Used by Presentations.Open.
    void AttachFile(std::string path, bool readOnly);

private:
    void RequireOpen() const;
    Application* application_;
    std::string untitledName_;
    std::string path_;
    bool saved_ = true;
    bool readOnly_ = false;
    bool closed_ = false;
    std::vector<std::unique_ptr<Slide>> slides_;
    std::array<std::unique_ptr<Place>, 4> masters_;
    std::vector<std::unique_ptr<Place>> layoutPages_;
    std::vector<uint32_t> colourScheme_;
    uint32_t backgroundColour_ = 0xFFFFFF;
    std::string defaultLanguage_ = "en-US";
    double slideWidth_ = 720, slideHeight_ = 540;
    Tags tags_;
    automation::Ref<DocumentWindows> windows_;
};

}  // namespace powerpoint
