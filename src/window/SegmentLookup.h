// The segment-lookup control on the window and the translation-memory references handed to it:
// taken at load, released at unload.
#pragma once
#include <cstdint>
#include <string>

#include "automation/Object.h"
#include "automation/Variant.h"

namespace window {

class SegmentLookup {
public:
    // Creates the control; a failure reaches the caller (the window cannot load without it).
    void CreateControl();
    // Load steps: attach to the running memory application and hand it to the control, register
    // with the client code, and (after the caller's pause) hand over the open memory.
    void AttachApplication();
    void Register();
    void AttachMemory();
    // Unload: drops the references and tells the control; never fails.
    void Release();

    // Registers (ignoring failure), then up to five attempts without pause; the first that
    // does not fail gives the Boolean result. Empty when all five failed.
    automation::Variant Find(std::string& text, int32_t& nc, int32_t& nf, int32_t& nt);

private:
    automation::Ref<automation::Object> control_;
    automation::Ref<automation::Object> application_;
    automation::Ref<automation::Object> memory_;
};

}  // namespace window
