/*
 * Assembles the scene and handles what surrounds its frames. Build stops at the first step that
 * fails and leaves the exit status in m_ExitStatus; the loaded content feeds the world, and
 * content and world together feed the manager wiring. After that, AfterFrame retries the requested
 * opening until it is done and passes each frame to the screenshot capture, whose result can still
 * change the exit status at the end.
 */
#include "app/SceneAssembly.h"

#include <string>

#include "app/AutoPlayer.h"
#include "app/DisplayCheck.h"
#include "app/ManagerWiring.h"
#include "app/RunSummary.h"
#include "app/ProgressNotice.h"
#include "engine/core/Random.h"
#include "engine/platform/DataDirectory.h"
#include "framework/ads/BaseAdsManager.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/BaseState.h"
#include "framework/core/Game.h"
#include "framework/ui/BaseUIManager.h"
#include "framework/ui/PopupManager.h"

namespace app {

bool SceneAssembly::Build(engine::Scene& scene, const Options& options) {
    m_Options = options;
    std::string why;
    if (!options.headless && NoDisplay(why)) {
        ReportNoDisplay(why);
        m_ExitStatus = 1;
        return false;
    }
    if (!Preload()) return false;
    // The directory has to be set before TakeDataDirectory, which checks and locks the one in use.
    if (!options.dataDir.empty()) engine::DataDirectory::Set(options.dataDir);
    if (!TakeDataDirectory()) {
        m_ExitStatus = 1;
        return false;
    }
    if (!options.headless && !m_Window.Open(scene, options)) {
        m_ExitStatus = 1;
        return false;
    }
    {
        engine::Scene::CreationScope pass(scene);
        // A successful Preload guarantees that game is not null here.
        m_World = GameWorld::Build(scene, *m_Content.game);
        m_Framework = WireManagers(scene, m_Content, m_World, m_Options);
        AddAutoPlayer(scene);
    }
    m_Screenshot.Begin(scene, options.screenshot, options.atFrame, options.headless, options.windowWidth,
                       options.windowHeight);
    return true;
}

bool SceneAssembly::Preload() {
    // Content already loaded by an earlier call is reused, so Build can call this whether or not
    // the caller preloaded.
    if (m_Content.game) return true;
    if (LoadProgramContent(m_Content)) return true;
    m_ExitStatus = 2;
    return false;
}

void SceneAssembly::AddAutoPlayer(engine::Scene& scene) {
    if (!m_Options.autoplay) return;
    auto& player = scene.CreateGameObject("AutoPlayer").AddComponent<AutoPlayer>();
    player.m_Skill = *m_Options.autoplay;
    player.m_View = m_World.view;
    // Seeded from the given seed rather than drawn from the game's generator, so that the game's draws do
    // not depend on whether a player or a recording gives the input.
    const auto given = engine::Random::GivenSeed();
    // The XOR gives the player a different seed from the given one, yet the same one on each run
    // with that seed; without a given seed the clock decides.
    player.m_Random.Seed(given ? *given ^ 0x6a09e667f3bcc909ULL : engine::Random::ClockSeed());
}

void SceneAssembly::AfterFrame(engine::Scene& scene, int frame) {
    if (!m_Options.open.empty() && !m_Opened) OpenAsked();
    m_Screenshot.AfterFrame(scene, frame);
}

void SceneAssembly::OpenAsked() {
    using TarvelFramework::BaseGameManager;
    BaseGameManager* manager = BaseGameManager::Instance();
    // Each early return leaves m_Opened false, so the request is tried again after the next frame.
    if (!manager || !manager->CurrentState() || !manager->m_BaseUiManager) return;
    // Waits for home, and for whatever window is over it (the consent request) to be answered first.
    if (manager->CurrentState()->m_StateType != TarvelFramework::StatesType::HOME_STATE) return;
    engine::Ref<TarvelFramework::PopupManager> popups = manager->m_BaseUiManager->PopupManager();
    if (popups && popups->AnyPopupVisible()) return;
    const std::string& open = m_Options.open;
    if (open == "settings") {
        manager->m_BaseUiManager->OpenSettings();
    } else if (open.rfind("popup:", 0) == 0) {
        TarvelFramework::Game::ShowPopup(open.substr(6));
    } else if (open.rfind("ad:", 0) == 0) {
        // As a player would meet it: once the network has it ready.
        const std::string placement = open.substr(3);
        // An ad that is not ready yet is also retried on later frames.
        if (!manager->m_BaseAdsManager || !TarvelFramework::Game::CanShowAd(placement)) return;
        manager->m_BaseAdsManager->ShowAd(placement);
    }
    // Reached for unrecognised text too, which therefore opens nothing and is not tried again.
    m_Opened = true;
}

void SceneAssembly::AddSummary(engine::Scene& scene, nlohmann::ordered_json& summary) {
    // A missing screenshot turns the status into 1 here, so ExitStatus must be read after the
    // summary has been made.
    if (!m_Screenshot.Finish(scene)) m_ExitStatus = 1;
    AddFigures(scene, summary);
}

void SceneAssembly::AddFigures(engine::Scene& scene, nlohmann::ordered_json& summary) const {
    AddRunSummary(scene, m_World, summary);
}

}  // namespace app
