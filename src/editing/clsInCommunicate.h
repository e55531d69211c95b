// The editing interface object: what the presentation add-in creates to drive an editing run.
// It hands segments to the editing window's two boxes, shows the window modally and reads the
// edited target back; it owns no data of its own beyond the process-wide items.
#pragma once
#include <cstdint>
#include <string>

#include "automation/Object.h"
#include "automation/TypeInfo.h"
#include "component/PelorinTypes.h"

namespace editing {

class clsInCommunicate : public automation::Object {
public:
    static const automation::TypeInfo& TypeDescription();

    // Loads the stored language, opens the trace log when switched on, creates the bridges and
    // loads the window hidden. A missing translation memory, memory or presentation program is
    // left in the current error value; a trace log or window that cannot be opened fails the
    // creation with that error.
    clsInCommunicate();

    component::PelorinError ShowForm();
    std::string SourceRTF();
    void SetSourceRTF(const std::string& rtf);
    void InsertSourceRTF(const std::string& rtf, bool atEnd);
    std::string TargetRTF();
    void SetTargetRTF(const std::string& rtf);
    std::string SourceText();
    std::string TargetText();
    bool FindSegment(std::string& text, int32_t& nc, int32_t& nf, int32_t& nt);
    component::PelorinError ErrorValue() const;
    void SetErrorValue(component::PelorinError value);
    void SetAutoColour(uint32_t colour);
    void SetColour(uint8_t colourId, uint32_t newColour);
    void GetTranslation();
    void SetLockFormatting(bool locked);
    std::string SourceWAText();
    void SetSourceWAText(const std::string& tagged);
    std::string TargetWAText();
    void SetTargetWAText(const std::string& tagged);
    bool IsFontAvailable(const std::string& fontName);
    void SetSlideInfoText(const std::string& text);
    void PutOnClipboard(const std::string& rtf);

protected:
    // Unloads the window, releases both bridges and the memory's objects, resets the error value
    // and closes the trace log.
    void FinalRelease() override;
};

}  // namespace editing
