// The helper class the add-in creates to rebuild the system's command bars after a language
// change and to show the translation sequence dialog.
#pragma once
#include "automation/Object.h"
#include "automation/TypeInfo.h"

namespace host {

class OtherUtils : public automation::Object {
public:
    static const automation::TypeInfo& TypeDescription();
    OtherUtils();

    // Removes the command bars and builds them again in the stored interface language.
    void UpdateToolbar();
    // Shows the translation sequence dialog modally; it stores the sequence on OK.
    void ShowTSForm();
};

}  // namespace host
