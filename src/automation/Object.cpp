// Reference counting, late binding by name and by dispatch id.
#include "automation/Object.h"

#include "automation/Error.h"
#include "automation/TypeInfo.h"
#include "automation/Utf8.h"

namespace automation {

void IntrusiveAddRef(const Object* object) { object->AddRef(); }
void IntrusiveRelease(const Object* object) { object->Release(); }

Object::Object(const TypeInfo& type) : type_(&type) {
    if (type_->module) ++type_->module->objects;
}

Object::~Object() {
    if (type_->module) --type_->module->objects;
}

uint32_t Object::Release() const {
    if (--references_ != 0) return references_;
    // Keep the object alive through its own teardown, even if that takes and drops references.
    references_ = 1;
    auto* self = const_cast<Object*>(this);
    try {
        self->FinalRelease();
    } catch (...) {
    }
    delete self;
    return 0;
}

DispId Object::IdOfName(std::string_view name) const {
    if (auto id = type_->IdOf(name)) return *id;
    throw Error(error::MemberNotSupported);
}

Variant Object::Invoke(DispId id, MemberKind kind, std::span<Variant> args) {
    const MemberInfo* member = type_->Find(id, kind);
    // A call without a member kind of its own: a method may be read like a property and back.
    if (!member && kind == MemberKind::Method) member = type_->Find(id, MemberKind::PropertyGet);
    if (!member && kind == MemberKind::PropertyGet) member = type_->Find(id, MemberKind::Method);
    if (!member && kind == MemberKind::PropertyPutRef) member = type_->Find(id, MemberKind::PropertyPut);
    if (!member) throw Error(error::MemberNotSupported);
    Ref<Object> keepAlive(this);  // a member may release the last other reference to its object
    Arguments arguments(*member, args);
    return member->handler(*this, arguments);
}

Variant CallByName(Object& object, std::string_view name, MemberKind kind, std::vector<Variant> args) {
    return object.Invoke(object.IdOfName(name), kind, args);
}

Variant GetProperty(Object& object, std::string_view name, std::vector<Variant> args) {
    return CallByName(object, name, MemberKind::PropertyGet, std::move(args));
}

void PutProperty(Object& object, std::string_view name, Variant value) {
    const MemberKind kind = value.IsObject() ? MemberKind::PropertyPutRef : MemberKind::PropertyPut;
    CallByName(object, name, kind, {std::move(value)});
}

Variant CallMethod(Object& object, std::string_view name, std::vector<Variant> args) {
    return CallByName(object, name, MemberKind::Method, std::move(args));
}

void ThrowObjectVariableNotSet() { throw Error(error::ObjectVariableNotSet); }

Object& Require(const Ref<Object>& ref) { return Require<Object>(ref); }

}  // namespace automation
