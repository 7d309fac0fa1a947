/*
 * Asks for analytics consent and records the answer in the general save data. Start opens the
 * popup while the first-time flag is set; either answer sets the analytics switch, clears that
 * flag and writes the save.
 */
#include "framework/analytics/PermissionRequest.h"

#include "engine/core/Log.h"
#include "engine/platform/OpenUrl.h"
#include "engine/services/AnalyticsService.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/Game.h"
#include "framework/save/GeneralLoader.h"
#include "framework/save/SaveManager.h"

namespace TarvelFramework {

namespace {

void SaveNow() {
    BaseGameManager* manager = BaseGameManager::Instance();
    if (manager && manager->m_SaveManager) manager->m_SaveManager->SaveGlobalData();
}

}  // namespace

void PermissionRequest::Start() {
    if (Game::GeneralLoader()->m_FirstTime) Game::ShowPopup(std::string("PERMISSION"));
}

void PermissionRequest::PermissionAccepted() {
    auto general = Game::GeneralLoader();
    general->m_AnalyticsEnable = true;
    general->m_FirstTime = false;
    // Runs after the switch is set, so a callback that checks the saved permission already finds
    // it granted.
    OnPermissionAccepted.Invoke();
    SaveNow();
}

void PermissionRequest::PermissionDenied() {
    auto general = Game::GeneralLoader();
    general->m_AnalyticsEnable = false;
    general->m_FirstTime = false;
    // Success opens the page and failure is only logged; neither callback changes the recorded
    // refusal.
    engine::AnalyticsService::Instance().RequestDataPrivacyUrl(
        [](const std::string& url) { engine::OpenUrl::Open(url); },
        [](const std::string& reason) { engine::Log::Warning("Failed to get data privacy page URL: " + reason); });
    SaveNow();
}

}  // namespace TarvelFramework
