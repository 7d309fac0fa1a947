/*
 * Keeps colours and floats in two separate lists searched by name, so the same name may exist in
 * both. Setting a known name overwrites its value and a new name is appended.
 */
#include "engine/render/Material.h"

namespace engine {

namespace {
template <class List>
auto* FindIn(List& list, std::string_view name) {
    for (auto& p : list)
        if (p.name == name) return &p;
    // The null pointer takes its type from the list's elements, const or not, so that both returns
    // deduce the same type. decltype does not evaluate list[0], so an empty list is fine.
    return static_cast<decltype(&list[0])>(nullptr);
}
}  // namespace

void Material::SetColor(std::string_view property, Color value) {
    if (auto* p = FindIn(m_Colors, property)) p->value = value;
    else m_Colors.push_back({std::string(property), value});
}

Color Material::GetColor(std::string_view property, Color fallback) const {
    const auto* p = FindIn(m_Colors, property);
    return p ? p->value : fallback;
}

bool Material::HasColor(std::string_view property) const { return FindIn(m_Colors, property) != nullptr; }

void Material::SetFloat(std::string_view property, float value) {
    if (auto* p = FindIn(m_Floats, property)) p->value = value;
    else m_Floats.push_back({std::string(property), value});
}

float Material::GetFloat(std::string_view property, float fallback) const {
    const auto* p = FindIn(m_Floats, property);
    return p ? p->value : fallback;
}

bool Material::HasFloat(std::string_view property) const { return FindIn(m_Floats, property) != nullptr; }

}  // namespace engine
