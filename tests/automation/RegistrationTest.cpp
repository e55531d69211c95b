// Registration round trip through the four entry points of an in-process server and CreateObject.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "automation/Activation.h"
#include "automation/ClassRegistry.h"
#include "automation/ComponentServer.h"
#include "automation/Error.h"
#include "automation/Guid.h"
#include "platform/IniDocument.h"
#include "support/TestEnvironment.h"

using namespace automation;

namespace {

// Loads a shared library with dlopen, looks up its entry points by name and calls them directly,
// while CreateObject and ClassStore show what a client sees as a result. The main test follows one
// order: creation fails, the server registers, creation works, the server unregisters, creation
// fails again. The answer of canUnloadNow is checked around a live object and around a lock on the
// factory. Further tests cover a factory registered inside the process, store entries that point
// to a removed library, and the exported names of a second library.
struct EntryPoints {
    DllEntryFn registerServer, unregisterServer, canUnloadNow;
    DllGetClassObjectFn getClassObject;
};

// A library that cannot be loaded throws, but a missing symbol only leaves a null pointer in the
// result, so callers check the pointers they use. The handle stays open, which keeps the function
// pointers valid after the return.
EntryPoints Load(const char* path) {
    void* handle = ::dlopen(path, RTLD_NOW);
    if (!handle) throw std::runtime_error(::dlerror());
    return {reinterpret_cast<DllEntryFn>(::dlsym(handle, "DllRegisterServer")),
            reinterpret_cast<DllEntryFn>(::dlsym(handle, "DllUnregisterServer")),
            reinterpret_cast<DllEntryFn>(::dlsym(handle, "DllCanUnloadNow")),
            reinterpret_cast<DllGetClassObjectFn>(::dlsym(handle, "DllGetClassObject"))};
}

// Returns 0 when creation succeeds; the new object is dropped at the end of that statement, so it
// does not keep the server busy. An exception other than Error passes through and fails the test.
int CreateErrorOf(const std::string& progId) {
    try {
        CreateObject(progId);
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

class Registration : public testsupport::HeadlessTest {};

TEST_F(Registration, RoundTripThroughTheClassStore) {
    const EntryPoints server = Load(SAMPLE_COMPONENT_PATH);
    ASSERT_TRUE(server.registerServer && server.unregisterServer && server.canUnloadNow && server.getClassObject);
    // Another library's class in the store must survive our unregistration.
    ClassStore::Add({{"Other.Thing", Guid::FromString("{B0000000-0000-0000-0000-000000000001}"), "/opt/other.so",
                      ServerKind::InProcess, true, {}, {}}});

    // Fails before registration, so the success further down can be credited to registerServer.
    EXPECT_EQ(CreateErrorOf("SampleLib.Widget"), error::CannotCreateObject);
    ASSERT_EQ(server.registerServer(), hresult::Ok);
    // The lower-case spelling finds SampleLib.Widget, so the lookup must ignore case.
    const auto widget = ClassStore::FindByProgId("samplelib.widget");
    ASSERT_TRUE(widget);
    EXPECT_TRUE(widget->creatable);
    // A class that clients may not create is still written to the store, with creatable false.
    const auto internal = ClassStore::FindByProgId("SampleLib.Internal");
    ASSERT_TRUE(internal);
    EXPECT_FALSE(internal->creatable);

    EXPECT_EQ(server.canUnloadNow(), hresult::Ok);
    {
        // The inner scope matters: while the reference lives, canUnloadNow answers False, and its
        // release at the closing brace brings the answer back to Ok.
        Ref<Object> object = CreateObject("SampleLib.Widget");
        EXPECT_EQ(CallMethod(*object, "Ping"), Variant("pong"));
        EXPECT_EQ(server.canUnloadNow(), hresult::False);
    }
    EXPECT_EQ(server.canUnloadNow(), hresult::Ok);

    ASSERT_EQ(server.unregisterServer(), hresult::Ok);
    EXPECT_FALSE(ClassStore::FindByProgId("SampleLib.Widget"));
    EXPECT_FALSE(ClassStore::FindByProgId("SampleLib.Internal"));
    EXPECT_TRUE(ClassStore::FindByProgId("Other.Thing"));
    EXPECT_EQ(CreateErrorOf("SampleLib.Widget"), error::CannotCreateObject);
}

// Nothing is registered here, because the calls go straight to the library's entry point and need
// no store entry.
TEST_F(Registration, TheFactoryRefusesClassesThatAreNotCreatableAndHonoursLocks) {
    const EntryPoints server = Load(SAMPLE_COMPONENT_PATH);
    void* factory = nullptr;
    const Guid internal = Guid::FromString("{A0000000-0000-0000-0000-000000000003}");
    const Guid widget = Guid::FromString("{A0000000-0000-0000-0000-000000000001}");
    const Guid unknown = Guid::FromString("{A0000000-0000-0000-0000-0000000000AA}");
    // The internal class exists in the library, yet it gets the same answer as the unknown id
    // below, and the out pointer stays null.
    EXPECT_EQ(server.getClassObject(&internal, &kClassFactoryIid, &factory), hresult::ClassNotAvailable);
    EXPECT_EQ(factory, nullptr);
    EXPECT_EQ(server.getClassObject(&unknown, &kClassFactoryIid, &factory), hresult::ClassNotAvailable);
    // The widget class is right but the second argument is not the factory's interface id, so the
    // error is NoInterface, not ClassNotAvailable.
    EXPECT_EQ(server.getClassObject(&widget, &internal, &factory), hresult::NoInterface);
    ASSERT_EQ(server.getClassObject(&widget, &kClassFactoryIid, &factory), hresult::Ok);
    auto* classFactory = static_cast<ClassFactory*>(factory);
    // The lock alone keeps the library loaded, with no object alive. Each lock needs its matching
    // unlock before canUnloadNow answers Ok again.
    classFactory->LockServer(true);
    EXPECT_EQ(server.canUnloadNow(), hresult::False);
    classFactory->LockServer(false);
    EXPECT_EQ(server.canUnloadNow(), hresult::Ok);
}

TEST_F(Registration, LocalFactoriesComeBeforeTheStore) {
    // The factory captures this counter by reference, so it must be revoked before the test
    // returns.
    int made = 0;
    const uint32_t cookie = LocalClasses::Register("Embedded.Thing", Guid::FromString("{C0000000-0000-0000-0000-000000000001}"),
                                                   [&]() -> Ref<Object> {
                                                       ++made;
                                                       return nullptr;
                                                   });
    // A null object and an unknown class give the same error number; the counter is what proves
    // that the factory ran.
    EXPECT_EQ(CreateErrorOf("Embedded.Thing"), error::CannotCreateObject);  // its factory made nothing
    EXPECT_EQ(made, 1);
    LocalClasses::Revoke(cookie);
    EXPECT_EQ(CreateErrorOf("Embedded.Thing"), error::CannotCreateObject);
    // Still 1: after Revoke the factory is no longer called, and the error now comes from finding
    // no class.
    EXPECT_EQ(made, 1);
}

// An entry whose library has gone (another build's, since removed) says so: the store, the
// library's path and the command that writes the entry again.
TEST_F(Registration, AnEntryWhoseLibraryIsGoneSaysWhereAndHowToMendIt) {
    const std::string gone = "/nonexistent/build/lib/libPelorinP.so";
    ClassStore::Add({{"Gone.Widget", Guid::FromString("{B0000000-0000-0000-0000-000000000002}"), gone,
                      ServerKind::InProcess, true, {}, "pelorin register"}});
    // Without a registrar command the message has to fall back to general advice, which the second
    // case below expects.
    ClassStore::Add({{"Gone.Other", Guid::FromString("{B0000000-0000-0000-0000-000000000003}"), gone,
                      ServerKind::InProcess, true, {}, {}}});
    EXPECT_EQ(ClassStore::FindByProgId("Gone.Widget")->registrar, "pelorin register");
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Gone.Widget", "run `pelorin register` to register them again"},
        {"Gone.Other", "register the library's classes again"}};
    for (const auto& [progId, mend] : cases) {
        SCOPED_TRACE(progId);
        try {
            CreateObject(progId);
            ADD_FAILURE() << "created";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), error::CannotCreateObject);
            const std::string description = e.description();
            // The parts are searched for one by one, so the wording between them may change
            // without breaking the test.
            for (const std::string& part : {ClassStore::Path(), gone, std::string("no longer exists"), std::string(mend)})
                EXPECT_NE(description.find(part), std::string::npos) << description;
        }
    }
}

TEST(ComponentLibrary, ExportsTheFourEntryPointsWithCLinkage) {
    // RTLD_NOW resolves the library's function references at load time, so an unresolved one fails
    // here and not at a later call.
    void* handle = ::dlopen(PELORINP_PATH, RTLD_NOW);
    ASSERT_NE(handle, nullptr) << ::dlerror();
    // dlsym takes the name as the linker sees it, so an entry point with a mangled C++ name would
    // not be found.
    for (const char* name : {"DllRegisterServer", "DllUnregisterServer", "DllGetClassObject", "DllCanUnloadNow"}) {
        EXPECT_NE(::dlsym(handle, name), nullptr) << name;
    }
}

}  // namespace
