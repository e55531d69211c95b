// The add-in list: add-in files, loading their macro projects, Run, removal, and the program
// reached by its class name.
#include <gtest/gtest.h>

#include "automation/Activation.h"
#include "automation/ClassRegistry.h"
#include "automation/Error.h"
#include "powerpoint/AddIns.h"
#include "powerpoint/Application.h"
#include "powerpoint/PowerPointServer.h"
#include "powerpoint/PowerPointTypeLib.h"
#include "support/TestEnvironment.h"

using namespace powerpoint;
using automation::Variant;

namespace {

// Follows an add-in from its description file to a running macro. Add reads the file and lists it,
// SetLoaded opens the library and starts its macro project, and from then on Run finds the macros
// until the add-in is unloaded or removed. The fixture starts a program for each test, reaches it
// through the typed client wrapper, writes the files and turns thrown errors into values. The last
// tests reach the program by its class name, through a running instance and through the class
// store.
class AddInList : public testsupport::HeadlessTest {
protected:
    AddInList() : app_(Application::Start()) {}
    // One test has already quit app_ by the time this runs, so a second Quit has to be harmless.
    ~AddInList() override { app_->Quit(); }
    typelib::Application Client() const { return typelib::Application(app_); }
    std::string AddInFile(const std::string& name, const std::string& content) const {
        const std::string path = dir().File(name);
        testsupport::WriteFile(path, content);
        return path;
    }
    // The project name is what the library is asked to start: Tester works, while Refuse is turned
    // down on loading. The add-in's own name stays Tester either way.
    std::string GoodAddIn(const std::string& project = "Tester") const {
        return AddInFile("tester.ppa", "[AddIn]\nName=Tester\nProject=" + project + "\nLibrary=" +
                                           std::string(POWERPOINT_TEST_ADDIN_LIBRARY) + "\n");
    }
    // Gives back the error so that number and text can both be checked. A call that succeeds
    // yields number 0, which fails a comparison with the number expected.
    automation::Error ErrorOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const automation::Error& e) {
            return e;
        }
        return automation::Error(0, "", "no error");
    }
    automation::Ref<Application> app_;
};

TEST_F(AddInList, LoadedMakesTheProjectsMacrosRunnableAndUnloadedStopsThem) {
    const std::string file = GoodAddIn();
    auto addIns = Client().GetAddIns();
    auto addIn = addIns.Add(file);
    EXPECT_EQ(addIn.Name(), "Tester");
    EXPECT_EQ(addIn.FullName(), file);
    EXPECT_FALSE(addIn.Loaded());
    // Add alone starts nothing, so the macro is not found before Loaded is set.
    EXPECT_EQ(ErrorOf([&] { Client().Run("Tester!modTest.Echo"); }).number(), error::MacroNotFound);

    // The list is searched by name without regard to case, by a position counted from 1, or by
    // file name, as the tests below do.
    addIns.Item(Variant("tester")).SetLoaded(true);
    std::vector<Variant> args{Variant("hello")};
    EXPECT_EQ(Client().Run("Tester!modTest.Echo", args).ToString(), "hello");
    EXPECT_EQ(args[0].ToString(), "seen");  // by-reference arguments come back
    EXPECT_EQ(Client().Run("modTest.Echo").ToString(), "");  // without the project: any loaded one
    EXPECT_EQ(ErrorOf([&] { Client().Run("Tester!modTest.Fail"); }).description(), "failed on purpose");
    const auto unknown = ErrorOf([&] { Client().Run("Tester!modTest.Nothing"); });
    EXPECT_EQ(unknown.number(), error::MacroNotFound);
    EXPECT_NE(unknown.description().find("Tester!modTest.Nothing"), std::string::npos);

    addIns.Item(Variant(int32_t{1})).SetLoaded(false);
    EXPECT_EQ(ErrorOf([&] { Client().Run("Tester!modTest.Echo"); }).number(), error::MacroNotFound);
}

