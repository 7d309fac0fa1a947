/*
 * Works out which screen or popup is in front and writes it as the name of the marker child.
 * Callers change one layer at a time, and each change ends in Apply, which renames the child from
 * CurrentName. Instance rebuilds a lost marker object before handing out the singleton, whereas
 * Find and ReadMarker create nothing.
 */
#include "framework/automation/AirtestData.h"

#include "engine/core/Scene.h"
#include "framework/automation/MapItem.h"

#include <algorithm>

namespace TarvelFramework::TestAutomatization {

std::unique_ptr<AirtestData> AirtestData::m_Airtest;

AirtestData& AirtestData::Instance() {
    if (!m_Airtest) m_Airtest = std::make_unique<AirtestData>();
    // Checked on each call because the singleton outlives scenes. Without a current scene no
    // object is made; the layers still change, but Apply then has nothing to rename.
    m_Airtest->EnsureObject();
    return *m_Airtest;
}

AirtestData* AirtestData::Find() {
    return m_Airtest && m_Airtest->m_Container && m_Airtest->m_CurrentScreen ? m_Airtest.get() : nullptr;
}

std::string AirtestData::ReadMarker(const engine::Scene& scene) {
    std::vector<engine::GameObject*> roots;
    scene.GetRootObjects(roots);
    for (engine::GameObject* root : roots)
        if (root && !root->IsDestroyed() && root->name() == "AirTest" && root->transform().childCount() > 0)
            return root->transform().GetChild(0)->gameObject().name();
    return std::string(PREFIX) + NONE;
}

void AirtestData::EnsureObject() {
    if (m_Container && m_CurrentScreen) return;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return;
    // A new scene (or a marker object someone destroyed): the old layers named components of a scene
    // that is gone.
    m_Screens.clear();
    m_Popups.clear();
    m_Override.clear();
    m_External = false;
    // Reached with a live container only when its child alone is gone. The leftover goes too,
    // since ReadMarker stops at the first usable root of that name.
    if (m_Container) scene->Destroy(*m_Container);
    engine::GameObject& container = scene->CreateGameObject("AirTest");
    container.transform().SetAsLastSibling();
    container.SetDontDestroyOnLoad(true);
    engine::GameObject& child = scene->CreateGameObject(std::string(PREFIX) + NONE, &container.transform());
    m_Container = &container;
    m_CurrentScreen = &child;
}

void AirtestData::Remove(std::vector<Entry>& list, const engine::Component& owner) {
    // Also purges entries whose component is gone. Since callers push after removing, a repeated
    // report moves its owner to the newest place.
    std::erase_if(list, [&](const Entry& e) { return !e.owner || e.owner.Get() == &owner; });
}

void AirtestData::ShowScreen(engine::Component& owner, const std::string& screenName) {
    Remove(m_Screens, owner);
    m_Screens.push_back({engine::Ref<engine::Component>(&owner), screenName});
    m_Override.clear();
    Apply();
}

void AirtestData::ShowPopup(engine::Component& owner, const std::string& popupName) {
    Remove(m_Popups, owner);
    m_Popups.push_back({engine::Ref<engine::Component>(&owner), popupName});
    Apply();
}

void AirtestData::Hide(const engine::Component& owner) {
    Remove(m_Screens, owner);
    Remove(m_Popups, owner);
    Apply();
}

void AirtestData::SetExternal(bool away) {
    m_External = away;
    Apply();
}

void AirtestData::SetCurrentScreen(const std::string& screenName) {
    m_Override = screenName;
    Apply();
}

void AirtestData::ResetCurrentScreen() {
    m_Override.clear();
    Apply();
}

std::string AirtestData::CurrentName() const {
    if (m_External) return std::string(PREFIX) + MapItem::EXTERNAL_SCREEN;
    // Entries of destroyed components are skipped: a window torn down without its OnDisable is gone too.
    for (auto it = m_Popups.rbegin(); it != m_Popups.rend(); ++it)
        if (it->owner) return PREFIX + it->name;
    // The override ranks below popups but above screens: with HOME_SCREEN listed, an override SHOP
    // and a popup POPUP:LEAVE_GAME, the name is screen:POPUP:LEAVE_GAME, then screen:SHOP once the
    // popup is hidden.
    if (!m_Override.empty()) return PREFIX + m_Override;
    for (auto it = m_Screens.rbegin(); it != m_Screens.rend(); ++it)
        if (it->owner) return PREFIX + it->name;
    return std::string(PREFIX) + NONE;
}

void AirtestData::Apply() {
    if (m_CurrentScreen) m_CurrentScreen->SetName(CurrentName());
}

}  // namespace TarvelFramework::TestAutomatization
