// The process's Corvane references.
#include "tm/TmState.h"

namespace tmbridge {

TmState& CorvaneObjects() {
    static TmState state;
    return state;
}

void ReleaseCorvaneObjects() {
    // Moved out first: a release may run code that looks at the references again.
    TmState released = std::move(CorvaneObjects());
}

}  // namespace tmbridge

#include "automation/Error.h"
#include "tm/clsCorvaneCommunicate.h"

namespace tmbridge {

automation::Ref<clsCorvaneCommunicate>& TranslationMemoryBridge() {
    static automation::Ref<clsCorvaneCommunicate> bridge;
    return bridge;
}

clsCorvaneCommunicate& RequireTranslationMemoryBridge() { return automation::Require(TranslationMemoryBridge()); }

}  // namespace tmbridge
