// The pages of a presentation that hold shapes: slides, notes pages, the four masters, and the
// slide layouts and further slide masters a file has beyond them.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "powerpoint/Origin.h"
#include "powerpoint/Shape.h"

namespace powerpoint {

// New kinds go at the end: a kind's number is part of stored locations.
enum class PlaceKind { Slide, NotesPage, SlideMaster, TitleMaster, NotesMaster, HandoutMaster, SlideLayout, OtherSlideMaster };

class Place {
public:
    // `number`: the slide's number (from 1) for a slide and its notes page, 0 for one of the four
    // masters; a slide layout's place among the file's layouts and a further slide master's
    // among its slide masters (both from 1).
    Place(PlaceKind kind, int number) : kind_(kind), number_(number) {}
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;

    PlaceKind Kind() const { return kind_; }
    int Number() const { return number_; }
    void SetNumber(int number) { number_ = number; }
    // What the file calls a layout or master ("Title and Content"); may be empty.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The page whose own shapes show beneath this page's: a slide's layout, a layout's slide
    // master; nullptr when the page is not known to rest on one.
    const Place* BasePage() const { return basePage_; }
    void SetBasePage(const Place* page) { basePage_ = page; }
    // False when the page hides the own shapes of every page beneath it (a file's
    // showMasterSp="0"): a slide then shows neither its layout's nor its master's.
    bool ShowsBaseShapes() const { return showsBaseShapes_; }
    void SetShowsBaseShapes(bool shows) { showsBaseShapes_ = shows; }

    // Shapes in their order on the page (back to front).
    std::vector<std::unique_ptr<Shape>>& Shapes() { return shapes_; }
    const std::vector<std::unique_ptr<Shape>>& Shapes() const { return shapes_; }
    Shape& AddShape(ShapeKind kind, std::string name);
    // A text shape holding one paragraph per element of `paragraphs`.
    Shape& AddTextBox(std::string name, const std::vector<std::string>& paragraphs, RunFormat format = {});
    Shape& AddTable(std::string name, int rows, int columns);
    // First shape of that name on the page (groups searched too); nullptr when none.
    Shape* FindShape(const std::string& name);

    OriginPtr origin;

private:
    PlaceKind kind_;
    int number_;
    std::string name_;
    const Place* basePage_ = nullptr;
    bool showsBaseShapes_ = true;
    std::vector<std::unique_ptr<Shape>> shapes_;
};

// A slide and its notes page.
class Slide {
public:
    explicit Slide(int number) : content_(PlaceKind::Slide, number) {}
    Place& Content() { return content_; }
    const Place& Content() const { return content_; }
    // nullptr while the slide has no notes page.
    Place* NotesPage() { return notes_.get(); }
    const Place* NotesPage() const { return notes_.get(); }
    // The notes page, made on first use.
    Place& AddNotesPage();
    int Number() const { return content_.Number(); }
    void SetNumber(int number);

    Tags& GetTags() { return tags_; }
    const Tags& GetTags() const { return tags_; }
    // A hidden slide is kept in the presentation but left out of the show.
    bool Hidden() const { return hidden_; }
    void SetHidden(bool hidden) { hidden_ = hidden; }

private:
    Place content_;
    bool hidden_ = false;
    std::unique_ptr<Place> notes_;
    Tags tags_;
};

}  // namespace powerpoint
