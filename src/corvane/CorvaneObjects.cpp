// Member tables and members of the memory, result and terms objects.
#include "corvane/CorvaneObjects.h"

#include "automation/Conversions.h"
#include "corvane/CorvaneModule.h"
#include "corvane/CorvaneTypeLib.h"

namespace corvane {
namespace {

using automation::Arguments;
using automation::ByVal;
using automation::Variant;
namespace ids = typelib::dispid;

// Presents one MemorySession to automation clients through three thin objects: the memory holds a
// result, the result holds a terms object, and all of them share that session. The member table
// built in each TypeOf takes a client's call, runs the matching C++ method inside Guarded and puts
// the answer into a Variant. The objects keep no search state of their own, so a search made on
// the memory changes what the result and terms answer next. Segment searches, stores and moves are
// also announced through the server state's SessionChanged. Counts and positions go out as 32-bit
// values capped at INT32_MAX.
int32_t Count(std::size_t n) { return static_cast<int32_t>(std::min<std::size_t>(n, INT32_MAX)); }

}  // namespace

// ---- CorvaneTerms ----

const automation::TypeInfo& CorvaneTerms::TypeOf() {
    // Built once, on the first call, and shared by every CorvaneTerms, because the constructor
    // hands TypeOf() to the base class. Each handler does its work inside Guarded; an engine
    // exception thrown outside it would reach the caller untranslated. Members without a value
    // return an empty Variant.
    static const automation::TypeInfo type =
        automation::ClassBuilder<CorvaneTerms>("CorvaneTerms", typelib::kTermsClsid, "CorvaneTerms", typelib::kTermsIid,
                                               &Module())
            .NotCreatable()
            .Get("TermText", ids::terms::TermText, "String",
                 [](CorvaneTerms& t, Arguments&) { return Guarded([&] { return Variant(t.TermText()); }); })
            .Help("Target text of the current term; empty when there is none")
            .Method("MoveNext", ids::terms::MoveNext, {}, "",
                    [](CorvaneTerms& t, Arguments&) { return Guarded([&] { t.MoveNext(); return Variant(); }); })
            .Method("MovePrevious", ids::terms::MovePrevious, {}, "",
                    [](CorvaneTerms& t, Arguments&) { return Guarded([&] { t.MovePrevious(); return Variant(); }); })
            .Get("SourceTerm", ids::terms::SourceTerm, "String",
                 [](CorvaneTerms& t, Arguments&) { return Guarded([&] { return Variant(t.SourceTerm()); }); })
            .Get("PartOfSpeech", ids::terms::PartOfSpeech, "String",
                 [](CorvaneTerms& t, Arguments&) { return Guarded([&] { return Variant(t.PartOfSpeech()); }); })
            .Get("Note", ids::terms::Note, "String",
                 [](CorvaneTerms& t, Arguments&) { return Guarded([&] { return Variant(t.Note()); }); })
            .Build();
    return type;
}

// The session is shared, not borrowed: a client that keeps only this object keeps the session
// alive after the memory and result objects are released.
CorvaneTerms::CorvaneTerms(std::shared_ptr<MemorySession> session) : Object(TypeOf()), session_(std::move(session)) {}

std::string CorvaneTerms::TermText() const {
    // CurrentTerm is null when there is no current term. The four text getters turn that into an
    // empty string, not an error, so the pointer has to be tested before it is used.
    const FoundTerm* term = session_->CurrentTerm();
    return term ? term->term.target : std::string();
}
void CorvaneTerms::MoveNext() {
    // The move comes before the announcement, so a watcher that reads the session finds the new
    // term. The outcome of the move isn't tested, so the announcement goes out even at the end of
    // the list; CorvaneResult::MoveNext announces real moves only.
    session_->NextTerm();
    session_->server().SessionChanged();
}
void CorvaneTerms::MovePrevious() {
    session_->PreviousTerm();
    session_->server().SessionChanged();
}
std::string CorvaneTerms::SourceTerm() const {
    const FoundTerm* term = session_->CurrentTerm();
    return term ? term->term.source : std::string();
}
std::string CorvaneTerms::PartOfSpeech() const {
    const FoundTerm* term = session_->CurrentTerm();
    return term ? term->term.partOfSpeech : std::string();
}
std::string CorvaneTerms::Note() const {
    const FoundTerm* term = session_->CurrentTerm();
    // Empty both when there is no current term and when the term has no note. A client that must
    // tell the two apart can read the result's TermCount.
    return term ? term->term.note : std::string();
}

// ---- CorvaneResult ----

const automation::TypeInfo& CorvaneResult::TypeOf() {
    // Argument indexes count from zero and follow the parameter list of the same entry:
    // a.String(0) is Text, a.Long(0) is Direction. Change a list and its handler together.
    static const automation::TypeInfo type =
        automation::ClassBuilder<CorvaneResult>("CorvaneResult", typelib::kResultClsid, "CorvaneResult",
                                                typelib::kResultIid, &Module())
            .NotCreatable()
            .Get("Terms", ids::result::Terms, "CorvaneTerms",
                 [](CorvaneResult& r, Arguments&) {
                     // Terms() hands out the stored reference without touching the session, so the
                     // open check has to be made here. Without it, a closed memory would still
                     // give out its terms object.
                     return Guarded([&] { r.session_->RequireOpen(); return Variant(automation::Ref<automation::Object>(r.Terms())); });
                 })
            .Get("Score", ids::result::Score, "Long",
                 [](CorvaneResult& r, Arguments&) { return Guarded([&] { return Variant(r.Score()); }); })
            .Help("Match value of the current match in percent (100 = exact)")
            .Get("TermCount", ids::result::TermCount, "Long",
                 [](CorvaneResult& r, Arguments&) { return Guarded([&] { return Variant(r.TermCount()); }); })
            .Method("StoreTranslation", ids::result::StoreTranslation, {ByVal("Text", "String")}, "",
                    [](CorvaneResult& r, Arguments& a) {
                        return Guarded([&] { r.StoreTranslation(a.String(0)); return Variant(); });
                    })
            .Help("Stores the text as the translation of the searched segment; error 50001 when the memory may not be written")
            .Method("MoveNext", ids::result::MoveNext, {}, "Boolean",
                    [](CorvaneResult& r, Arguments&) { return Guarded([&] { return Variant(r.MoveNext()); }); })
            .Method("MovePrevious", ids::result::MovePrevious, {}, "Boolean",
                    [](CorvaneResult& r, Arguments&) { return Guarded([&] { return Variant(r.MovePrevious()); }); })
            .Method("PlaceableRTF", ids::result::PlaceableRTF, {ByVal("Direction", "Long")}, "String",
                    [](CorvaneResult& r, Arguments& a) {
                        return Guarded([&] { return Variant(r.PlaceableRTF(a.Long(0))); });
                    })
            .Help("RTF of the current (0), next (1) or previous (-1) placeable; empty when there is none")
            .Get("TranslationRTF", ids::result::TranslationRTF, "String",
                 [](CorvaneResult& r, Arguments&) { return Guarded([&] { return Variant(r.TranslationRTF()); }); })
            .Get("PlaceableCount", ids::result::PlaceableCount, "Long",
                 [](CorvaneResult& r, Arguments&) { return Guarded([&] { return Variant(r.PlaceableCount()); }); })
            .Method("AddTranslation", ids::result::AddTranslation, {ByVal("Text", "String")}, "",
                    [](CorvaneResult& r, Arguments& a) {
                        return Guarded([&] { r.AddTranslation(a.String(0)); return Variant(); });
                    })
            .Get("CanAddTranslation", ids::result::CanAddTranslation, "Boolean",
                 [](CorvaneResult& r, Arguments&) { return Guarded([&] { return Variant(r.CanAddTranslation()); }); })
            .Get("SourceText", ids::result::SourceText, "String",
                 [](CorvaneResult& r, Arguments&) { return Guarded([&] { return Variant(r.SourceText()); }); })
            .Get("TranslationText", ids::result::TranslationText, "String",
                 [](CorvaneResult& r, Arguments&) { return Guarded([&] { return Variant(r.TranslationText()); }); })
            .Get("MatchIndex", ids::result::MatchIndex, "Long",
                 [](CorvaneResult& r, Arguments&) { return Guarded([&] { return Variant(r.MatchIndex()); }); })
            .Help("1-based place of the current match in the ranked list; 0 when there is none")
            .Get("NumberNote", ids::result::NumberNote, "String",
                 [](CorvaneResult& r, Arguments&) { return Guarded([&] { return Variant(r.NumberNote()); }); })
            .Help("Which of the segment's numbers the current match offers in place of its own, or why none")
            .Build();
    return type;
}

// session_ is declared before terms_ and so is initialized first; the terms object is built from
// the member because the parameter has already been moved from. Swapping the two declarations
// would pass an empty session pointer to CorvaneTerms.
CorvaneResult::CorvaneResult(std::shared_ptr<MemorySession> session)
    : Object(TypeOf()), session_(std::move(session)), terms_(automation::New<CorvaneTerms>(session_)) {}

int32_t CorvaneResult::Score() const {
    // Without a current match the score is 0, so a client can read it after a search that found
    // nothing.
    const Match* match = session_->Current();
    return match ? match->score : 0;
}
// Count caps before it casts: 3,000,000,000 becomes 2147483647, where a bare cast would give a
// negative number.
int32_t CorvaneResult::TermCount() const { return Count(session_->TermCount()); }
void CorvaneResult::StoreTranslation(const std::string& rtf) {
    // When the store throws, SessionChanged is skipped, so watchers hear only of stores that went
    // through. The exception travels on to Guarded, which makes it the client's error.
    session_->StoreTranslation(rtf);
    session_->server().SessionChanged();
}
bool CorvaneResult::MoveNext() {
    // The session's answer is kept so that it can both decide on the announcement and go back to
    // the client. A client can loop on it: false means the current match did not change and no
    // watcher was told.
    const bool moved = session_->MoveNext();
    if (moved) session_->server().SessionChanged();
    return moved;
}
bool CorvaneResult::MovePrevious() {
    const bool moved = session_->MovePrevious();
    if (moved) session_->server().SessionChanged();
    return moved;
}
std::string CorvaneResult::PlaceableRTF(int32_t direction) { return session_->PlaceableRtf(direction); }
std::string CorvaneResult::TranslationRTF() const { return session_->TranslationRtf(); }
int32_t CorvaneResult::PlaceableCount() const { return Count(session_->PlaceableCount()); }
void CorvaneResult::AddTranslation(const std::string& rtf) {
    session_->AddTranslation(rtf);
    session_->server().SessionChanged();
}
bool CorvaneResult::CanAddTranslation() const { return session_->CanAddTranslation(); }
std::string CorvaneResult::SourceText() const {
    // This is the source stored with the match, which for an inexact match differs from the
    // segment the client searched.
    const Match* match = session_->Current();
    return match ? match->unit.source.text : std::string();
}
std::string CorvaneResult::TranslationText() const {
    const Match* match = session_->Current();
    // match->numbers describes which of the segment's numbers replace the match's own, so this
    // text can differ from the stored target. The stored unit is left as it is.
    return match ? OfferedText(match->unit.target.text, match->numbers) : std::string();
}
std::string CorvaneResult::NumberNote() const {
    const Match* match = session_->Current();
    return match ? match->numbers.Note() : std::string();
}
int32_t CorvaneResult::MatchIndex() const {
    // CurrentIndex counts from zero: the first match, index 0, is reported as 1. That leaves 0
    // free to mean no match, which is why Current() is tested first.
    return session_->Current() ? Count(session_->CurrentIndex() + 1) : 0;
}

// ---- CorvaneMemory ----

const automation::TypeInfo& CorvaneMemory::TypeOf() {
    static const automation::TypeInfo type =
        automation::ClassBuilder<CorvaneMemory>("CorvaneMemory", typelib::kMemoryClsid, "CorvaneMemory",
                                                typelib::kMemoryIid, &Module())
            .NotCreatable()
            .Get("SearchResult", ids::memory::SearchResult, "CorvaneResult",
                 [](CorvaneMemory& m, Arguments&) {
                     // SearchResult() makes the open check itself, unlike CorvaneResult::Terms, so
                     // this handler needs none.
                     return Guarded([&] { return Variant(automation::Ref<automation::Object>(m.SearchResult())); });
                 })
            .Get("MatchCount", ids::memory::MatchCount, "Long",
                 [](CorvaneMemory& m, Arguments&) { return Guarded([&] { return Variant(m.MatchCount()); }); })
            .Help("Number of matches of the last SearchSegment; 0 = none")
            .Method("ConcordanceSearch", ids::memory::ConcordanceSearch, {ByVal("Text", "String")}, "",
                    [](CorvaneMemory& m, Arguments& a) {
                        return Guarded([&] { m.ConcordanceSearch(a.String(0)); return Variant(); });
                    })
            .Method("SearchSegment", ids::memory::SearchSegment, {ByVal("Text", "String")}, "",
                    [](CorvaneMemory& m, Arguments& a) {
                        return Guarded([&] { m.SearchSegment(a.String(0)); return Variant(); });
                    })
            .Get("FileName", ids::memory::FileName, "String",
                 [](CorvaneMemory& m, Arguments&) { return Guarded([&] { return Variant(m.FileName()); }); })
            .Get("SourceLanguage", ids::memory::SourceLanguage, "String",
                 [](CorvaneMemory& m, Arguments&) { return Guarded([&] { return Variant(m.SourceLanguage()); }); })
            .Get("TargetLanguage", ids::memory::TargetLanguage, "String",
                 [](CorvaneMemory& m, Arguments&) { return Guarded([&] { return Variant(m.TargetLanguage()); }); })
            .Get("ReadOnly", ids::memory::ReadOnly, "Boolean",
                 [](CorvaneMemory& m, Arguments&) { return Guarded([&] { return Variant(m.ReadOnly()); }); })
            .Get("UnitCount", ids::memory::UnitCount, "Long",
                 [](CorvaneMemory& m, Arguments&) { return Guarded([&] { return Variant(m.UnitCount()); }); })
            .Build();
    return type;
}

// Creates the whole chain at once: making the result also makes its terms object. As in
// CorvaneResult, session_ must stay declared ahead of the member built from it.
CorvaneMemory::CorvaneMemory(std::shared_ptr<MemorySession> session)
    : Object(TypeOf()), session_(std::move(session)), result_(automation::New<CorvaneResult>(session_)) {}

automation::Ref<CorvaneResult> CorvaneMemory::SearchResult() const {
    session_->RequireOpen();
    // The same result object is returned each time. A client that keeps it across two searches
    // reads the matches of the second one through the old reference.
    return result_;
}
int32_t CorvaneMemory::MatchCount() const { return Count(session_->MatchCount()); }
// Makes no SessionChanged call of its own, unlike SearchSegment: a concordance search leaves the
// announcement to the session.
void CorvaneMemory::ConcordanceSearch(const std::string& text) { session_->Concordance(text); }
void CorvaneMemory::SearchSegment(const std::string& rtf) {
    // Search first, then announce, so that watchers read the new matches. A search that throws
    // announces nothing.
    session_->SearchSegment(rtf);
    session_->server().SessionChanged();
}
// What a client reads to learn whether the memory is there: a server memory that cannot be
// reached (and cannot be reached again now) answers with an error, as a closed one does.
std::string CorvaneMemory::FileName() const {
    Memory& memory = session_->memory();
    // Has to come before the name is read: an unreachable memory then leaves by exception, and the
    // client gets an error in place of a file name.
    memory.RequireReachable();
    return memory.FileName();
}
std::string CorvaneMemory::SourceLanguage() const { return session_->memory().Info().sourceLanguage; }
std::string CorvaneMemory::TargetLanguage() const { return session_->memory().Info().targetLanguage; }
bool CorvaneMemory::ReadOnly() const { return session_->memory().ReadOnly(); }
// Asks the open memory for its number of units, whereas MatchCount asks the session about the last
// search.
int32_t CorvaneMemory::UnitCount() const { return Count(session_->memory().UnitCount()); }

}  // namespace corvane
