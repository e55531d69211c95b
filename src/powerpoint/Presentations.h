// The program's open presentations, in the order they were opened or added.
#pragma once
#include <string>
#include <vector>

#include "automation/Object.h"
#include "automation/TypeInfo.h"
#include "powerpoint/Presentation.h"

namespace powerpoint {

class Application;

class Presentations : public automation::Object {
public:
    static const automation::TypeInfo& TypeDescription();
    explicit Presentations(Application& application);

    int Count() const { return static_cast<int>(open_.size()); }
    // From 1; error 9 (subscript out of range) otherwise.
    Presentation& Item(int index) const;
    // By number from 1, or by name or full name (without regard to case); error 9 otherwise.
    Presentation& Item(const automation::Variant& index) const;
    const std::vector<automation::Ref<Presentation>>& All() const { return open_; }
    auto begin() const { return open_.begin(); }
    auto end() const { return open_.end(); }

    // Reads the file with the first registered format that reads it. `untitled`: the copy has no
    // file (its first Save asks for SaveAs); `withWindow`: it gets a window, which becomes the
    // active one. Errors: the file is missing, no format reads it, or the reader refuses it.
    Presentation& Open(const std::string& fileName, bool readOnly = false, bool untitled = false, bool withWindow = true);
    // A new empty presentation with a slide master and no slides.
    Presentation& Add(bool withWindow = true);

    // Presentation::Close takes it out of the list.
    void Remove(const Presentation& presentation);
    // Quitting the program closes everything.
    void CloseAll();

private:
    Presentation& Adopt(automation::Ref<Presentation> presentation, bool withWindow);
    std::string NextUntitledName();
    Application& application_;
    std::vector<automation::Ref<Presentation>> open_;
    int untitledCount_ = 0;
};

}  // namespace powerpoint
