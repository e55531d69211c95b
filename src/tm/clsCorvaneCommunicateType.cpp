// The bridge's member table, in interface order. Every member but the three a client may call
// (UpdateCorvanePlaceButtons, CanAddAsNewTranslation, AddAsNewTranslation) is hidden.
#include "component/ComponentModule.h"
#include "tm/clsCorvaneCommunicate.h"

namespace tmbridge {

using automation::Arguments;
using automation::Variant;

namespace {
// Member n of the table has the number kFirst + n, so AddAsNewTranslation, at offset 22, is
// 0x60030016. Clients may be bound to these numbers: keep the existing offsets and give a new
// member the next free one.
constexpr automation::DispId kFirst = 0x60030000;

// Wraps a method without a result. The member pointer is copied into the handler, the arguments
// are ignored, and an empty Variant is returned because a handler has to return something.
// Exceptions from the method pass through.
template <class F>
automation::ClassBuilder<clsCorvaneCommunicate>::Handler Do(F f) {
    return [f](clsCorvaneCommunicate& c, Arguments&) {
        (c.*f)();
        return Variant();
    };
}
// The method's C++ return type decides what the Variant holds, so it must agree with the type name
// in the table: bool with "Boolean", int16_t with "Integer", int32_t with "Long", a Ref with
// "Object". Const methods such as CorvaneApp fit as well, since F is deduced.
template <class F>
automation::ClassBuilder<clsCorvaneCommunicate>::Handler Answer(F f) {
    return [f](clsCorvaneCommunicate& c, Arguments&) { return Variant((c.*f)()); };
}
}  // namespace

// The constructor passes this description to its base class, so it has to be available before the
// first object exists. A local static ensures that: it is built once, on the first call, and every
// later call returns the same object.
const automation::TypeInfo& clsCorvaneCommunicate::TypeDescription() {
    using C = clsCorvaneCommunicate;
    // Hidden() marks the member just before it, so it must stay on that member's line when entries
    // are moved. The parameter lists are all empty, which is why the handlers can ignore their
    // arguments.
    static const automation::TypeInfo type =
        automation::ClassBuilder<C>("clsCorvaneCommunicate", "{4CE8ED39-74EE-11D3-B535-00C04F843938}",
                                    "_clsCorvaneCommunicate", "{7557B45B-0F05-11D4-85A7-00C04F843938}",
                                    &component::PelorinPModule())
            .NotCreatable()
            .Method("SetTranslation", kFirst + 0, {}, "Boolean", Answer(&C::SetTranslation)).Hidden()
            .Method("GetTranslation", kFirst + 1, {}, "Boolean", Answer(&C::GetTranslation)).Hidden()
            .Get("CurrentScore", kFirst + 2, "Integer", Answer(&C::CurrentScore)).Hidden()
            .Method("Search", kFirst + 3, {}, "Long", Answer(&C::Search)).Hidden()
            .Method("NavigateLeft", kFirst + 4, {}, "", Do(&C::NavigateLeft)).Hidden()
            .Method("NavigateRight", kFirst + 5, {}, "", Do(&C::NavigateRight)).Hidden()
            .Method("UpdateCorvaneButtons", kFirst + 6, {}, "", Do(&C::UpdateCorvaneButtons)).Hidden()
            .Method("UpdateCorvanePlaceButtons", kFirst + 7, {}, "", Do(&C::UpdateCorvanePlaceButtons))
            .Method("AssignCorvaneObjects", kFirst + 8, {}, "", Do(&C::AssignCorvaneObjects)).Hidden()
            .Method("GetTerm", kFirst + 9, {}, "", Do(&C::GetTerm)).Hidden()
            .Method("GetNextTerm", kFirst + 10, {}, "", Do(&C::GetNextTerm)).Hidden()
            .Method("GetPreviousTerm", kFirst + 11, {}, "", Do(&C::GetPreviousTerm)).Hidden()
            .Method("GetPlaceable", kFirst + 12, {}, "", Do(&C::GetPlaceable)).Hidden()
            .Method("GetNextPlaceable", kFirst + 13, {}, "", Do(&C::GetNextPlaceable)).Hidden()
            .Method("GetPrevPlaceable", kFirst + 14, {}, "", Do(&C::GetPrevPlaceable)).Hidden()
            .Method("IsCorvaneOpen", kFirst + 15, {}, "Boolean", Answer(&C::IsCorvaneOpen)).Hidden()
            .Method("IsMemoryOpen", kFirst + 16, {}, "Boolean", Answer(&C::IsMemoryOpen)).Hidden()
            .Method("GetCorvane", kFirst + 17, {}, "Object", Answer(&C::GetCorvane)).Hidden()
            .Get("CorvaneApp", kFirst + 18, "Object", Answer(&C::CorvaneApp)).Hidden()
            .Get("TranslationMemory", kFirst + 19, "Object", Answer(&C::TranslationMemory)).Hidden()
            .Method("Concordance", kFirst + 20, {}, "", Do(&C::Concordance)).Hidden()
            .Get("CanAddAsNewTranslation", kFirst + 21, "Boolean", Answer(&C::CanAddAsNewTranslation))
            .Method("AddAsNewTranslation", kFirst + 22, {}, "Boolean", Answer(&C::AddAsNewTranslation))
            .Build();
    return type;
}

}  // namespace tmbridge
