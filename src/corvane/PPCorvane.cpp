// The segment-lookup control.
#include "corvane/PPCorvane.h"

#include "corvane/CorvaneApplication.h"
#include "corvane/CorvaneModule.h"
#include "corvane/CorvaneTypeLib.h"

namespace corvane {
namespace {

using automation::Arguments;
using automation::ByRef;
using automation::ByVal;
using automation::Variant;
namespace ids = typelib::dispid::lookup;

}  // namespace

// The description is built on the first call and shared by all instances. Its lambdas turn
// automation arguments into calls of the methods below, and an unset object property reads as
// Nothing.
const automation::TypeInfo& PPCorvane::TypeOf() {
    static const automation::TypeInfo type =
        automation::ClassBuilder<PPCorvane>("PPCorvane", typelib::kLookupControlClsid, "_PPCorvane",
                                            typelib::kLookupControlIid, &Module())
            .PutRef("TMMemory", ids::TMMemory, ByVal("Memory", "Object"),
                    [](PPCorvane& c, Arguments& a) { c.SetTMMemory(a.ObjectRef(0)); return Variant(); })
            .Get("TMMemory", ids::TMMemory, "Object",
                 [](PPCorvane& c, Arguments&) { return c.memory_ ? Variant(c.memory_) : Variant::Nothing(); })
            .PutRef("TMApplication", ids::TMApplication, ByVal("Application", "Object"),
                    [](PPCorvane& c, Arguments& a) { c.SetTMApplication(a.ObjectRef(0)); return Variant(); })
            .Get("TMApplication", ids::TMApplication, "Object",
                 [](PPCorvane& c, Arguments&) { return c.application_ ? Variant(c.application_) : Variant::Nothing(); })
            .Method("LookUpSegment", ids::LookUpSegment,
                    {ByRef("Text", "String"), ByRef("NC", "Long"), ByRef("NF", "Long"), ByRef("NT", "Long")}, "Boolean",
                    [](PPCorvane& c, Arguments& a) {
                        // The ByRef arguments are worked on as local copies and written back only
                        // after the lookup returns, so one that throws leaves the caller's
                        // variables as they were. The counts passed in don't matter, since the
                        // lookup sets all three.
                        return Guarded([&] {
                            std::string text = a.String(0);
                            int32_t nc = a.Long(1), nf = a.Long(2), nt = a.Long(3);
                            const bool found = c.LookUpSegment(text, nc, nf, nt);
                            a[0] = text;
                            a[1] = nc;
                            a[2] = nf;
                            a[3] = nt;
                            return Variant(found);
                        });
                    })
            .Help("Whether the text has matches; NC exact matches, NF fuzzy matches, NT terms")
            .Method("RegisterWithClientCode", ids::RegisterWithClientCode, {ByVal("ClientCode", "Long")}, "",
                    [](PPCorvane& c, Arguments& a) { c.RegisterWithClientCode(a.Long(0)); return Variant(); })
            .Build();
    return type;
}

PPCorvane::PPCorvane() : Object(TypeOf()) {}

// Neither setter checks what kind of object it is given. An unsuitable one is noticed only when
// LookUpSegment casts it.
void PPCorvane::SetTMMemory(automation::Ref<automation::Object> memory) { memory_ = std::move(memory); }
void PPCorvane::SetTMApplication(automation::Ref<automation::Object> application) { application_ = std::move(application); }

// A wrong code throws before the flag is set, so lookups stay barred unless an earlier
// registration succeeded.
void PPCorvane::RegisterWithClientCode(int32_t clientCode) {
    // The code is Corvane's own setting, read afresh: the control may live in a process
    // where no application object runs.
    if (clientCode != CorvaneSettings::Load().clientCode)
        throw CorvaneError(error::ClientRefused, "Client code " + std::to_string(clientCode) + " is not accepted.");
    registered_ = true;
}

bool PPCorvane::LookUpSegment(std::string& text, int32_t& nc, int32_t& nf, int32_t& nt) {
    if (!registered_) throw CorvaneError(error::ClientRefused, "The control has not been registered with a client code.");
    // A memory set directly wins over the application's. The fallback goes into this local and not
    // into memory_, so each lookup asks the application again and follows whichever memory it has
    // open by then.
    automation::Ref<automation::Object> memoryObject = memory_;
    if (!memoryObject && application_) {
        // For an application object of another kind the cast gives null, and the lookup goes on as
        // if no memory had been found.
        if (auto* app = dynamic_cast<CorvaneApplication*>(application_.get())) memoryObject = app->TranslationMemory();
    }
    // Require deals with the empty reference first, so a null after the cast can only mean an
    // object of the wrong type. The two cases thus reach the caller as different errors.
    auto* memory = dynamic_cast<CorvaneMemory*>(&automation::Require(memoryObject));
    if (!memory) throw CorvaneError(error::NotCorvaneObject, "TMMemory is not a Corvane memory.");
    MemorySession& session = memory->session();
    const RtfSegment query = ReadRtfSegment(text);
    // The search settings are taken from the session's server at each call, not kept in the
    // control, so a change there counts from the next lookup.
    const std::vector<Match> matches = session.memory().Search(query.segment, session.server().settings.search);
    nc = nf = 0;
    // The conditional picks the counter itself, not its value, and the increment lands there:
    // scores of 100, 87 and 75 give nc = 1 and nf = 2.
    for (const Match& match : matches) (match.score == kExactScore ? nc : nf) += 1;
    nt = static_cast<int32_t>(session.memory().FindTerms(query.segment.Text()).size());
    // Terms don't count towards the result: a text with three terms but no match returns false
    // with nt = 3.
    return !matches.empty();
}

}  // namespace corvane
