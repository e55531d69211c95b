// The fixture of an editing run: a headless platform, the component registered in the test's
// class store, a running translation-memory application with an open memory, and a running
// presentation program with a scripted add-in whose interface macros feed segments to the
// editing object and take the targets back, as the presentation add-in does.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "automation/Object.h"
#include "corvane/CorvaneApplication.h"
#include "powerpoint/Application.h"
#include "support/TestEnvironment.h"

namespace testsupport {

// RTF of plain text in Arial (what a slide's text box would hand over).
std::string PlainRtf(const std::string& text, int halfPoints = 24, bool bold = false);

// The add-in's interface module, scripted: interNextSegment hands the next queued segment to
// the editing object (late bound, through SourceRTF and TargetRTF) and answers True, or sets
// PLR_EndOfSequence and answers False when none is left; interSaveSegment records the target.
class ScriptedAddIn : public powerpoint::MacroProject {
public:
    struct Segment {
        std::string sourceRtf;
        std::string targetRtf;
    };
    std::deque<Segment> segments;
    std::vector<std::string> savedTargets;  // TargetRTF at each interSaveSegment
    std::vector<std::string> calls;
    // The editing object the macros call back into.
    automation::Ref<automation::Object> editingObject;
    // Extra or replacement macros by "Module.Macro".
    std::map<std::string, std::function<automation::Variant(std::vector<automation::Variant>&)>> overrides;

    bool Has(const std::string& name) const override;
    automation::Variant Run(const std::string& name, std::vector<automation::Variant>& args) override;
};

class EditingRunTest : public HeadlessTest {
protected:
    EditingRunTest();
    // The same run on another platform (the Qt one), with that platform's own fonts.
    explicit EditingRunTest(const PlatformMaker& makePlatform);
    ~EditingRunTest() override;

    // Starts the memory application with its memory (English to German, created on first use)
    // open, after adding `terms` (source, target) to its glossary. The constructor starts it
    // without terms.
    void StartCorvane(const std::vector<std::pair<std::string, std::string>>& terms = {});
    void QuitCorvane();
    void StartPowerPoint();
    // Stores a unit in the open memory through its automation objects.
    void StoreUnit(const std::string& sourceText, const std::string& targetText);
    // Creates the editing object as the add-in does, by name through the class store.
    automation::Ref<automation::Object> CreateEditingObject();

    corvane::CorvaneApplication& corvane() { return *corvane_; }
    bool CorvaneRunning() const { return corvane_ && corvane_->IsRunning(); }
    powerpoint::Application& powerPoint() { return *powerPoint_; }
    ScriptedAddIn& addIn() { return *addIn_; }
    const std::string& memoryPath() const { return memoryPath_; }

    // Late-bound calls on an automation object, as a client without the type library makes.
    static automation::Variant Get(automation::Object& object, const std::string& name);
    static void Put(automation::Object& object, const std::string& name, automation::Variant value);
    static automation::Variant Call(automation::Object& object, const std::string& name,
                                    std::vector<automation::Variant> args = {});

private:
    // Registers the component and starts the memory application and the presentation program.
    void Prepare();

    automation::Ref<corvane::CorvaneApplication> corvane_;
    automation::Ref<powerpoint::Application> powerPoint_;
    std::shared_ptr<ScriptedAddIn> addIn_;
    std::string memoryPath_;
};

}  // namespace testsupport
