// The translation-memory bridge: the component's only way to the translation-memory
// application. It attaches to a running application (never starts one), registers as a client,
// takes the application's four objects, and before every operation checks that the application
// and an open memory are still there, asking the user to open them (Retry/Cancel) when not.
#pragma once
#include <cstdint>
#include <string>

#include "automation/Object.h"
#include "automation/TypeInfo.h"

namespace tmbridge {

class clsCorvaneCommunicate : public automation::Object {
public:
    static const automation::TypeInfo& TypeDescription();

    // Sets the current error value to PLR_Err_NoCorvane or PLR_Err_NoMemoryOpen when the
    // application or its memory is missing; shows nothing.
    clsCorvaneCommunicate();

    // Connection and check.
    bool IsCorvaneOpen();
    bool IsMemoryOpen();
    automation::Ref<automation::Object> GetCorvane();
    void AssignCorvaneObjects();
    automation::Ref<automation::Object> CorvaneApp() const;
    automation::Ref<automation::Object> TranslationMemory() const;

    // Retrieval, storage and the match display.
    bool SetTranslation();
    bool GetTranslation();
    int16_t CurrentScore();
    int32_t Search();
    void NavigateLeft();
    void NavigateRight();
    void UpdateCorvaneButtons();
    void Concordance();
    bool CanAddAsNewTranslation();
    bool AddAsNewTranslation();

    // Terms and placeables.
    void UpdateCorvanePlaceButtons();
    void GetTerm();
    void GetNextTerm();
    void GetPreviousTerm();
    void GetPlaceable();
    void GetNextPlaceable();
    void GetPrevPlaceable();

protected:
    void FinalRelease() override;

private:
    bool EnsureCorvaneReady();
    bool MemoryLoop();
    bool CorvaneLoop();
    bool FailWith(int32_t code);
    void InsertPlaceable(int32_t direction);
};


}  // namespace tmbridge
