/*
 * Shows a notice when progress cannot be saved, and decides whether this process may use the data
 * directory. Create builds the notice fully transparent; Update polls the save manager each frame,
 * latches the first failure, then drives the group's alpha from the elapsed time.
 */
#include "app/ProgressNotice.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/DataDirectory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ads/HouseAdView.h"
#include "framework/save/SaveManager.h"
#include "framework/ui/UiBuilder.h"

namespace app {

using TarvelFramework::UiBuilder;

ProgressNotice& ProgressNotice::Create(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateUIObject("ProgressNotice");
    // Above every window and the house ad: the notice must be seen whatever is open; it takes no pointer.
    root.AddComponent<engine::Canvas>().SetSortingOrder(TarvelFramework::HouseAdView::SORTING_ORDER + 1);
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0.0f);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    UiBuilder::Panel(scene, "Panel", root.transform(), {0.5f, 1.0f}, {0.0f, -150.0f}, {900.0f, 120.0f});
    UiBuilder::Label(scene, "Text", root.transform(), {0.5f, 1.0f}, {0.0f, -150.0f}, {860.0f, 100.0f}, 38.0f,
                     "PROGRESS_NOT_KEPT");
    auto& notice = root.AddComponent<ProgressNotice>();
    notice.m_Group = &group;
    return notice;
}

void ProgressNotice::Update() {
    if (!m_Shown) {
        if (!TarvelFramework::SaveManager::ProgressCannotBeKept()) return;
        m_Shown = true;
    }
    // m_Elapsed is never reset, so the notice plays once; the frame that passes the total has
    // already set alpha to 0.
    if (!m_Group || m_Elapsed > SHOW_SECONDS + FADE_SECONDS) return;
    m_Elapsed += engine::Time::UnscaledDeltaTime();
    // Negative during the full display, then 0 to 1 over the fade: at 4.3 s it is about 0.5,
    // giving alpha 0.5.
    const float fade = (m_Elapsed - SHOW_SECONDS) / FADE_SECONDS;
    m_Group->SetAlpha(fade <= 0.0f ? 1.0f : fade >= 1.0f ? 0.0f : 1.0f - fade);
}

bool TakeDataDirectory() {
    std::string error;
    if (!engine::DataDirectory::Usable()) return true;  // reported; played without saving
    // Only Taken stops the program; with other results the game goes on, and the error text is not
    // printed here.
    if (engine::DataDirectory::Lock(error) != engine::DataDirectory::LockResult::Taken) return true;
    std::fprintf(stderr, "ringshot: %s; only one game may use it at a time\n", error.c_str());
    return false;
}

}  // namespace app
