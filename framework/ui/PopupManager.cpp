/*
 * Maps identifier hashes to records and records to windows, copying a window on its first show and
 * reusing it afterwards. Register fills the table; ShowPopup looks up the record, remembers it,
 * gets its window and hands the record over, so a record must be registered before it can be
 * shown. BringToFront stamps a window with a rising serial, which the back key and the renumbering
 * of canvas orders both go by.
 */
#include "framework/ui/PopupManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "framework/core/IdentifierHash.h"
#include "framework/ui/PopupKinds.h"
#include "framework/ui/PopupsConfig.h"

#include <algorithm>
#include <vector>

namespace TarvelFramework {

void PopupManager::Register(const PopupsConfig& config) {
    for (const auto& record : config.m_Popups) Register(record);
}

bool PopupManager::Register(std::shared_ptr<PopupInfo> record) {
    if (!record) return false;
    // The kind and template are checked before the duplicate test, so a repeated id whose record
    // cannot be shown is still reported as an error.
    std::string problem = PopupsConfig::Problem(*record, m_PopupManagerDescriptor.get());
    std::int32_t key = IdentifierHash(record->id);
    auto held = m_PopupConfigDictionary.find(key);
    if (problem.empty() && held != m_PopupConfigDictionary.end()) {
        if (held->second->id == record->id) return false;  // the first record of an identifier wins
        problem = "has the same identifier hash as \"" + held->second->id + "\"";
    }
    if (!problem.empty()) {
        engine::Log::Error("[PopupManager] The popup \"" + record->id + "\" is refused: it " + problem);
        return false;
    }
    m_PopupConfigDictionary.emplace(key, std::move(record));
    return true;
}

void PopupManager::ShowPopup(std::int32_t key) {
    auto it = m_PopupConfigDictionary.find(key);
    if (it == m_PopupConfigDictionary.end()) return;
    std::shared_ptr<PopupInfo> record = it->second;
    // Remembered before the window is looked up, so GetPopupID names this record even when no
    // window can be made and m_CurrentPopup becomes null.
    m_LastPopupInfo = record;
    BasePopup* window = GetPopup(*record);
    m_CurrentPopup = window;
    if (window) window->ShowPopup(record);
}

void PopupManager::ShowPopup(const std::string& id) { ShowPopup(IdentifierHash(id)); }

bool PopupManager::IsPopupVisible() const { return m_CurrentPopup && m_CurrentPopup->IsPopupVisible(); }

void PopupManager::HidePopup() {
    if (m_CurrentPopup) m_CurrentPopup->HidePopup();
}

std::string PopupManager::GetPopupID() const { return m_LastPopupInfo ? m_LastPopupInfo->id : std::string(); }

// Differs from IsPopupVisible when the last window shown was hidden over an older one: show A,
// then B, hide B, and this stays true while that is false.
bool PopupManager::AnyPopupVisible() const { return NewestVisiblePopup() != nullptr; }

BasePopup* PopupManager::NewestVisiblePopup() const {
    BasePopup* newest = nullptr;
    for (const auto& [kind, window] : m_InstantiatedTemplates)
        if (window && window->IsPopupVisible() && (!newest || window->ShowSerial() > newest->ShowSerial()))
            newest = window.Get();
    return newest;
}

bool PopupManager::HandleBackKey() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return false;
    // A second caller in the same frame gets the stored answer. Without it, a press that closed
    // the top window would go on to the window below.
    if (m_BackFrame == engine::Time::FrameCount()) return m_BackTaken;
    m_BackFrame = engine::Time::FrameCount();
    m_BackTaken = false;
    if (BasePopup::AdInFlight()) {
        // The ad's own close control answers the back key; the window that asked for the ad stays.
        m_BackTaken = true;
    } else if (BasePopup* window = NewestVisiblePopup()) {
        m_BackTaken = true;
        window->OnBack();
    }
    return m_BackTaken;
}

void PopupManager::Update() { HandleBackKey(); }

void PopupManager::BringToFront(BasePopup& window) {
    window.m_ShowSerial = ++m_ShowSerial;
    // m_TopOrder is the last order given out: it starts at 999, so the first window gets 1000. At
    // 1999 the next would be 2000, past the range; with two other windows visible, those become
    // 1000 and 1001 and this one 1002.
    if (m_TopOrder + 1 >= SORTING_ORDER + SORTING_RANGE) {
        // Out of orders: number the visible windows afresh from the bottom, oldest first.
        std::vector<BasePopup*> visible;
        for (const auto& [kind, w] : m_InstantiatedTemplates)
            if (w && w.Get() != &window && w->IsPopupVisible()) visible.push_back(w.Get());
        std::sort(visible.begin(), visible.end(),
                  [](const BasePopup* a, const BasePopup* b) { return a->ShowSerial() < b->ShowSerial(); });
        m_TopOrder = SORTING_ORDER - 1;
        for (BasePopup* w : visible)
            if (auto* canvas = w->GetComponent<engine::Canvas>()) canvas->SetSortingOrder(++m_TopOrder);
    }
    if (auto* canvas = window.GetComponent<engine::Canvas>()) canvas->SetSortingOrder(++m_TopOrder);
}

void PopupManager::OnDestroy() {
    if (m_Layer) scene().Destroy(*m_Layer);
}

engine::Transform& PopupManager::WindowRoot() {
    if (!engine::Canvas::RootCanvasOf(transform())) return transform();
    if (!m_Layer) {
        engine::GameObject& layer = scene().CreateUIObject("PopupLayer");
        // The layer copies the flag of the manager's root object, so a scene load treats both
        // alike.
        layer.SetDontDestroyOnLoad(gameObject().transform().root().gameObject().dontDestroyOnLoad());
        m_Layer = &layer;
    }
    return m_Layer->transform();
}

BasePopup* PopupManager::GetPopup(const PopupInfo& info) {
    // Keyed by the record's own class, not its kind: an unregistered class derived from
    // PopupAlertInfo gets an AlertPopup of its own.
    auto it = m_InstantiatedTemplates.find(typeid(info));
    if (it != m_InstantiatedTemplates.end() && it->second) return it->second.Get();
    return InstantiatePopup(info);
}

BasePopup* PopupManager::InstantiatePopup(const PopupInfo& info) {
    const PopupKind* kind = PopupKinds::Of(info);
    const engine::Prefab* windowTemplate =
        kind && m_PopupManagerDescriptor ? m_PopupManagerDescriptor->GetPopup(kind->window) : nullptr;
    if (!windowTemplate) return nullptr;  // refused when registered; a descriptor or the kinds changed since
    engine::GameObject& root = scene().Instantiate(*windowTemplate, &WindowRoot());
    BasePopup* window = nullptr;
    for (const auto& c : root.components()) {
        engine::Component& component = *c;
        // Exact class match, on the root only: a class derived from the kind's window does not
        // count.
        if (std::type_index(typeid(component)) == kind->window) window = dynamic_cast<BasePopup*>(&component);
    }
    if (!window) {
        engine::Log::Error("[PopupManager] The template of " + kind->windowName + " has no such window on its root");
        scene().Destroy(root);
        return nullptr;
    }
    window->m_Manager = this;
    m_InstantiatedTemplates[typeid(info)] = window;
    return window;
}

}  // namespace TarvelFramework
