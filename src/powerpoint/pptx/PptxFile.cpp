// The .pptx format: file reading and the atomic write, the errors clients see, and its
// registration with the program's file formats.
#include "powerpoint/pptx/PptxFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "automation/Utf8.h"
#include "platform/FileSystem.h"
#include "powerpoint/Place.h"
#include "powerpoint/Presentation.h"
#include "powerpoint/ProgramErrors.h"
#include "powerpoint/pptx/BlankDeck.h"
#include "powerpoint/pptx/DeckFromModel.h"
#include "powerpoint/pptx/ModelFromDeck.h"
#include "powerpoint/pptx/PackageError.h"
#include "powerpoint/pptx/PptxOrigins.h"

namespace powerpoint {
namespace {

// Opens and saves presentations by moving them between a file, a pptx::Deck and the object model.
// Read builds a deck from the file's bytes and fills the model from it. Write brings the deck held
// by the presentation's origin up to date, or a blank one made on the spot, and then writes that
// deck to disk. Failures of the package layer reach clients as CannotUseFile. The functions at the
// end use the origins left on runs and places to tell how the file described them.
bool HasPresentationExtension(const std::string& path) {
    const std::string lower = automation::ToLowerAscii(path);
    for (const char* extension : {".pptx", ".pptm", ".ppsx", ".ppsm", ".potx", ".potm"}) {
        if (lower.ends_with(extension)) return true;
    }
    return false;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(error::CannotUseFile, "the file cannot be read");
    // Inserting an empty file sets a failure flag on `bytes` only, so the result is an empty
    // string and it is left to the deck to judge it.
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) Fail(error::CannotUseFile, "the file cannot be read");
    return bytes.str();
}

// Formats register once per process, when the program's library is loaded.
const bool kRegistered = [] {
    PresentationFileFormats::Register(std::make_shared<PptxFile>());
    return true;
}();

}  // namespace

bool PptxFile::CanRead(const std::string& path) const { return HasPresentationExtension(path); }
bool PptxFile::CanWrite(const std::string& path) const { return HasPresentationExtension(path); }

void PptxFile::Read(const std::string& path, Presentation& into) {
    std::shared_ptr<pptx::Deck> deck;
    try {
        // The deck is complete before `into` is touched, so a file that fails the package checks
        // leaves the presentation as it was.
        deck = std::make_shared<pptx::Deck>(ReadWholeFile(path));
    } catch (const pptx::PackageError& e) {
        Fail(error::CannotUseFile, e.what());
    }
    pptx::FillPresentation(deck, into);
}

void PptxFile::Write(const Presentation& presentation, const std::string& path) {
    try {
        // Gives null both for a presentation without an origin and for one whose origin is of
        // another kind; either way a blank deck is used.
        auto* origin = dynamic_cast<pptx::DeckOrigin*>(presentation.origin.get());
        if (origin == nullptr) {
            // A presentation that no file held starts from a blank deck of its colours; it
            // keeps that deck for its next save.
            std::vector<pptx::Rgb> scheme;
            for (uint32_t rgb : presentation.ColourScheme()) scheme.push_back(pptx::ToDeckRgb(rgb));
            auto blank = std::make_shared<pptx::DeckOrigin>();
            blank->deck = std::make_shared<pptx::Deck>(pptx::BlankPackage(scheme));
            // Storing the origin changes a presentation passed as const. It also keeps `origin`
            // valid after `blank` goes out of scope.
            const_cast<Presentation&>(presentation).origin = blank;
            origin = blank.get();
        }
        pptx::UpdateDeck(presentation, origin->deck);
        // A copy gets the mode of the file the presentation came from.
        platform::WriteFileAtomically(path, origin->deck->Write(), presentation.FullName());
    } catch (const pptx::PackageError& e) {
        Fail(error::CannotUseFile, "PowerPoint could not save \"" + path + "\": " + e.what());
    } catch (const std::runtime_error& e) {
        // An automation::Error already carries its own error code, so it goes on unchanged and is
        // not wrapped as CannotUseFile.
        if (dynamic_cast<const automation::Error*>(&e) != nullptr) throw;
        Fail(error::CannotUseFile, "PowerPoint could not save \"" + path + "\": " + e.what());
    }
}

bool IsFieldRun(const TextRun& run) {
    const auto* origin = dynamic_cast<const pptx::KeptRunOrigin*>(run.origin.get());
    // The text must still equal what the field showed when read: once someone edits the run, it
    // counts as ordinary text.
    return origin != nullptr && origin->run.kind == pptx::RunKind::Field && origin->run.text == run.text;
}

std::string PlaceDescription(const Place& place) {
    // A place read from a file is named after its deck place first. A layout numbered 2 gives
    // "layout 2 Title Slide" if the model holds it as a SlideLayout, and "layout Title Slide" if
    // it holds it as another kind.
    if (auto* origin = dynamic_cast<pptx::PlaceOrigin*>(place.origin.get())) {
        const pptx::DeckPlace& deckPlace = *origin->place;
        switch (deckPlace.kind) {
        case pptx::PlaceKind::Layout:
            // Layouts of two masters may share a name ("Title Slide"); the number tells them apart.
            if (place.Kind() == powerpoint::PlaceKind::SlideLayout) return "layout " + std::to_string(place.Number()) + " " + deckPlace.name;
            return "layout " + deckPlace.name;
        case pptx::PlaceKind::SlideMaster:
            if (place.Kind() == powerpoint::PlaceKind::OtherSlideMaster) return "master " + std::to_string(place.Number());
            return "master";
        // Slides, notes and the remaining kinds need nothing from the deck and are named by the
        // switch below.
        default:
            break;
        }
    }
    switch (place.Kind()) {
    case powerpoint::PlaceKind::Slide: return "slide " + std::to_string(place.Number());
    case powerpoint::PlaceKind::NotesPage: return "notes " + std::to_string(place.Number());
    case powerpoint::PlaceKind::SlideMaster: return "master";
    case powerpoint::PlaceKind::TitleMaster: return "title master";
    case powerpoint::PlaceKind::NotesMaster: return "notes master";
    case powerpoint::PlaceKind::HandoutMaster: return "handout master";
    case powerpoint::PlaceKind::SlideLayout: return "layout " + std::to_string(place.Number()) + " " + place.Name();
    case powerpoint::PlaceKind::OtherSlideMaster: return "master " + std::to_string(place.Number());
    }
    return {};
}

}  // namespace powerpoint
