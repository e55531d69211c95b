// A machine translation reaches the memory only when the translator saves the segment; saved
// unchanged, its unit keeps that origin and its later matches carry the penalty.
#include <gtest/gtest.h>

#include "automation/RunningObjectTable.h"
#include "corvane/CorvaneApplication.h"
#include "corvane/MemorySession.h"
#include "corvane/RtfSegments.h"
#include "support/TestEnvironment.h"

namespace {

using corvane::MtStatus;

// Follows a machine translation from lookup to saved unit and back out of the memory as a match.
// Each test looks a sentence up, stores a translation through the search result of that lookup,
// then looks the same sentence up again to see the score and origin of the stored unit. The order
// matters, because StoreTranslation is called on the result that the preceding search left.
class MtStoreTest : public testsupport::HeadlessTest {
protected:
    // The table is one instance for the whole process, so it is emptied before the start and again
    // after quitting, and no test sees another's entries.
    void SetUp() override {
        automation::RunningObjectTable::Instance().Clear();
        app_ = corvane::CorvaneApplication::Start();
        app_->CreateMemory(dir().File("memory.cvm"), "en-US", "es-ES");
    }
    void TearDown() override {
        // The application may be missing if SetUp failed, or may have quit already.
        if (app_ && app_->IsRunning()) app_->Quit();
        automation::RunningObjectTable::Instance().Clear();
    }
    // The window's turn: the segment is looked up in the memory and by machine translation.
    const corvane::MtSuggestion& LookUp(const std::string& source) {
        auto memory = app_->TranslationMemory();
        memory->SearchSegment(corvane::RtfOfTextInFormat(source, rtfbox::CharFormat{}));
        corvane::MtLookup& mt = app_->MachineTranslation();
        mt.LookUp(corvane::Segment::FromText(source), memory->SourceLanguage(), memory->TargetLanguage());
        const corvane::MtSuggestion* suggestion = mt.WaitForSuggestion();
        EXPECT_TRUE(suggestion);
        return *suggestion;
    }
    automation::Ref<corvane::CorvaneApplication> app_;
};

TEST_F(MtStoreTest, AnUneditedSuggestionIsStoredOnlyOnSaveMarkedAndPenalised) {
    // Copied, so the text does not depend on what the second LookUp does to the suggestion behind
    // the returned reference.
    const corvane::MtSuggestion suggestion = LookUp("The house is red.");
    ASSERT_EQ(suggestion.status, MtStatus::Translated) << suggestion.message;
    EXPECT_EQ(suggestion.target.Text(), "La casa es roja.");
    auto memory = app_->TranslationMemory();
    EXPECT_EQ(memory->UnitCount(), 0);  // nothing from the engine before a save

    // The call passes only the text and its format; nothing in it says that the words came from
    // the engine.
    memory->SearchResult()->StoreTranslation(corvane::RtfOfTextInFormat(suggestion.target.Text(), rtfbox::CharFormat{}));
    ASSERT_EQ(memory->UnitCount(), 1);
    LookUp("The house is red.");
    ASSERT_EQ(memory->MatchCount(), 1);
    // The source is identical and would score 100, as in the edited case, so the penalty alone
    // lowers the score.
    EXPECT_EQ(memory->SearchResult()->Score(), 100 - corvane::kMtOriginPenalty);
    const corvane::Match* match = memory->session().Current();
    ASSERT_TRUE(match);
    EXPECT_EQ(match->unit.changedBy, "MT: apertium");
    EXPECT_TRUE(corvane::IsMtOrigin(match->unit.changedBy));
}

TEST_F(MtStoreTest, AnEditedSuggestionIsTheTranslatorsOwn) {
    const corvane::MtSuggestion suggestion = LookUp("The house is red.");
    ASSERT_EQ(suggestion.status, MtStatus::Translated) << suggestion.message;
    auto memory = app_->TranslationMemory();
    // Differs from the suggested "La casa es roja.", which is enough to make the unit count as the
    // translator's work.
    memory->SearchResult()->StoreTranslation(corvane::RtfOfTextInFormat("La casa es de color rojo.", rtfbox::CharFormat{}));
    LookUp("The house is red.");
    ASSERT_EQ(memory->MatchCount(), 1);
    EXPECT_EQ(memory->SearchResult()->Score(), 100);
    EXPECT_FALSE(corvane::IsMtOrigin(memory->session().Current()->unit.changedBy));
}

}  // namespace
