#include "framework/core/BaseState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "framework/core/BaseGameManager.h"

#include <typeindex>

namespace TarvelFramework {

namespace {

/// The screen component of a freshly copied template: the template's declared main component, else the
/// first component that is a screen, else the root's transform.
engine::Component* MainComponentOf(engine::GameObject& root, const engine::Prefab& screenTemplate) {
    if (screenTemplate.MainType() != std::type_index(typeid(void)))
        for (const auto& c : root.components()) {
            const engine::Component& component = *c;
            if (std::type_index(typeid(component)) == screenTemplate.MainType()) return c.get();
        }
    if (auto* screen = root.GetComponent<IScreen>()) return dynamic_cast<engine::Component*>(screen);
    return &root.transform();
}

}  // namespace

void BaseState::OnEnter() {
    CreateInstance(false);
    if (m_Screen) m_Screen->Show();
}

void BaseState::OnUpdate() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    // While an ad is under way the back key is the ad's own close control; a visible popup window takes it
    // next. The state must not act on it too.
    BaseGameManager* manager = BaseGameManager::Instance();
    if (manager && manager->BackKeyTakenByAdOrPopup()) return;
    if (m_BackBehaviour.m_ImplementBack) m_BackBehaviour.ExecuteBack();
}

void BaseState::OnExit() {
    if (m_Screen) m_Screen->Hide();
}

void BaseState::Bind(engine::Ref<IScreen> screen) {
    m_Screen = screen;
    if (m_Screen) m_Screen->Register();
}

void BaseState::CreateInstance(bool /*enable*/) {
    if (m_TemplateInstance) return;

    BaseGameManager* manager = BaseGameManager::Instance();
    engine::Ref<engine::Component> instance;
    if (manager && manager->HasScreenInstance(m_Template)) {
        instance = manager->ScreenInstance(m_Template);
    } else if (m_Template) {
        engine::Scene* scene = manager ? &manager->scene() : engine::Scene::Current();
        if (!scene) return;
        engine::GameObject& root = scene->Instantiate(m_Template, manager ? manager->ScreenParent() : nullptr);
        instance = MainComponentOf(root, m_Template);
    }
    if (!instance) return;

    m_TemplateInstance = instance;
    if (auto* screen = dynamic_cast<IScreen*>(instance.Get())) Bind(engine::Ref<IScreen>(*instance, screen));
}

}  // namespace TarvelFramework
