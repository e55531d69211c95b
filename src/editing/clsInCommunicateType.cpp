// The member table of the editing interface object, in the order of its dispatch interface.
// Every argument is passed by reference, as the interface declares.
#include "component/ComponentModule.h"
#include "editing/clsInCommunicate.h"

namespace editing {

using automation::Arguments;
using automation::ByRef;
using automation::Variant;

namespace {
// Builds the table through which automation clients reach the editing interface object. Each entry
// ties a name and a dispatch id, counted up from this base, to a handler that unpacks the
// arguments, calls the C++ member and wraps the result in a Variant. Three helpers make the
// handlers for the common signatures, and lambdas cover the rest. The get and put of one property
// share an id, and the ids are part of the contract with clients, so existing ones must keep their
// numbers.
constexpr automation::DispId kFirst = 0x60030000;
using C = clsInCommunicate;
using Builder = automation::ClassBuilder<C>;

// For members without arguments or result. The member pointer is captured by value, so the handler
// stays valid after this helper returns.
Builder::Handler Nothing(void (C::*method)()) {
    return [method](C& c, Arguments&) {
        (c.*method)();
        // A member without a result still has to hand back a Variant, here a default-constructed
        // one.
        return Variant();
    };
}
// Fits only non-const members that return a string. ErrorValue is const and returns an
// enumeration, so it has its own lambda.
Builder::Handler TextGet(std::string (C::*getter)()) {
    return [getter](C& c, Arguments&) { return Variant((c.*getter)()); };
}
// The value being assigned arrives as argument 0.
Builder::Handler TextPut(void (C::*setter)(const std::string&)) {
    return [setter](C& c, Arguments& a) {
        (c.*setter)(a.String(0));
        return Variant();
    };
}
}  // namespace

const automation::TypeInfo& clsInCommunicate::TypeDescription() {
    // Built on the first call and kept for the rest of the process, so the reference handed to the
    // Object base in the constructor stays valid. Initialisation of a local static is thread-safe.
    static const automation::TypeInfo type =
        Builder("clsInCommunicate", "{4CE8ED36-74EE-11D3-B535-00C04F843938}", "_clsInCommunicate",
                "{7557B459-0F05-11D4-85A7-00C04F843938}", &component::PelorinPModule())
            .Method("ShowForm", kFirst + 0, {}, "PelorinError",
                    [](C& c, Arguments&) { return Variant(static_cast<int32_t>(c.ShowForm())); })
            .Get("SourceRTF", kFirst + 1, "String", TextGet(&C::SourceRTF))
            .Put("SourceRTF", kFirst + 1, ByRef("RTF", "String"), TextPut(&C::SetSourceRTF))
            .Method("InsertSourceRTF", kFirst + 2,
                    {ByRef("RTF", "String"), automation::OptionalByRef("AtEnd", "Boolean", Variant(false))}, "",
                    [](C& c, Arguments& a) {
                        // AtEnd may be left out by the caller; its declared default is false.
                        c.InsertSourceRTF(a.String(0), a.Bool(1));
                        return Variant();
                    })
            .Get("TargetRTF", kFirst + 3, "String", TextGet(&C::TargetRTF))
            .Put("TargetRTF", kFirst + 3, ByRef("RTF", "String"), TextPut(&C::SetTargetRTF))
            .Get("SourceText", kFirst + 4, "String", TextGet(&C::SourceText))
            .Get("TargetText", kFirst + 5, "String", TextGet(&C::TargetText))
            .Method("FindSegment", kFirst + 6,
                    {ByRef("Text", "String"), ByRef("NC", "Long"), ByRef("NF", "Long"), ByRef("NT", "Long")}, "Boolean",
                    [](C& c, Arguments& a) {
                        std::string text = a.String(0);
                        // The numbers are copied into locals because FindSegment changes them
                        // through references.
                        int32_t nc = a.Long(1), nf = a.Long(2), nt = a.Long(3);
                        const bool found = c.FindSegment(text, nc, nf, nt);
                        // Writing the locals back after the call is what makes the new numbers
                        // visible to the caller, whether or not a segment was found.
                        a[1] = Variant(nc);
                        a[2] = Variant(nf);
                        a[3] = Variant(nt);
                        return Variant(found);
                    })
            .Get("ErrorValue", kFirst + 7, "PelorinError",
                 [](C& c, Arguments&) { return Variant(static_cast<int32_t>(c.ErrorValue())); })
            .Put("ErrorValue", kFirst + 7, ByRef("Value", "PelorinError"),
                 [](C& c, Arguments& a) {
                     // The enumeration crosses the interface as a Long in both directions.
                     c.SetErrorValue(static_cast<component::PelorinError>(a.Long(0)));
                     return Variant();
                 })
            .Put("AutoColour", kFirst + 8, ByRef("Colour", "Long"),
                 [](C& c, Arguments& a) {
                     // The interface has only a signed Long for colours. The cast keeps all 32
                     // bits, so -2147483643 becomes 0x80000005.
                     c.SetAutoColour(static_cast<uint32_t>(a.Long(0)));
                     return Variant();
                 })
            .Method("SetColour", kFirst + 9, {ByRef("ColourID", "Byte"), ByRef("NewColour", "Long")}, "",
                    [](C& c, Arguments& a) {
                        // The id is a Byte, from 0 to 255; SetColour itself checks it against the
                        // table size.
                        c.SetColour(a.Byte(0), static_cast<uint32_t>(a.Long(1)));
                        return Variant();
                    })
            .Method("GetTranslation", kFirst + 10, {}, "", Nothing(&C::GetTranslation))
            .Put("LockFormatting", kFirst + 11, ByRef("Locked", "Boolean"),
                 [](C& c, Arguments& a) {
                     c.SetLockFormatting(a.Bool(0));
                     return Variant();
                 })
            .Put("SourceWAText", kFirst + 12, ByRef("Text", "String"), TextPut(&C::SetSourceWAText))
            .Get("SourceWAText", kFirst + 12, "String", TextGet(&C::SourceWAText))
            .Put("TargetWAText", kFirst + 13, ByRef("Text", "String"), TextPut(&C::SetTargetWAText))
            .Get("TargetWAText", kFirst + 13, "String", TextGet(&C::TargetWAText))
            .Method("IsFontAvailable", kFirst + 14, {ByRef("FontName", "String")}, "Boolean",
                    [](C& c, Arguments& a) { return Variant(c.IsFontAvailable(a.String(0))); })
            .Put("SlideInfoText", kFirst + 15, ByRef("Text", "String"), TextPut(&C::SetSlideInfoText))
            .Method("PutOnClipboard", kFirst + 16, {ByRef("sRTF", "String")}, "",
                    [](C& c, Arguments& a) {
                        c.PutOnClipboard(a.String(0));
                        return Variant();
                    })
            .Build();
    return type;
}

}  // namespace editing
