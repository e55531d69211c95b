// Late-bound calls on the editing object.
#include "addin/EditingObject.h"

#include "automation/Activation.h"

namespace addin {

using automation::Variant;

// Forwards each call by member name, late bound, to the one automation object held in object_.
// Create obtains that object by class name; the other methods pass the reference through Require
// at every call, because Release can have emptied it.
EditingObject EditingObject::Create() { return EditingObject(automation::CreateObject(kEditingClass)); }

int32_t EditingObject::ErrorValue() const { return automation::GetProperty(automation::Require(object_), "ErrorValue").ToInt32(); }

void EditingObject::SetErrorValue(int32_t value) const {
    automation::PutProperty(automation::Require(object_), "ErrorValue", Variant(value));
}

void EditingObject::SetSourceRtf(const std::string& rtf) const {
    automation::PutProperty(automation::Require(object_), "SourceRTF", Variant(rtf));
}

void EditingObject::SetTargetRtf(const std::string& rtf) const {
    automation::PutProperty(automation::Require(object_), "TargetRTF", Variant(rtf));
}

std::string EditingObject::TargetRtf() const { return automation::GetProperty(automation::Require(object_), "TargetRTF").ToString(); }

void EditingObject::SetSlideInfoText(const std::string& text) const {
    automation::PutProperty(automation::Require(object_), "SlideInfoText", Variant(text));
}

// The colour travels as a signed 32-bit number with its bits unchanged, so a value with the top
// bit set arrives negative.
void EditingObject::SetColour(uint8_t index, uint32_t rgb) const {
    automation::CallMethod(automation::Require(object_), "SetColour", {Variant(index), Variant(static_cast<int32_t>(rgb))});
}

void EditingObject::SetAutoColour(uint32_t rgb) const {
    automation::PutProperty(automation::Require(object_), "AutoColour", Variant(static_cast<int32_t>(rgb)));
}

// Takes no arguments, so it depends on what the object already holds: OpenWindow calls it only
// when ErrorValue is kNoError and a segment has been opened.
void EditingObject::GetTranslation() const { automation::CallMethod(automation::Require(object_), "GetTranslation"); }

void EditingObject::ShowForm() const { automation::CallMethod(automation::Require(object_), "ShowForm"); }

}  // namespace addin
