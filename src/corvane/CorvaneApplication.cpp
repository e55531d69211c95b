// The application object: its member table, its clients and the open memory.
#include "corvane/CorvaneApplication.h"

#include "automation/Conversions.h"
#include "automation/RunningObjectTable.h"
#include "corvane/CorvaneModule.h"
#include "corvane/CorvaneTypeLib.h"
#include "corvane/MtSettings.h"

namespace corvane {
namespace {

using automation::Arguments;
using automation::ByVal;
using automation::Variant;
namespace ids = typelib::dispid::application;

}  // namespace

// Exposes the application to automation clients and owns the one memory open at a time. The member
// table forwards calls to the methods below, which keep their common state in server_, a
// ServerState shared with the memory session. Most methods first require the server to be running,
// and Quit or the final release ends that for good. Opening or creating a memory replaces the
// current session, and closing it leaves objects that clients still hold attached to a closed
// session. Start both makes the object and publishes it in the running object table.
const automation::TypeInfo& CorvaneApplication::TypeOf() {
    using App = CorvaneApplication;
    // Built on the first call and kept from then on; the constructor passes the same table to
    // Object for each instance.
    static const automation::TypeInfo type =
        automation::ClassBuilder<App>("CorvaneApplication", typelib::kApplicationClsid, "CorvaneApplication",
                                      typelib::kApplicationIid, &Module())
            .NotCreatable()
            .Get("TranslationMemory", ids::TranslationMemory, "CorvaneMemory",
                 [](App& a, Arguments&) {
                     return Guarded([&] { return Variant(automation::Ref<automation::Object>(a.TranslationMemory())); });
                 })
            .Help("The open memory; Nothing when none is open")
            .Put("Detached", ids::Detached, ByVal("Detached", "Boolean"),
                 [](App& a, Arguments& args) { return Guarded([&] { a.SetDetached(args.Bool(0)); return Variant(); }); })
            .Get("Detached", ids::Detached, "Boolean",
                 [](App& a, Arguments&) { return Guarded([&] { return Variant(a.Detached()); }); })
            .Get("CopySourceOnNoMatch", ids::CopySourceOnNoMatch, "Boolean",
                 [](App& a, Arguments&) { return Guarded([&] { return Variant(a.CopySourceOnNoMatch()); }); })
            .Put("CopySourceOnNoMatch", ids::CopySourceOnNoMatch, ByVal("Value", "Boolean"),
                 [](App& a, Arguments& args) {
                     return Guarded([&] { a.SetCopySourceOnNoMatch(args.Bool(0)); return Variant(); });
                 })
            .Method("Disconnect", ids::Disconnect, {}, "",
                    [](App& a, Arguments&) { return Guarded([&] { a.Disconnect(); return Variant(); }); })
            .Method("RegisterClient", ids::RegisterClient, {ByVal("ClientCode", "Long")}, "",
                    [](App& a, Arguments& args) {
                        return Guarded([&] { a.RegisterClient(args.Long(0)); return Variant(); });
                    })
            .Method("OpenMemory", ids::OpenMemory, {ByVal("FileName", "String")}, "",
                    [](App& a, Arguments& args) { return Guarded([&] { a.OpenMemory(args.String(0)); return Variant(); }); })
            .Method("CloseMemory", ids::CloseMemory, {}, "",
                    [](App& a, Arguments&) { return Guarded([&] { a.CloseMemory(); return Variant(); }); })
            .Method("Quit", ids::Quit, {}, "",
                    [](App& a, Arguments&) { return Guarded([&] { a.Quit(); return Variant(); }); })
            .Get("MinimumMatchValue", ids::MinimumMatchValue, "Long",
                 [](App& a, Arguments&) { return Guarded([&] { return Variant(a.MinimumMatchValue()); }); })
            .Put("MinimumMatchValue", ids::MinimumMatchValue, ByVal("Value", "Long"),
                 [](App& a, Arguments& args) {
                     return Guarded([&] { a.SetMinimumMatchValue(args.Long(0)); return Variant(); });
                 })
            .Get("MaximumMatches", ids::MaximumMatches, "Long",
                 [](App& a, Arguments&) { return Guarded([&] { return Variant(a.MaximumMatches()); }); })
            .Put("MaximumMatches", ids::MaximumMatches, ByVal("Value", "Long"),
                 [](App& a, Arguments& args) {
                     return Guarded([&] { a.SetMaximumMatches(args.Long(0)); return Variant(); });
                 })
            .Get("ClientCount", ids::ClientCount, "Long",
                 [](App& a, Arguments&) { return Guarded([&] { return Variant(a.ClientCount()); }); })
            .Get("ConcordanceCount", ids::ConcordanceCount, "Long",
                 [](App& a, Arguments&) { return Guarded([&] { return Variant(a.ConcordanceCount()); }); })
            .Help("Number of units the last concordance search found")
            .Get("ConcordanceSource", ids::ConcordanceSource, "String",
                 [](App& a, Arguments& args) { return Guarded([&] { return Variant(a.ConcordanceSource(args.Long(0))); }); },
                 {ByVal("Index", "Long")})
            .Get("ConcordanceTarget", ids::ConcordanceTarget, "String",
                 [](App& a, Arguments& args) { return Guarded([&] { return Variant(a.ConcordanceTarget(args.Long(0))); }); },
                 {ByVal("Index", "Long")})
            .Get("ConcordancePhrase", ids::ConcordancePhrase, "String",
                 [](App& a, Arguments&) {
                     // The running check stands here because this handler reads the results
                     // directly, whereas ConcordanceSource and ConcordanceTarget get it through
                     // ConcordanceAt.
                     return Guarded([&] { a.server_->RequireRunning(); return Variant(a.LastConcordance().phrase); });
                 })
            .Method("CreateMemory", ids::CreateMemory,
                    {ByVal("FileName", "String"), ByVal("SourceLanguage", "String"), ByVal("TargetLanguage", "String")}, "",
                    [](App& a, Arguments& args) {
                        return Guarded([&] {
                            a.CreateMemory(args.String(0), args.String(1), args.String(2));
                            return Variant();
                        });
                    })
            .Build();
    return type;
}

// The state is held by shared_ptr because each MemorySession is given it too and can outlive this
// object in a client's hands. Settings are loaded before anything can be called.
CorvaneApplication::CorvaneApplication() : Object(TypeOf()), server_(std::make_shared<ServerState>()) {
    server_->settings = CorvaneSettings::Load();
}

CorvaneApplication::~CorvaneApplication() = default;

// Publishing waits until `app` holds the object, since Publish makes a further Ref from `this` and
// hands it to the table.
automation::Ref<CorvaneApplication> CorvaneApplication::Start() {
    automation::Ref<CorvaneApplication> app(new CorvaneApplication());
    app->Publish();
    return app;
}

// The returned cookie is what Quit needs to take the entry back; zero in registration_ means there
// is no entry.
void CorvaneApplication::Publish() {
    registration_ = automation::RunningObjectTable::Instance().Register(typelib::kApplicationClass,
                                                                        automation::Ref<automation::Object>(this));
}

// Covers an object that ends without Quit; after Quit, running is already false and nothing is
// left to do. The session is closed directly because CloseMemory would fail its running check once
// the flag is down. Closing matters as clients may still hold objects of that session.
void CorvaneApplication::FinalRelease() {
    if (server_->running) {
        server_->running = false;
        if (session_) session_->Close();
    }
}

// Takes a memory that is already open, so a failed open or create never gets this far and the
// previous memory stays in use.
void CorvaneApplication::OpenSession(std::unique_ptr<Memory> memory) {
    CloseMemory();
    // CloseMemory clears the notice, so the new one is set after it, and it must be read before
    // the memory is moved into the session.
    memoryNotice_ = memory->OpenNotice();
    session_ = std::make_shared<MemorySession>(server_, std::move(memory));
    memory_ = automation::New<CorvaneMemory>(session_);
}

// Only the opening itself is inside the try: a StoreError becomes the CannotOpenMemory error
// clients see, with the store's text, and anything else passes through unchanged. The swap to the
// new memory happens after that, outside the translation of errors.
void CorvaneApplication::OpenMemory(const std::string& path) {
    server_->RequireRunning();
    std::unique_ptr<Memory> memory;
    try {
        memory = Memory::Open(path);
    } catch (const StoreError& e) {
        throw CorvaneError(error::CannotOpenMemory, e.what());
    }
    OpenSession(std::move(memory));
}

// Follows the same order as OpenMemory: the new memory must exist before the current one is
// closed, so a failed creation leaves the current one open.
void CorvaneApplication::CreateMemory(const std::string& path, const std::string& sourceLanguage,
                                      const std::string& targetLanguage) {
    server_->RequireRunning();
    std::unique_ptr<Memory> memory;
    try {
        memory = Memory::Create(path, sourceLanguage, targetLanguage);
    } catch (const StoreError& e) {
        throw CorvaneError(error::CannotOpenMemory, e.what());
    }
    OpenSession(std::move(memory));
}

// Calling this with no memory open is harmless and just leaves the fields empty, which OpenSession
// relies on when it opens the first one.
void CorvaneApplication::CloseMemory() {
    server_->RequireRunning();
    // Objects clients still hold keep the session, closed: their calls fail with MemoryClosed.
    if (session_) session_->Close();
    session_.reset();
    memory_.Reset();
    memoryNotice_.clear();
}

// A second call returns quietly instead of failing, unlike the other members that need a running
// server.
void CorvaneApplication::Quit() {
    if (!server_->running) return;
    // Must come before running is cleared, because CloseMemory itself requires a running server.
    CloseMemory();
    server_->running = false;
    if (registration_) {
        // The field is zeroed before Revoke because releasing the table's reference can run code
        // on this object or end it; no member may be touched after that call.
        const uint32_t cookie = std::exchange(registration_, 0);
        automation::RunningObjectTable::Instance().Revoke(cookie);  // may drop the table's reference to us
    }
}

// The viewer is stored in the shared state, replacing any earlier one. There is no running check,
// so the host can set it at any time.
void CorvaneApplication::SetConcordanceViewer(std::function<void(const ConcordanceResults&)> viewer) {
    server_->showConcordance = std::move(viewer);
}

// Gives an empty reference when no memory is open, which is not an error.
automation::Ref<CorvaneMemory> CorvaneApplication::TranslationMemory() const {
    server_->RequireRunning();
    return memory_;
}

// This is a count and not a flag: each False adds a client and each True takes one away, even when
// a client repeats itself. From 0, two False calls give 2; one True leaves 1 and Detached still
// reads False; a second True gives 0 and it reads True. More True calls stay at 0.
void CorvaneApplication::SetDetached(bool detached) {
    server_->RequireRunning();
    if (detached) server_->attachedClients = std::max(0, server_->attachedClients - 1);
    else ++server_->attachedClients;
}

bool CorvaneApplication::Detached() const {
    server_->RequireRunning();
    return server_->attachedClients == 0;
}

bool CorvaneApplication::CopySourceOnNoMatch() const {
    server_->RequireRunning();
    return server_->settings.copySourceOnNoMatch;
}

void CorvaneApplication::SetCopySourceOnNoMatch(bool value) {
    server_->RequireRunning();
    server_->settings.SaveCopySourceOnNoMatch(value);
}

// Lowers only the count of registered clients, never below 0. The attached count, the open memory
// and the running state are left as they are.
void CorvaneApplication::Disconnect() {
    server_->RequireRunning();
    server_->registeredClients = std::max(0, server_->registeredClients - 1);
}

// A wrong code raises ClientRefused before the count changes. One client that registers twice
// counts twice and needs two Disconnect calls to balance.
void CorvaneApplication::RegisterClient(int32_t clientCode) {
    server_->RequireRunning();
    if (clientCode != server_->settings.clientCode)
        throw CorvaneError(error::ClientRefused, "Client code " + std::to_string(clientCode) + " is not accepted.");
    ++server_->registeredClients;
}

int32_t CorvaneApplication::MinimumMatchValue() const {
    server_->RequireRunning();
    return server_->settings.search.minimumScore;
}

// Both bounds are allowed values. Anything outside raises an error before the settings are
// touched, so the old minimum stays in force.
void CorvaneApplication::SetMinimumMatchValue(int32_t value) {
    server_->RequireRunning();
    if (value < kLowestMinimumMatchValue || value > 100)
        throw automation::Error(automation::error::InvalidPropertyValue, kErrorSource);
    server_->settings.SaveMinimumMatchValue(value);
}

int32_t CorvaneApplication::MaximumMatches() const {
    server_->RequireRunning();
    return static_cast<int32_t>(server_->settings.search.maxMatches);
}

// Accepts 1 up to and including kMostMatchesKept. Zero is refused, so it cannot be used to mean
// "no limit".
void CorvaneApplication::SetMaximumMatches(int32_t value) {
    server_->RequireRunning();
    if (value < 1 || value > kMostMatchesKept) throw automation::Error(automation::error::InvalidPropertyValue, kErrorSource);
    server_->settings.SaveMaximumMatches(value);
}

int32_t CorvaneApplication::ClientCount() const {
    server_->RequireRunning();
    return server_->registeredClients;
}

int32_t CorvaneApplication::ConcordanceCount() const {
    server_->RequireRunning();
    return static_cast<int32_t>(server_->concordance.hits.size());
}

// Clients count from 1: with 3 hits, index 3 reads hits[2], while 0 and 4 raise
// SubscriptOutOfRange. Testing for less than 1 first keeps a negative index from turning into a
// huge unsigned number. The reference points into the shared results and holds only until they are
// replaced, so callers copy what they need at once.
const ConcordanceHit& CorvaneApplication::ConcordanceAt(int32_t index) const {
    server_->RequireRunning();
    const auto& hits = server_->concordance.hits;
    if (index < 1 || static_cast<std::size_t>(index) > hits.size())
        throw automation::Error(automation::error::SubscriptOutOfRange, kErrorSource);
    return hits[static_cast<std::size_t>(index) - 1];
}

std::string CorvaneApplication::ConcordanceSource(int32_t index) const { return ConcordanceAt(index).unit.source.text; }
std::string CorvaneApplication::ConcordanceTarget(int32_t index) const { return ConcordanceAt(index).unit.target.text; }

// The provider is made from the settings on first use, unless UseMachineTranslation has set one
// before; later changes to those settings are not picked up here. The reference is good until
// UseMachineTranslation replaces the lookup.
MtLookup& CorvaneApplication::MachineTranslation() {
    if (!machineTranslation_) UseMachineTranslation(MakeMtProvider(MtSettings::Load()));
    return *machineTranslation_;
}

void CorvaneApplication::UseMachineTranslation(std::unique_ptr<MtProvider> provider) {
    machineTranslation_ = std::make_shared<MtLookup>(std::move(provider));
    // The function lives in the shared state, which a session can keep alive after this object is
    // gone. A weak_ptr lets it find the lookup without prolonging its life; once the lookup has
    // ended, the answer is nullopt, meaning no known origin.
    server_->machineTranslationOrigin = [lookup = std::weak_ptr<MtLookup>(machineTranslation_)](const std::string& source,
                                                                                               const std::string& target) {
        const auto alive = lookup.lock();
        return alive ? alive->OriginOfSavedTarget(source, target) : std::nullopt;
    };
}

}  // namespace corvane
