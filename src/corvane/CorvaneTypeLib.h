// Corvane's published interfaces, as a type library gives them to a client: class names,
// interface identifiers, dispatch ids and typed wrappers that call through
// automation::Object::Invoke, so the same client code works whether Corvane runs in this
// process or in another. This header is all a client of Corvane includes.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "automation/Object.h"
#include "automation/Variant.h"

namespace corvane::typelib {

// Gives client code typed access to objects that are reached through Invoke. A wrapper method
// picks a dispatch id and a member kind, packs its arguments into Variants, sends them down
// through Call and CallByRef to the held object, and converts the returned Variant to a C++ type.
// The wrappers keep no state but the object reference, so a property is asked of the object anew
// at each read. Object-valued properties come back wrapped in turn, which leads from application
// to memory to result to terms.
inline constexpr const char* kApplicationClass = "Corvane.Application.5";
inline constexpr const char* kLookupControlClass = "PPCorvaneLib.PPCorvane";

// An interface identifier is followed by that of its class, one higher in the first group:
// 2E8F67D0 is the application's interface and 2E8F67D1 its class. The lookup control belongs to a
// library of its own, with a separate series.
inline constexpr const char* kLibraryId = "{2E8F67C0-72EF-11D1-8F6F-00A0C9101CA1}";
inline constexpr const char* kApplicationIid = "{2E8F67D0-72EF-11D1-8F6F-00A0C9101CA1}";
inline constexpr const char* kApplicationClsid = "{2E8F67D1-72EF-11D1-8F6F-00A0C9101CA1}";
inline constexpr const char* kMemoryIid = "{2E8F67D2-72EF-11D1-8F6F-00A0C9101CA1}";
inline constexpr const char* kMemoryClsid = "{2E8F67D3-72EF-11D1-8F6F-00A0C9101CA1}";
inline constexpr const char* kResultIid = "{2E8F67D4-72EF-11D1-8F6F-00A0C9101CA1}";
inline constexpr const char* kResultClsid = "{2E8F67D5-72EF-11D1-8F6F-00A0C9101CA1}";
inline constexpr const char* kTermsIid = "{2E8F67D6-72EF-11D1-8F6F-00A0C9101CA1}";
inline constexpr const char* kTermsClsid = "{2E8F67D7-72EF-11D1-8F6F-00A0C9101CA1}";
inline constexpr const char* kLookupLibraryId = "{6F1C2A40-5B3E-4D2A-9C71-3A8E1F0B7D10}";
inline constexpr const char* kLookupControlIid = "{6F1C2A41-5B3E-4D2A-9C71-3A8E1F0B7D10}";
inline constexpr const char* kLookupControlClsid = "{6F1C2A42-5B3E-4D2A-9C71-3A8E1F0B7D10}";

// Dispatch ids. Once given they are never renumbered; new members take new numbers.
namespace dispid {
namespace application {
// Ids are unique only within one interface: 1 is TranslationMemory here, SearchResult in memory
// and Terms in result. An id therefore means something only together with the object it is invoked
// on.
inline constexpr automation::DispId TranslationMemory = 1;
inline constexpr automation::DispId Detached = 2;
inline constexpr automation::DispId CopySourceOnNoMatch = 3;
inline constexpr automation::DispId Disconnect = 4;
inline constexpr automation::DispId RegisterClient = 5;
inline constexpr automation::DispId OpenMemory = 6;
inline constexpr automation::DispId CloseMemory = 7;
inline constexpr automation::DispId Quit = 8;
inline constexpr automation::DispId MinimumMatchValue = 9;
inline constexpr automation::DispId MaximumMatches = 10;
inline constexpr automation::DispId ClientCount = 11;
inline constexpr automation::DispId ConcordanceCount = 12;
inline constexpr automation::DispId ConcordanceSource = 13;
inline constexpr automation::DispId ConcordanceTarget = 14;
inline constexpr automation::DispId ConcordancePhrase = 15;
inline constexpr automation::DispId CreateMemory = 16;
}  // namespace application
namespace memory {
inline constexpr automation::DispId SearchResult = 1;
inline constexpr automation::DispId MatchCount = 2;
inline constexpr automation::DispId ConcordanceSearch = 3;
inline constexpr automation::DispId SearchSegment = 4;
inline constexpr automation::DispId FileName = 5;
inline constexpr automation::DispId SourceLanguage = 6;
inline constexpr automation::DispId TargetLanguage = 7;
inline constexpr automation::DispId ReadOnly = 8;
inline constexpr automation::DispId UnitCount = 9;
}  // namespace memory
namespace result {
inline constexpr automation::DispId Terms = 1;
inline constexpr automation::DispId Score = 2;
inline constexpr automation::DispId TermCount = 3;
inline constexpr automation::DispId StoreTranslation = 4;
inline constexpr automation::DispId MoveNext = 5;
inline constexpr automation::DispId MovePrevious = 6;
inline constexpr automation::DispId PlaceableRTF = 7;
inline constexpr automation::DispId TranslationRTF = 8;
inline constexpr automation::DispId PlaceableCount = 9;
inline constexpr automation::DispId AddTranslation = 10;
inline constexpr automation::DispId CanAddTranslation = 11;
inline constexpr automation::DispId SourceText = 12;
inline constexpr automation::DispId TranslationText = 13;
inline constexpr automation::DispId MatchIndex = 14;
inline constexpr automation::DispId NumberNote = 15;
}  // namespace result
namespace terms {
inline constexpr automation::DispId TermText = 1;
// MoveNext is 2 here but 5 in result. Both are plain DispId values, so an id taken from the wrong
// namespace still compiles and would ask for a different member.
inline constexpr automation::DispId MoveNext = 2;
inline constexpr automation::DispId MovePrevious = 3;
inline constexpr automation::DispId SourceTerm = 4;
inline constexpr automation::DispId PartOfSpeech = 5;
inline constexpr automation::DispId Note = 6;
}  // namespace terms
namespace lookup {
inline constexpr automation::DispId TMMemory = 1;
inline constexpr automation::DispId TMApplication = 2;
// The numbers go from 2 to 5 here. Closing the gap would break clients that already hold these
// ids.
inline constexpr automation::DispId LookUpSegment = 5;
inline constexpr automation::DispId RegisterWithClientCode = 6;
}  // namespace lookup
}  // namespace dispid

// The base of the wrappers: holds the object; a wrapper around Nothing fails every call
// with automation error 91.
class Wrapper {
public:
    Wrapper() = default;
    // Nothing here checks that the object answers to the ids of the derived wrapper; pairing the
    // right object with the right wrapper is up to the caller.
    explicit Wrapper(automation::Ref<automation::Object> object) : object_(std::move(object)) {}
    const automation::Ref<automation::Object>& object() const { return object_; }
    // True says only that an object is held, not that a call on it will succeed.
    explicit operator bool() const { return static_cast<bool>(object_); }

protected:
    // The arguments are taken by value, so whatever the object writes back lands in this copy and
    // is lost on return. Members with by-reference arguments must go through CallByRef.
    automation::Variant Call(automation::DispId id, automation::MemberKind kind, std::vector<automation::Variant> args = {}) const {
        return CallByRef(id, kind, args);
    }
    // By-reference arguments write their results back into `args`.
    automation::Variant CallByRef(automation::DispId id, automation::MemberKind kind,
                                  std::vector<automation::Variant>& args) const {
        // Require deals with Nothing before Invoke is reached, so this one line covers the null
        // case for every wrapper call. The const applies to the wrapper's reference, not to the
        // object, whose state may well change.
        return automation::Require(object_).Invoke(id, kind, args);
    }
    automation::Variant Get(automation::DispId id) const { return Call(id, automation::MemberKind::PropertyGet); }
    automation::Variant Method(automation::DispId id, std::vector<automation::Variant> args = {}) const {
        return Call(id, automation::MemberKind::Method, std::move(args));
    }
    // The new value travels as the only argument, and the returned Variant is dropped.
    void Put(automation::DispId id, automation::Variant value) const {
        Call(id, automation::MemberKind::PropertyPut, {std::move(value)});
    }
    // Assigns an object reference rather than a value. The member kind tells the receiver which is
    // meant, so an object sent through Put would arrive as a different request.
    void PutRef(automation::DispId id, automation::Ref<automation::Object> value) const {
        Call(id, automation::MemberKind::PropertyPutRef, {automation::Variant(std::move(value))});
    }

private:
    automation::Ref<automation::Object> object_;
};

// A cursor whose position lives in the object, so two wrappers around the same object share it.
// The moves here drop the returned Variant, unlike those of CorvaneResult, so a caller that needs
// to know where it stands has to count for itself.
class CorvaneTerms : public Wrapper {
public:
    using Wrapper::Wrapper;
    std::string TermText() const { return Get(dispid::terms::TermText).ToString(); }
    void MoveNext() { Method(dispid::terms::MoveNext); }
    void MovePrevious() { Method(dispid::terms::MovePrevious); }
};

// The object, not the wrapper, keeps the current match. After a move, Score and TranslationRTF
// answer for the new match, while strings read earlier still describe the former one.
class CorvaneResult : public Wrapper {
public:
    using Wrapper::Wrapper;
    CorvaneTerms Terms() const { return CorvaneTerms(Get(dispid::result::Terms).ToObject()); }
    int32_t Score() const { return Get(dispid::result::Score).ToInt32(); }
    int32_t TermCount() const { return Get(dispid::result::TermCount).ToInt32(); }
    void StoreTranslation(const std::string& rtf) { Method(dispid::result::StoreTranslation, {rtf}); }
    bool MoveNext() { return Method(dispid::result::MoveNext).ToBool(); }
    bool MovePrevious() { return Method(dispid::result::MovePrevious).ToBool(); }
    // The direction is handed to the object as given; no range is checked here.
    std::string PlaceableRTF(int32_t direction) { return Method(dispid::result::PlaceableRTF, {direction}).ToString(); }
    std::string TranslationRTF() const { return Get(dispid::result::TranslationRTF).ToString(); }
    int32_t PlaceableCount() const { return Get(dispid::result::PlaceableCount).ToInt32(); }
    void AddTranslation(const std::string& rtf) { Method(dispid::result::AddTranslation, {rtf}); }
    // AddTranslation does not consult this: the wrapper sends that call whatever the answer here
    // would be, so a caller that wants to know beforehand has to ask.
    bool CanAddTranslation() const { return Get(dispid::result::CanAddTranslation).ToBool(); }
    // Which of the segment's numbers the current match offers in place of its own; empty when
    // it differs from the segment in more than numbers.
    std::string NumberNote() const { return Get(dispid::result::NumberNote).ToString(); }
};

// SearchSegment and ConcordanceSearch drop what Invoke returns, so the outcome of a search has to
// be read afterwards through other members, such as MatchCount and SearchResult for a segment.
class CorvaneMemory : public Wrapper {
public:
    using Wrapper::Wrapper;
    CorvaneResult SearchResult() const { return CorvaneResult(Get(dispid::memory::SearchResult).ToObject()); }
    int32_t MatchCount() const { return Get(dispid::memory::MatchCount).ToInt32(); }
    void ConcordanceSearch(const std::string& text) { Method(dispid::memory::ConcordanceSearch, {text}); }
    void SearchSegment(const std::string& rtf) { Method(dispid::memory::SearchSegment, {rtf}); }
    std::string FileName() const { return Get(dispid::memory::FileName).ToString(); }
};

// No destructor here calls Disconnect, so a client that has registered must end the connection
// itself before letting the wrapper go.
class CorvaneApplication : public Wrapper {
public:
    using Wrapper::Wrapper;
    // Nothing when no memory is open.
    CorvaneMemory TranslationMemory() const {
        // With no memory open, the wrapper is made around Nothing all the same: this call
        // succeeds, and a later FileName() on it fails with error 91. Test the wrapper as a bool
        // first.
        return CorvaneMemory(Get(dispid::application::TranslationMemory).ToObject());
    }
    void SetDetached(bool detached) { Put(dispid::application::Detached, detached); }
    bool CopySourceOnNoMatch() const { return Get(dispid::application::CopySourceOnNoMatch).ToBool(); }
    void Disconnect() { Method(dispid::application::Disconnect); }
    void RegisterClient(int32_t clientCode) { Method(dispid::application::RegisterClient, {clientCode}); }
};

// The segment-lookup control.
class PPCorvane : public Wrapper {
public:
    using Wrapper::Wrapper;
    // Takes the bare object, so a client holding a CorvaneApplication passes its object().
    void SetTMApplication(automation::Ref<automation::Object> application) {
        PutRef(dispid::lookup::TMApplication, std::move(application));
    }
    void SetTMMemory(automation::Ref<automation::Object> memory) { PutRef(dispid::lookup::TMMemory, std::move(memory)); }
    void RegisterWithClientCode(int32_t clientCode) { Method(dispid::lookup::RegisterWithClientCode, {clientCode}); }
    // All four by reference: the control may change the text and sets the three counts.
    bool LookUpSegment(std::string& text, int32_t& nc, int32_t& nf, int32_t& nt) {
        // The Variants hold copies, so the caller's variables do not change during the call. The
        // order text, nc, nf, nt must match the positions read back below.
        std::vector<automation::Variant> args{text, nc, nf, nt};
        // Method would hand Invoke a copy of the vector and lose the results, hence CallByRef on
        // the local one.
        const bool found = CallByRef(dispid::lookup::LookUpSegment, automation::MemberKind::Method, args).ToBool();
        // The results are copied back whether or not anything was found. If the call above throws,
        // these lines are not reached and all four variables keep their values.
        text = args[0].ToString();
        nc = args[1].ToInt32();
        nf = args[2].ToInt32();
        nt = args[3].ToInt32();
        return found;
    }
};

}  // namespace corvane::typelib
