// Corvane's memory, result and terms objects: automation shells over one MemorySession, each
// with one member table (their published interfaces are in CorvaneTypeLib.h).
#pragma once
#include <memory>

#include "automation/Object.h"
#include "automation/TypeInfo.h"
#include "corvane/MemorySession.h"

namespace corvane {

// Three reference-counted shells give clients a view of one MemorySession: CorvaneMemory owns a
// CorvaneResult, which owns a CorvaneTerms, and each also shares ownership of the session.
// Searches, moves and writes go to the session, so the objects have no state to synchronize.
// Ownership runs downwards only, which keeps the references free of cycles.
class CorvaneTerms : public automation::Object {
public:
    static const automation::TypeInfo& TypeOf();
    explicit CorvaneTerms(std::shared_ptr<MemorySession> session);

    std::string TermText() const;
    void MoveNext();
    void MovePrevious();
    std::string SourceTerm() const;
    std::string PartOfSpeech() const;
    std::string Note() const;

private:
    std::shared_ptr<MemorySession> session_;
};

class CorvaneResult : public automation::Object {
public:
    static const automation::TypeInfo& TypeOf();
    explicit CorvaneResult(std::shared_ptr<MemorySession> session);

    automation::Ref<CorvaneTerms> Terms() const { return terms_; }
    int32_t Score() const;
    int32_t TermCount() const;
    void StoreTranslation(const std::string& rtf);
    bool MoveNext();
    bool MovePrevious();
    std::string PlaceableRTF(int32_t direction);
    std::string TranslationRTF() const;
    int32_t PlaceableCount() const;
    void AddTranslation(const std::string& rtf);
    bool CanAddTranslation() const;
    // Beyond the published table: the current match's texts and its place in the list.
    std::string SourceText() const;
    std::string TranslationText() const;  // as offered: with the segment's numbers put in
    int32_t MatchIndex() const;
    std::string NumberNote() const;  // NumberTransfer::Note of the current match

private:
    // Must stay declared before terms_, which the constructor builds from this member.
    std::shared_ptr<MemorySession> session_;
    automation::Ref<CorvaneTerms> terms_;
};

class CorvaneMemory : public automation::Object {
public:
    static const automation::TypeInfo& TypeOf();
    explicit CorvaneMemory(std::shared_ptr<MemorySession> session);

    automation::Ref<CorvaneResult> SearchResult() const;
    int32_t MatchCount() const;
    void ConcordanceSearch(const std::string& text);
    void SearchSegment(const std::string& rtf);
    std::string FileName() const;
    std::string SourceLanguage() const;
    std::string TargetLanguage() const;
    bool ReadOnly() const;
    int32_t UnitCount() const;

    // Lends the session without passing on ownership, so the reference is valid only while this
    // object or another owner keeps the session alive.
    MemorySession& session() const { return *session_; }

private:
    // Must stay declared before result_, for the same reason as in CorvaneResult.
    std::shared_ptr<MemorySession> session_;
    automation::Ref<CorvaneResult> result_;
};

}  // namespace corvane
