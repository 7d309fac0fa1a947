/*
 * Finds held screens by concrete class and passes on popup, settings and quit requests.
 * HasInstance and TemplateInstance share one class table, filled from m_Screens on first use and
 * searched by the template's main type.
 */
#include "framework/ui/BaseUIManager.h"

#include "engine/platform/Application.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/IdentifierHash.h"

#include <typeinfo>

namespace TarvelFramework {

void BaseUIManager::FillDictionary() {
    // Once the table has an entry it is not filled again, so a screen added to m_Screens later is
    // not found.
    if (!m_Dictionary.empty()) return;
    for (const auto& screen : m_Screens) {
        if (!screen) continue;
        // The first screen of a class wins, like the list order authored it.
        engine::Component& instance = *screen;
        // The key is the object's dynamic class, because typeid is applied to a reference to the
        // component; emplace ignores a class already present.
        m_Dictionary.emplace(std::type_index(typeid(instance)), screen);
    }
}

bool BaseUIManager::HasInstance(const engine::Prefab& screenTemplate) {
    FillDictionary();
    auto it = m_Dictionary.find(screenTemplate.MainType());
    // A key whose reference is empty counts as no instance.
    return it != m_Dictionary.end() && it->second;
}

engine::Ref<engine::Component> BaseUIManager::TemplateInstance(const engine::Prefab& screenTemplate) {
    FillDictionary();
    auto it = m_Dictionary.find(screenTemplate.MainType());
    return it == m_Dictionary.end() ? engine::Ref<engine::Component>() : it->second;
}

void BaseUIManager::OpenSettings() {
    if (BaseGameManager* manager = BaseGameManager::Instance()) manager->ChangeState(StatesType::SETTINGS_STATE);
}

void BaseUIManager::ShowPopup(std::int32_t id) {
    if (!m_PopupManager) return;
    if (m_PopupManager->IsPopupVisible()) {
        m_PopupManager->HidePopup();
        return;
    }
    m_PopupManager->ShowPopup(id);
}

void BaseUIManager::ShowPopup(const std::string& id) { ShowPopup(IdentifierHash(id)); }

void BaseUIManager::ExitApp() { engine::Application::Quit(); }

}  // namespace TarvelFramework
