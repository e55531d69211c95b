// Ref<T>: a counted reference to an automation object. Copying adds a reference, destruction
// releases it; the object's last release runs its teardown.
#pragma once
#include <cstddef>
#include <type_traits>
#include <utility>

namespace automation {

class Object;
void IntrusiveAddRef(const Object* object);
void IntrusiveRelease(const Object* object);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Takes a new reference to `object`.
    explicit Ref(T* object) : p_(object) {
        if (p_) IntrusiveAddRef(p_);
    }
    Ref(const Ref& other) : Ref(other.p_) {}
    Ref(Ref&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(Ref<U>&& other) noexcept : p_(other.Detach()) {}
    ~Ref() { Reset(); }

    Ref& operator=(Ref other) noexcept {
        std::swap(p_, other.p_);
        return *this;
    }
    void Reset() {
        if (T* old = std::exchange(p_, nullptr)) IntrusiveRelease(old);
    }
    // Gives up the reference without releasing it.
    T* Detach() { return std::exchange(p_, nullptr); }
    // Adopts a reference the caller already owns.
    static Ref Adopt(T* object) {
        Ref r;
        r.p_ = object;
        return r;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.p_ == b.p_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.p_ == nullptr; }

private:
    T* p_ = nullptr;
};

}  // namespace automation
