// The segment-lookup control: created by class name, driven by dispatch id with its arguments
// by reference, served by libcorvane.so's entry points.
#include <gtest/gtest.h>

#include "CorvaneTestSupport.h"
#include "automation/Activation.h"
#include "automation/ComponentServer.h"
#include "automation/Error.h"
#include "automation/RunningObjectTable.h"
#include "corvane/CorvaneApplication.h"
#include "corvane/CorvaneErrors.h"
#include "corvane/CorvaneServer.h"
#include "corvane/CorvaneTypeLib.h"
#include "support/TestEnvironment.h"

// Declared here with C linkage because the last test calls the library's entry points directly, by
// their plain names.
extern "C" int32_t DllGetClassObject(const void* clsid, const void* iid, void** factory);
extern "C" int32_t DllCanUnloadNow();

using namespace corvane;
namespace tl = corvane::typelib;

namespace {

// Each test gets a fresh memory file, an application that has it open, and the control's class
// registered. The members created here are taken apart in TearDown while the table of running
// objects still exists.
class LookupControlTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        // The table is one instance for the whole process, so it is emptied before and after each
        // test to keep an application left by another test from being found.
        automation::RunningObjectTable::Instance().Clear();
        const std::string path = dir().File("m.cvm");
        {
            // The block ends the life of this handle before the application opens the same file by
            // its path.
            auto memory = Memory::Create(path, "en", "de");
            // One source is stored twice with different targets, a second differs by one letter,
            // and a third shares nothing with them. The expected counts below rest on this mix.
            corvanetest::AddAll(*memory, {corvanetest::Unit("Print the page", "Seite drucken"),
                                          corvanetest::Unit("Print the page", "Die Seite drucken"),
                                          corvanetest::Unit("Print the pages", "Seiten drucken"),
                                          corvanetest::Unit("Delete everything", "Alles löschen")});
            memory->ImportTerms({{0, "page", "Seite", "", ""}, {0, "print", "drucken", "", ""}});
        }
        app_ = CorvaneApplication::Start();
        app_->OpenMemory(path);
        RegisterLocalClasses();
    }
    void TearDown() override {
        app_->Quit();
        automation::RunningObjectTable::Instance().Clear();
    }
    // Gives a control that is ready to use: it has its application and memory, and it has
    // registered, without which a lookup is refused.
    tl::PPCorvane NewControl() {
        tl::PPCorvane control(automation::CreateObject(tl::kLookupControlClass));
        control.SetTMApplication(automation::Ref<automation::Object>(app_));
        control.SetTMMemory(automation::Ref<automation::Object>(app_->TranslationMemory()));
        control.RegisterWithClientCode(kDefaultClientCode);
        return control;
    }
    automation::Ref<CorvaneApplication> app_;
};

TEST_F(LookupControlTest, CountsExactFuzzyAndTerms) {
    tl::PPCorvane control = NewControl();
    struct Case {
        std::string text;
        bool found;
        int32_t nc, nf, nt;
    };
    // "Print the page" meets two identical sources and the near one "Print the pages", hence 2 and
    // 1. In other letter case nothing is identical, so all three move to the second count. The
    // terms "page" and "print" are found in either case, and RTF gives the same figures as plain
    // text.
    const Case cases[] = {
        {"Print the page", true, 2, 1, 2},
        {"print the PAGE", true, 0, 3, 2},
        {"Nothing like it at all", false, 0, 0, 0},
        {"{\\rtf1\\ansi Print the page}", true, 2, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The call takes its arguments by reference, so it needs a copy that can be changed; the
        // copy must still come back as it was.
        std::string text = c.text;
        // No expected count is -1, so an argument the call leaves unwritten makes the test fail.
        int32_t nc = -1, nf = -1, nt = -1;
        EXPECT_EQ(control.LookUpSegment(text, nc, nf, nt), c.found);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(nc, c.nc);
        EXPECT_EQ(nf, c.nf);
        EXPECT_EQ(nt, c.nt);
    }
}

TEST_F(LookupControlTest, LookupLeavesTheMemorysSearchAlone) {
    tl::CorvaneMemory memory = tl::CorvaneApplication(automation::Ref<automation::Object>(app_)).TranslationMemory();
    memory.SearchSegment("Delete everything");
    std::string text = "Print the page";
    int32_t nc = 0, nf = 0, nt = 0;
    NewControl().LookUpSegment(text, nc, nf, nt);
    // The control works on the same memory object. If its lookup took over the memory's current
    // search, there would be 3 matches here instead of the 1 for "Delete everything".
    EXPECT_EQ(memory.MatchCount(), 1);
    EXPECT_EQ(memory.SearchResult().Score(), 100);
}

TEST_F(LookupControlTest, RefusesWithoutRegistrationOrWithAnotherCode) {
    tl::PPCorvane control(automation::CreateObject(tl::kLookupControlClass));
    // The control gets its memory but is not registered, so the refusal can only come from the
    // missing registration.
    control.SetTMMemory(automation::Ref<automation::Object>(app_->TranslationMemory()));
    std::string text = "Print the page";
    int32_t nc = 0, nf = 0, nt = 0;
    try {
        control.LookUpSegment(text, nc, nf, nt);
        FAIL() << "looked up";
    } catch (const automation::Error& e) {
        EXPECT_EQ(e.number(), error::ClientRefused);
    }
    EXPECT_THROW(control.RegisterWithClientCode(42), automation::Error);
    // An empty wrapper refers to no object, and a call through it must raise the usual error for
    // that.
    tl::PPCorvane nothing;
    try {
        nothing.RegisterWithClientCode(kDefaultClientCode);
        FAIL() << "called Nothing";
    } catch (const automation::Error& e) {
        EXPECT_EQ(e.number(), automation::error::ObjectVariableNotSet);
    }
}

TEST_F(LookupControlTest, MemberTableAndServerEntryPoints) {
    const automation::TypeInfo& type = LookupControlTypeLibrary().classes().at(0)[0];
    EXPECT_EQ(LookupControlTypeLibrary().ProgIdOf(type), tl::kLookupControlClass);
    // Callers that use dispatch ids depend on these exact numbers, which do not follow the order
    // in which the members are used.
    EXPECT_EQ(*type.IdOf("TMApplication"), 2);
    EXPECT_EQ(*type.IdOf("TMMemory"), 1);
    EXPECT_EQ(*type.IdOf("RegisterWithClientCode"), 6);
    EXPECT_EQ(*type.IdOf("LookUpSegment"), 5);

    void* factory = nullptr;
    // The entry point hands the factory back through the pointer, so a failure has to end the test
    // before the cast below uses it.
    ASSERT_EQ(DllGetClassObject(&type.clsid, &automation::kClassFactoryIid, &factory), automation::hresult::Ok);
    automation::Ref<automation::Object> control = static_cast<automation::ClassFactory*>(factory)->CreateInstance();
    ASSERT_TRUE(control);
    EXPECT_EQ(control->Type().name, "PPCorvane");
    EXPECT_EQ(DllCanUnloadNow(), automation::hresult::False);  // objects are alive
    // The library serves the control's class and turns down the application's class id.
    const automation::Guid application = CorvaneApplication::TypeOf().clsid;
    EXPECT_EQ(DllGetClassObject(&application, &automation::kClassFactoryIid, &factory),
              automation::hresult::ClassNotAvailable);
}

}  // namespace
