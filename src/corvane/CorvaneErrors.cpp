// Corvane's automation errors.
#include "corvane/CorvaneErrors.h"

#include "automation/Variant.h"
#include "corvane/MemoryStore.h"
#include "corvane/SegmentBound.h"

namespace corvane {

// Gives Corvane's errors their common source name and turns engine exceptions into automation
// errors. Members run their work through Guarded, which picks the number from the exception's type
// and keeps its text as the description, except for a failed allocation, which gets a fixed text.
automation::Error CorvaneError(int32_t number, const std::string& description) {
    return automation::Error(number, kErrorSource, description);
}

automation::Error ServerUnavailable() { return CorvaneError(error::ServerUnavailable, "The RPC server is unavailable."); }

automation::Variant Guarded(const std::function<automation::Variant()>& work) {
    try {
        // An exception of a type not caught below leaves Guarded unchanged.
        return work();
    } catch (const automation::Error&) {
        throw;
    } catch (const ReadOnlyError& e) {
        throw CorvaneError(automation::error::WriteRefused, e.what());
    } catch (const StoreError& e) {
        throw CorvaneError(error::StoreFailed, e.what());
    } catch (const SegmentTooLongError& e) {
        throw CorvaneError(automation::error::InvalidProcedureCall, e.what());
    } catch (const std::bad_alloc&) {
        throw CorvaneError(error::StoreFailed, "out of memory");
    }
}

}  // namespace corvane
