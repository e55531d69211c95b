// The presentation bridge: attaching to the running presentation program and running the
// add-in's interface macros, every failure answering False.
#include <gtest/gtest.h>

#include "automation/Error.h"
#include "component/ComponentFixture.h"
#include "powerpoint/Application.h"
#include "workflow/clsPPTCommunicate.h"

namespace {

// An add-in whose interface macros answer what the test says.
class ScriptedAddIn : public powerpoint::MacroProject {
public:
    // Keyed by the full module-and-macro name; Has answers from these keys, so a name left out is
    // a macro the project does not have.
    std::map<std::string, std::function<automation::Variant()>> macros;
    std::vector<std::string> calls;
    bool Has(const std::string& name) const override { return macros.count(name) > 0; }
    automation::Variant Run(const std::string& name, std::vector<automation::Variant>& args) override {
        // Recorded before the macro runs, so one that throws still appears in the list.
        calls.push_back(name);
        EXPECT_TRUE(args.empty());
        // at() throws std::out_of_range for an unknown name, so Run is meant only for names Has
        // accepts.
        return macros.at(name)();
    }
};

class PresentationBridge : public ComponentTest {};

TEST_F(PresentationBridge, WithoutThePresentationProgramTheErrorValueSaysSo) {
    auto bridge = automation::New<workflow::clsPPTCommunicate>();
    // Read straight after construction, before any macro call could change it.
    EXPECT_EQ(component::State().currentError, component::PLR_Err_NoPowerPoint);
    EXPECT_FALSE(bridge->NextSegment());
    EXPECT_FALSE(bridge->SaveSegment());
}

TEST_F(PresentationBridge, RunsTheInterfaceMacrosAndAnswersOnlyRealTrue) {
    auto app = powerpoint::Application::Start();
    auto addIn = std::make_shared<ScriptedAddIn>();
    addIn->macros["modInterface.interNextSegment"] = [] { return automation::Variant(true); };
    // A nonzero integer would pass a loose truth test; SaveSegment must still answer False for it.
    addIn->macros["modInterface.interSaveSegment"] = [] { return automation::Variant(int32_t{1}); };  // no Boolean
    // The return type is spelled out because a body that only throws would deduce void, which
    // std::function<Variant()> rejects.
    addIn->macros["modInterface.interExpandSegment"] = []() -> automation::Variant {
        throw automation::Error(5, "Pelorin", "failed inside the macro");
    };
    addIn->macros["modInterface.interSaveActivePresentation"] = [] { return automation::Variant(); };
    app->LoadMacroProject("Pelorin", addIn);

    auto bridge = automation::New<workflow::clsPPTCommunicate>();
    EXPECT_EQ(component::State().currentError, component::PLR_Err_OK);
    EXPECT_TRUE(bridge->NextSegment());
    EXPECT_FALSE(bridge->SaveSegment());
    EXPECT_FALSE(bridge->ExpandSegment());
    bridge->SavePresentation();
    // Exact equality also shows that the failed ExpandSegment was tried once and did not block the
    // later save.
    EXPECT_EQ(addIn->calls, (std::vector<std::string>{"modInterface.interNextSegment", "modInterface.interSaveSegment",
                                                      "modInterface.interExpandSegment",
                                                      "modInterface.interSaveActivePresentation"}));
    // The same bridge, attached successfully earlier, now loses first the project and then the
    // program.
    app->UnloadMacroProject("Pelorin");
    EXPECT_FALSE(bridge->NextSegment());  // the macro is gone
    app->Quit();
    EXPECT_FALSE(bridge->NextSegment());  // so is the program
}

}  // namespace
