// The segment-lookup control.
#include "window/SegmentLookup.h"

#include "automation/Activation.h"
#include "automation/Error.h"
#include "corvane/CorvaneTypeLib.h"
#include "tm/ClientCode.h"

namespace window {

namespace ctl = corvane::typelib;

namespace {
constexpr int kLookUpAttempts = 5;
}

void SegmentLookup::CreateControl() { control_ = automation::CreateObject(ctl::kLookupControlClass); }

// Needs the control from CreateControl. The application reference is kept in a member because
// AttachMemory reads the open memory from it.
void SegmentLookup::AttachApplication() {
    application_ = automation::GetObject(ctl::kApplicationClass);
    ctl::PPCorvane(control_).SetTMApplication(application_);
}

void SegmentLookup::Register() { ctl::PPCorvane(control_).RegisterWithClientCode(tmbridge::ClientCode()); }

// Comes after AttachApplication, whose reference it requires. The memory is kept here and handed
// to the control as well.
void SegmentLookup::AttachMemory() {
    memory_ = automation::GetProperty(automation::Require(application_), "TranslationMemory").ToObject();
    ctl::PPCorvane(control_).SetTMMemory(memory_);
}

// Both references are dropped before the control is tested, so they go even when no control was
// created. Each detach has its own try block, so a failure to clear the application does not keep
// the memory from being cleared.
void SegmentLookup::Release() {
    application_.Reset();
    memory_.Reset();
    if (!control_) return;
    ctl::PPCorvane control(control_);
    for (auto detach : {&ctl::PPCorvane::SetTMApplication, &ctl::PPCorvane::SetTMMemory}) {
        try {
            (control.*detach)(nullptr);
        } catch (const automation::Error&) {
        }
    }
}

automation::Variant SegmentLookup::Find(std::string& text, int32_t& nc, int32_t& nf, int32_t& nt) {
    automation::Variant result;
    ctl::PPCorvane control(control_);
    try {
        control.RegisterWithClientCode(tmbridge::ClientCode());
    } catch (const automation::Error&) {
    }
    // Only an error leads to another attempt. A lookup that returns false has succeeded and ends
    // the loop.
    for (int attempt = 0; attempt < kLookUpAttempts; ++attempt) {
        try {
            result = automation::Variant(control.LookUpSegment(text, nc, nf, nt));
            break;
        } catch (const automation::Error&) {
        }
    }
    return result;
}

}  // namespace window
