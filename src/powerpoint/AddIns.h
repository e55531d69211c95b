// The program's add-in list. An add-in file is a small manifest in the INI layout:
//
//   [AddIn]
//   Name=Pelorin              the add-in's name in the list
//   Project=Pelorin           its macro project, as Application.Run addresses it
//   Library=../libx.so        the shared library that holds the project (relative to the file)
//
// Adding reads the file; setting Loaded to True loads the library and makes the project's
// macros runnable, False unloads the project.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "automation/Object.h"
#include "automation/TypeInfo.h"

namespace powerpoint {

class Application;
class MacroProject;

struct AddInManifest {
    std::string name;
    std::string project;
    std::string library;  // absolute
};

// Reads an add-in file; errors name the file and what is wrong with it.
AddInManifest ReadAddInManifest(const std::string& path);

class AddIn : public automation::Object {
public:
    static const automation::TypeInfo& TypeDescription();
    AddIn(Application& application, std::string fullName, AddInManifest manifest);

    const std::string& Name() const { return manifest_.name; }
    const std::string& FullName() const { return fullName_; }
    std::string Path() const;
    const std::string& ProjectName() const { return manifest_.project; }
    bool Loaded() const { return loaded_; }
    // True loads the project from the add-in's library; errors leave it unloaded.
    void SetLoaded(bool loaded);
    // Taken off the list: unloaded, and unusable from now on.
    void Detach();

private:
    void RequireListed() const;
    Application* application_;
    std::string fullName_;
    AddInManifest manifest_;
    bool loaded_ = false;
};

class AddIns : public automation::Object {
public:
    static const automation::TypeInfo& TypeDescription();
    explicit AddIns(Application& application);

    int Count() const { return static_cast<int>(list_.size()); }
    // By number from 1, or by name or full file name (without regard to case); error 9 and a
    // description naming the index otherwise.
    AddIn& Item(const automation::Variant& index) const;
    // Reads the file and lists it, not loaded; a file already listed gives its entry.
    AddIn& Add(const std::string& fileName);
    // Unloads and removes the entry.
    void Remove(const automation::Variant& index);
    void RemoveAll();

private:
    AddIn* Find(const automation::Variant& index) const;
    Application& application_;
    std::vector<automation::Ref<AddIn>> list_;
};

}  // namespace powerpoint
