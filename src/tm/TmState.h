// The translation-memory application's four objects, held once per process: taken by
// AssignCorvaneObjects, shared by every member of the bridge, dropped at its teardown and again
// at the editing interface object's teardown. Each is Nothing until taken.
#pragma once
#include "automation/Object.h"

namespace tmbridge {

struct TmState {
    automation::Ref<automation::Object> application;  // CorvaneApplication
    automation::Ref<automation::Object> memory;       // CorvaneMemory
    automation::Ref<automation::Object> result;       // CorvaneResult
    automation::Ref<automation::Object> terms;        // CorvaneTerms
};

TmState& CorvaneObjects();
void ReleaseCorvaneObjects();

}  // namespace tmbridge

namespace tmbridge {
class clsCorvaneCommunicate;
// The process's translation-memory bridge, created and released by the editing interface object.
automation::Ref<clsCorvaneCommunicate>& TranslationMemoryBridge();
// Error 91 when no bridge is held.
clsCorvaneCommunicate& RequireTranslationMemoryBridge();
}  // namespace tmbridge
