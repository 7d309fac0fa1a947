#include "framework/ui/BaseUIManager.h"

#include <typeinfo>

namespace TarvelFramework {

void BaseUIManager::FillDictionary() {
    if (!m_Dictionary.empty()) return;
    for (const auto& screen : m_Screens) {
        if (!screen) continue;
        // The first screen of a class wins, like the list order authored it.
        m_Dictionary.emplace(std::type_index(typeid(*screen.Get())), screen);
    }
}

bool BaseUIManager::HasInstance(const engine::Prefab& screenTemplate) {
    FillDictionary();
    auto it = m_Dictionary.find(screenTemplate.MainType());
    return it != m_Dictionary.end() && it->second;
}

engine::Ref<engine::Component> BaseUIManager::TemplateInstance(const engine::Prefab& screenTemplate) {
    FillDictionary();
    auto it = m_Dictionary.find(screenTemplate.MainType());
    return it == m_Dictionary.end() ? engine::Ref<engine::Component>() : it->second;
}

}  // namespace TarvelFramework