TEST_F(AddInList, AddingTheSameFileTwiceListsItOnceAndRemoveTakesItOff) {
    const std::string file = GoodAddIn();
    auto addIns = Client().GetAddIns();
    addIns.Add(file).SetLoaded(true);
    addIns.Add(file);
    EXPECT_EQ(addIns.Count(), 1);
    // Removed by its file name, spelled another way.
    addIns.Remove(Variant(dir().path() + "/./tester.ppa"));
    EXPECT_EQ(addIns.Count(), 0);
    // The add-in was still loaded when it was removed, so removal has to stop its macros as well.
    EXPECT_EQ(ErrorOf([&] { Client().Run("Tester!modTest.Echo"); }).number(), error::MacroNotFound);
    // A second removal finds nothing, as a second Quit of a client would.
    EXPECT_EQ(ErrorOf([&] { addIns.Remove(Variant(file)); }).number(), 9);
    // A lookup that finds no entry gives the same number as a removal that finds none.
    EXPECT_EQ(ErrorOf([&] { addIns.Item(Variant("Tester")); }).number(), 9);
}

TEST_F(AddInList, FilesThatCannotServeAreErrorsThatSayWhy) {
    // The file is a function so that it is written only when its row runs. failsOnLoad separates
    // files that Add lists and SetLoaded then refuses from those that Add turns down itself.
    struct Case {
        const char* name;
        std::function<std::string()> file;
        bool failsOnLoad;
        const char* said;
    };
    // The first three rows fail on the description file alone; the last two have a complete one
    // and fail over the library. The binary row states its length of 4 because the text contains a
    // NUL.
    const std::vector<Case> cases = {
        {"missing", [&] { return dir().File("none.ppa"); }, false, "there is no such file"},
        {"binary", [&] { return AddInFile("bin.ppa", std::string("PK\0\3", 4)); }, false, "binary"},
        {"no project", [&] { return AddInFile("np.ppa", "[AddIn]\nName=X\nLibrary=x.so\n"); }, false, "no Project"},
        {"no library file", [&] { return AddInFile("nl.ppa", "[AddIn]\nName=X\nProject=X\nLibrary=nothing.so\n"); }, true,
         "cannot be loaded"},
        {"refusing project", [&] { return GoodAddIn("Refuse"); }, true, "refuses to start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = c.file();
        auto addIns = Client().GetAddIns();
        // Both steps share one call, so the error is caught whichever of them raises it.
        const auto e = ErrorOf([&] { addIns.Add(file).SetLoaded(true); });
        EXPECT_EQ(e.number(), error::CannotUseFile);
        EXPECT_NE(e.description().find(c.said), std::string::npos) << e.description();
        EXPECT_NE(e.description().find(file), std::string::npos) << e.description();
        if (c.failsOnLoad) {
            // A failed load leaves the entry listed but not loaded, so it is removed here to bring
            // the count back to 0.
            EXPECT_FALSE(addIns.Item(Variant(file)).Loaded());
            addIns.Remove(Variant(file));
        }
        EXPECT_EQ(addIns.Count(), 0);
    }
}

TEST_F(AddInList, TheClassNameGivesTheRunningProgramAndStartsOneWhenNoneRuns) {
    RegisterLocalClasses();
    // The addresses are compared to prove that this is the same program and not a second one.
    EXPECT_EQ(automation::CreateObject(typelib::kApplicationClass).get(), app_.get());
    app_->Quit();
    auto started = automation::CreateObject(typelib::kApplicationClass);
    // app_ still holds the program that has ended, so a new one cannot turn up at the same
    // address.
    EXPECT_NE(started.get(), app_.get());
    EXPECT_EQ(automation::GetObject(typelib::kApplicationClass).get(), started.get());
    // The fixture quits only app_, so the program started here has to be ended here.
    typelib::Application(started).Quit();
}

TEST_F(AddInList, TheClassStoreEntryNamesTheProgramsLibrary) {
    ASSERT_EQ(RegisterServer(), 0);
    const auto entry = automation::ClassStore::FindByProgId(typelib::kApplicationClass);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->kind, automation::ServerKind::InProcess);
    // Only part of the name is compared, as the folder and ending depend on where and how the
    // library was built.
    EXPECT_NE(entry->server.find("libpowerpoint"), std::string::npos);
    ASSERT_EQ(UnregisterServer(), 0);
    EXPECT_FALSE(automation::ClassStore::FindByProgId(typelib::kApplicationClass).has_value());
}

}  // namespace
