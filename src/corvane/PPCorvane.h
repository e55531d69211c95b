// The segment-lookup control "PPCorvaneLib.PPCorvane": given the translation-memory
// application and its memory, it tells whether a text has matches and how many exact
// matches, fuzzy matches and terms the memory holds for it, without moving the memory's own
// current search.
#pragma once
#include <string>

#include "automation/Object.h"
#include "automation/TypeInfo.h"

namespace corvane {

class PPCorvane : public automation::Object {
public:
    static const automation::TypeInfo& TypeOf();
    PPCorvane();

    void SetTMMemory(automation::Ref<automation::Object> memory);
    automation::Ref<automation::Object> TMMemory() const { return memory_; }
    void SetTMApplication(automation::Ref<automation::Object> application);
    automation::Ref<automation::Object> TMApplication() const { return application_; }
    // Accepts only Corvane's configured client code (ClientRefused otherwise).
    void RegisterWithClientCode(int32_t clientCode);
    // True when the text has any match at or above the minimum match value. nc: exact
    // (100) matches; nf: the other matches kept; nt: terms found in the text. The text is
    // RTF or plain text and is left as it is. Fails with ClientRefused before a registration,
    // 91 without a memory (set, or the application's open one).
    bool LookUpSegment(std::string& text, int32_t& nc, int32_t& nf, int32_t& nt);

private:
    automation::Ref<automation::Object> memory_;
    automation::Ref<automation::Object> application_;
    bool registered_ = false;
};

}  // namespace corvane
