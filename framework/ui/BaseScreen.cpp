/*
 * Shows and hides a screen by switching its own object on and off, and makes the root that screen
 * templates build on. BuildRoot adds a canvas but no screen component, so a template adds its own
 * and then calls SetCanvasFromObject; while m_Canvas is empty, SetCanvasCamera does nothing.
 */
#include "framework/ui/BaseScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/automation/MapItem.h"
#include "framework/ui/UiBuilder.h"

namespace TarvelFramework {

void BaseScreen::Show() { gameObject().SetActive(true); }

void BaseScreen::Hide() { gameObject().SetActive(false); }

void BaseScreen::Register() {}

void BaseScreen::SetCanvasCamera(engine::Camera* camera) {
    if (m_Canvas) m_Canvas->SetWorldCamera(camera);
}

engine::GameObject& BaseScreen::BuildRoot(engine::Scene& scene, const std::string& name, const std::string& markerId) {
    engine::GameObject& root = UiBuilder::Stretch(scene, name, nullptr);
    root.AddComponent<engine::Canvas>();
    auto& marker = root.AddComponent<TestAutomatization::MapItem>();
    marker.m_MapData.m_ID = markerId;
    marker.m_MapData.m_IsRoot = true;
    return root;
}

void BaseScreen::SetCanvasFromObject() { m_Canvas = GetComponent<engine::Canvas>(); }

}  // namespace TarvelFramework
