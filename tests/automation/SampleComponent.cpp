// A small in-process server used to test registration, class factories and the unload rule.
#include "automation/ComponentServer.h"
#include "automation/TypeInfo.h"

namespace {

// Builds a complete server out of function-local statics and forwards the C exports to it. The
// first call to Server constructs the library, which in turn constructs the two types and their
// shared counter, so nothing depends on the order in which globals are initialized. The types and
// the server get the same counter, which ties living objects to the unload answer.
automation::ModuleCounter& Module() {
    static automation::ModuleCounter module;
    return module;
}

// One C++ class serves both registered classes; the type handed to the constructor decides which
// of them an object is.
class Widget : public automation::Object {
public:
    explicit Widget(const automation::TypeInfo& type) : Object(type) {}
};

const automation::TypeInfo& WidgetType() {
    static const automation::TypeInfo type =
        automation::ClassBuilder<Widget>("Widget", "{A0000000-0000-0000-0000-000000000001}", "_Widget",
                                         "{A0000000-0000-0000-0000-000000000002}", &Module())
            .Method("Ping", 1, {}, "String", [](Widget&, automation::Arguments&) { return automation::Variant("pong"); })
            .Build();
    return type;
}

// The class is in the library and has a factory below, so a refusal to create it comes from the
// NotCreatable mark and not from a missing entry.
const automation::TypeInfo& InternalType() {
    static const automation::TypeInfo type =
        automation::ClassBuilder<Widget>("Internal", "{A0000000-0000-0000-0000-000000000003}", "_Internal",
                                         "{A0000000-0000-0000-0000-000000000004}", &Module())
            .NotCreatable()
            .Build();
    return type;
}

const automation::TypeLibrary& Library() {
    static const automation::TypeLibrary library = [] {
        automation::TypeLibrary lib("SampleLib", "{A0000000-0000-0000-0000-0000000000FF}", 1033);
        lib.AddClass(WidgetType());
        lib.AddClass(InternalType());
        return lib;
    }();
    return library;
}

automation::ComponentServer& Server() {
    // Each row pairs a type with a function that creates an object of that same type. If the two
    // differed, clients would get an object that describes itself as another class.
    static automation::ComponentServer server(
        Library(), Module(),
        {{&WidgetType(), [] { return automation::Ref<automation::Object>(new Widget(WidgetType())); }},
         {&InternalType(), [] { return automation::Ref<automation::Object>(new Widget(InternalType())); }}},
        reinterpret_cast<const void*>(&Server));
    return server;
}

}  // namespace

// The exports stand outside the unnamed namespace, which would give them internal linkage and hide
// them from dlsym.
extern "C" int32_t DllRegisterServer() { return Server().RegisterServer(); }
extern "C" int32_t DllUnregisterServer() { return Server().UnregisterServer(); }
extern "C" int32_t DllGetClassObject(const void* clsid, const void* iid, void** factory) {
    return Server().GetClassObject(static_cast<const automation::Guid*>(clsid), static_cast<const automation::Guid*>(iid),
                                   factory);
}
extern "C" int32_t DllCanUnloadNow() { return Server().CanUnloadNow(); }
