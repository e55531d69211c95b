// Connecting to the translation-memory application, the check before every operation, and
// letting go.
#include <utility>

#include "automation/Activation.h"
#include "automation/Error.h"
#include "component/ComponentState.h"
#include "component/EditingWindowPort.h"
#include "component/modMessages.h"
#include "corvane/CorvaneTypeLib.h"
#include "platform/Platform.h"
#include "tm/ClientCode.h"
#include "tm/TmState.h"
#include "tm/clsCorvaneCommunicate.h"
#include "tm/modTmUtils.h"

namespace tmbridge {

using automation::Ref;
using automation::Object;
namespace ctl = corvane::typelib;

namespace {

constexpr const char* kCarriageReturn = "\r";

component::PelorinError& CurrentError() { return component::State().currentError; }

// The two texts stand on separate lines of one box. Callers test only for Retry, so any other
// answer ends their loop.
platform::MsgBoxResult AskRetry(int first, int second, int title) {
    return platform::Current().dialogs().MessageBox(
        {component::Message(first) + kCarriageReturn + component::Message(second), component::Message(title),
         platform::MsgBoxButtons::RetryCancel, platform::MsgBoxIcon::Exclamation});
}

}  // namespace

// Uses the two plain checks, not EnsureCorvaneReady, so that construction never opens a Retry box.
// The object is built either way; the shared error value is the only sign of a failure.
clsCorvaneCommunicate::clsCorvaneCommunicate() : Object(TypeDescription()) {
    if (!IsCorvaneOpen()) {
        CurrentError() = component::PLR_Err_NoCorvane;
    } else if (!IsMemoryOpen()) {
        CurrentError() = component::PLR_Err_NoMemoryOpen;
    } else {
        AssignCorvaneObjects();
        if (CurrentError() == component::PLR_Err_OK) ctl::CorvaneApplication(CorvaneObjects().application).SetDetached(false);
    }
}

// Both calls go through the stored application, so the references are released last.
void clsCorvaneCommunicate::FinalRelease() {
    // Each step ignores failures: the application may have gone already.
    ctl::CorvaneApplication app(CorvaneObjects().application);
    // Two separate try blocks, so that a failed SetDetached does not keep Disconnect from being
    // tried.
    try {
        app.SetDetached(true);
    } catch (const automation::Error&) {
    }
    try {
        app.Disconnect();
    } catch (const automation::Error&) {
    }
    ReleaseCorvaneObjects();
}

bool clsCorvaneCommunicate::IsCorvaneOpen() {
    try {
        // The reference lives only for this check; the objects kept in CorvaneObjects() are not
        // touched.
        Ref<Object> attached = automation::GetObject(ctl::kApplicationClass);
        return static_cast<bool>(attached);
    } catch (const automation::Error&) {
        return false;
    }
}

bool clsCorvaneCommunicate::IsMemoryOpen() {
    try {
        Ref<Object> app = automation::GetObject(ctl::kApplicationClass);
        Ref<Object> memory = automation::GetProperty(automation::Require(app), "TranslationMemory").ToObject();
        // The name itself is thrown away. Reading it is the test: a memory that cannot give it
        // raises the error that answers false.
        automation::GetProperty(automation::Require(memory), "FileName");
        return true;
    } catch (const automation::Error&) {
        return false;
    }
}

// A failed attach and a failed registration end alike: the error value is set and null is
// returned. Each successful call registers the client again.
Ref<Object> clsCorvaneCommunicate::GetCorvane() {
    try {
        Ref<Object> app = automation::GetObject(ctl::kApplicationClass);
        automation::CallMethod(automation::Require(app), "RegisterClient", {automation::Variant(ClientCode())});
        return app;
    } catch (const automation::Error&) {
        CurrentError() = component::PLR_Err_NoCorvane;
        return nullptr;
    }
}

void clsCorvaneCommunicate::AssignCorvaneObjects() {
    TmState& objects = CorvaneObjects();
    objects.application = GetCorvane();
    if (CurrentError() != component::PLR_Err_OK) return;
    Pause(1);
    // A failure ends the procedure; what was taken before it stays.
    try {
        // Each object is read from the one before it, so the order is fixed. If SearchResult
        // fails, for example, the new memory is kept beside the former result and terms.
        objects.memory = ctl::CorvaneApplication(objects.application).TranslationMemory().object();
        objects.result = ctl::CorvaneMemory(objects.memory).SearchResult().object();
        objects.terms = ctl::CorvaneResult(objects.result).Terms().object();
    } catch (const automation::Error&) {
    }
}

Ref<Object> clsCorvaneCommunicate::CorvaneApp() const { return CorvaneObjects().application; }
Ref<Object> clsCorvaneCommunicate::TranslationMemory() const { return CorvaneObjects().memory; }

// Returns false in every case, so that a caller can record the error, hide the window and report
// failure in one return statement.
bool clsCorvaneCommunicate::FailWith(int32_t code) {
    CurrentError() = static_cast<component::PelorinError>(code);
    component::EditingWindow().Hide();
    return false;
}

bool clsCorvaneCommunicate::MemoryLoop() {
    for (;;) {
        if (IsMemoryOpen()) {
            AssignCorvaneObjects();
            // Search calls EnsureCorvaneReady again. While the application and memory stay open,
            // both checks pass there and the call does not come back into this loop.
            Search();
            return true;
        }
        if (AskRetry(24, 25, 26) != platform::MsgBoxResult::Retry) return FailWith(component::PLR_Err_NoMemoryOpen);
    }
}

// MemoryLoop has the last word, so true means that a memory was found as well as the application.
// A cancel there leaves PLR_Err_NoMemoryOpen, not PLR_Err_NoCorvane.
bool clsCorvaneCommunicate::CorvaneLoop() {
    for (;;) {
        if (IsCorvaneOpen()) {
            AssignCorvaneObjects();
            // Search runs this same check again; when no memory is open it shows the memory
            // message itself, and the loop below then asks once more.
            Search();
            return MemoryLoop();
        }
        if (AskRetry(21, 22, 23) != platform::MsgBoxResult::Retry) return FailWith(component::PLR_Err_NoCorvane);
    }
}

// When both checks pass at once, the stored objects are used as they are; only the two loops take
// them again.
bool clsCorvaneCommunicate::EnsureCorvaneReady() {
    if (IsCorvaneOpen()) return IsMemoryOpen() || MemoryLoop();
    return CorvaneLoop();
}

}  // namespace tmbridge
