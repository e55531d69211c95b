// The component's editing object (class "PelorinP.clsInCommunicate"), reached by name through
// automation as any client of the component reaches it. The add-in knows its members by name
// only and includes none of the component's headers.
#pragma once
#include <cstdint>
#include <string>

#include "automation/Object.h"

namespace addin {

class EditingObject {
public:
    // Creates the object through the class store; automation error 429 when it cannot.
    static EditingObject Create();
    explicit EditingObject(automation::Ref<automation::Object> object) : object_(std::move(object)) {}

    int32_t ErrorValue() const;
    void SetErrorValue(int32_t value) const;
    void SetSourceRtf(const std::string& rtf) const;
    void SetTargetRtf(const std::string& rtf) const;
    // Empty when the target box is empty.
    std::string TargetRtf() const;
    void SetSlideInfoText(const std::string& text) const;
    void SetColour(uint8_t index, uint32_t rgb) const;
    void SetAutoColour(uint32_t rgb) const;
    void GetTranslation() const;
    // Shows the window modally; returns when a segment command or the translator hides it.
    void ShowForm() const;
    void Release() { object_.Reset(); }

private:
    automation::Ref<automation::Object> object_;
};

// The error values of the component's type library the add-in uses.
inline constexpr int32_t kNoError = 0;              // PLR_Err_OK
inline constexpr int32_t kEndOfSequence = 9;        // PLR_EndOfSequence
inline constexpr const char* kEditingClass = "PelorinP.clsInCommunicate";

}  // namespace addin
