#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

class Component;

/// Type lookups on components without a dynamic_cast per component looked at. Every component carries the
/// id of its own (most derived) class, given when it is added; whether that class is a T is asked of the
/// language once per pair of classes and remembered, so GetComponent<T> over an object is an integer compare
/// and a table read per component. The table is filled and read on the frame thread only.
namespace componenttype {

/// A small integer per class, handed out on first use (0 is never used).
uint32_t Next();

template <class T>
uint32_t Id() {
    static const uint32_t id = Next();
    return id;
}

enum class Kinship : uint8_t { Unknown, No, Yes };

/// What is known of "is the class `own` a `wanted`" (Unknown until Remember is called for the pair).
Kinship Lookup(uint32_t own, uint32_t wanted);
void Remember(uint32_t own, uint32_t wanted, bool yes);

}  // namespace componenttype

/// `c` as a T, or nullptr: the class of `c` is a T. T may be a component class or an interface a component
/// class implements.
template <class T>
T* ComponentAs(Component& c, uint32_t ownType) {
    if (ownType == 0) return dynamic_cast<T*>(&c);  // not added through AddComponent
    const uint32_t wanted = componenttype::Id<std::remove_cv_t<T>>();
    if constexpr (std::is_base_of_v<Component, T>) {
        if (ownType == wanted) return static_cast<T*>(&c);
    }
    componenttype::Kinship k = componenttype::Lookup(ownType, wanted);
    if (k == componenttype::Kinship::Unknown) {
        // g++ sees the null check inside dynamic_cast on a reference's address and warns; the answer is still
        // whether the class has T.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnonnull-compare"
#endif
        const bool yes = dynamic_cast<T*>(&c) != nullptr;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        componenttype::Remember(ownType, wanted, yes);
        k = yes ? componenttype::Kinship::Yes : componenttype::Kinship::No;
    }
    if (k == componenttype::Kinship::No) return nullptr;
    // A component class derives from Component once and not virtually, so the downcast is exact; an
    // interface sits beside Component and needs the cross-cast (only for a class known to have it).
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(&c);
    else return dynamic_cast<T*>(&c);
}

}  // namespace engine
