#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"

namespace engine {

/// A weak handle to a scene object, a component, or an interface a component implements. It reads as empty
/// once its target has been destroyed, so "if it still exists" is `if (ref)`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT

    /// From any object or component that is (or implements) T.
    template <class U, class = std::enable_if_t<std::is_base_of_v<Object, U> && std::is_convertible_v<U*, T*>>>
    Ref(U* target) {  // NOLINT
        if (target) {
            m_Token = static_cast<Object*>(target)->Token();
            m_Ptr = target;
        }
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<Object, U> && std::is_convertible_v<U*, T*>>>
    Ref(U& target) : Ref(&target) {}  // NOLINT

    /// Widening conversion (Ref<Derived> → Ref<Base>).
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_Token(other.m_Token), m_Ptr(other.m_Ptr) {}  // NOLINT

    /// For an interface pointer whose owner is known.
    Ref(const Object& owner, T* ptr) : m_Token(owner.Token()), m_Ptr(ptr) {}

    /// The target, or nullptr once it is gone (or when the ref is empty).
    T* Get() const { return (m_Token && m_Token->target) ? m_Ptr : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    /// Dereferencing a ref whose target is gone (or an empty one) is a fault: it asserts with a message
    /// (test the ref first: `if (ref) ref->...`).
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    /// The target was set and has been destroyed since (an empty ref is not expired).
    bool Expired() const { return m_Token && !m_Token->target; }
    void Reset() {
        m_Token.reset();
        m_Ptr = nullptr;
    }

    /// Two refs are equal when they point at the same live target (two empty refs are equal).
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(o.Get());
    }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    /// Downcast; empty when the target is not a U.
    template <class U>
    Ref<U> As() const {
        Ref<U> r;
        if (T* p = Get()) {
            if (U* u = dynamic_cast<U*>(p)) {
                r.m_Token = m_Token;
                r.m_Ptr = u;
            }
        }
        return r;
    }

private:
    template <class>
    friend class Ref;
    T* Checked() const {
        T* p = Get();
        ENGINE_ASSERT(p, m_Token ? "Ref: its target was destroyed; test the ref (if (ref)) before using it"
                                 : "Ref: it is empty; give it a target, or test it (if (ref)) before using it");
        return p;
    }
    std::shared_ptr<ObjectToken> m_Token;
    T* m_Ptr = nullptr;
};

}  // namespace engine
