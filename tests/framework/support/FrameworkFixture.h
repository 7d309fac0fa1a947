/*
 * Builds a complete framework scene without a display and records what happens in it. Screens, the
 * life display, listeners and the ads manager append to one shared journal, so a test can check
 * the order of calls across them; popup keys go to a list of their own. A test calls Build once
 * SetUp has run, optionally with a tweak, then drives the scene through the managers and pointers
 * that Build fills in. Files are read through helpers that first wait for pending writes.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Input.h"
#include "engine/services/AnalyticsService.h"
#include "framework/ads/BaseAdsManager.h"
#include "framework/core/GameConfiguration.h"
#include "framework/analytics/AnalyticsController.h"
#include "framework/core/BaseCoreGamePlayStateState.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/BaseLevelManager.h"
#include "framework/core/BasePopupState.h"
#include "framework/core/BaseScoreManager.h"
#include "framework/facade/FrameworkScene.h"
#include "framework/core/Game.h"
#include "framework/core/ICoreGameplayListener.h"
#include "framework/save/GeneralLoader.h"
#include "framework/save/SaveLoad.h"
#include "framework/save/SaveManager.h"
#include "framework/ui/BaseUIManager.h"
#include "framework/core/IScreen.h"
#include "framework/ui/LifeUI.h"
#include "framework/ui/PopupManager.h"
#include "tests/support/HeadlessScene.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fwtest {

using namespace TarvelFramework;

/// One shared record of what happened, in order, across screens, listeners and stand-in managers.
using Journal = std::vector<std::string>;

/// A screen that writes its calls to a journal and shows itself by activating its object.
/// `Kind` only makes distinct classes, so the UI manager can tell screens apart by class.
template <int Kind>
class TestScreen : public engine::Component, public IScreen {
public:
    // The journal entry and the onShow callback come before SetActive, so a callback sees the
    // object in the state it had before the call.
    void Show() override {
        ++shows;
        Note("Show");
        gameObject().SetActive(true);
    }
    void Hide() override {
        ++hides;
        Note("Hide");
        gameObject().SetActive(false);
    }
    void Register() override {
        ++registers;
        Note("Register");
    }
    void SetCanvasCamera(engine::Camera*) override {}

    int shows = 0, hides = 0, registers = 0;
    // While this is null nothing is journaled, but the counters and onShow still work.
    Journal* journal = nullptr;
    std::function<void()> onShow;

private:
    // An object named Home gives the entry "Home.Show". The comparison goes through std::string
    // because comparing the two char pointers would test addresses, not text.
    void Note(const char* what) {
        if (journal) journal->push_back(gameObject().name() + "." + what);
        if (onShow && std::string(what) == "Show") onShow();
    }
};

using HomeScreen = TestScreen<0>;
using PlayScreen = TestScreen<1>;
using SettingsScreen = TestScreen<2>;
using LostScreen = TestScreen<3>;
using CompletedScreen = TestScreen<4>;

// Runs the real update first and then journals it, for instance as "LifeUI(2)", so the entry
// follows anything the base class sets off.
class RecordingLifeUI : public LifeUI {
public:
    void OnLifeUpdate(int lives) override {
        LifeUI::OnLifeUpdate(lives);
        if (journal) journal->push_back("LifeUI(" + std::to_string(lives) + ")");
    }
    Journal* journal = nullptr;
};

// Journals the gameplay callbacks with their arguments. The optional hooks let a test act in the
// middle of a call, for example to answer a reward or check state at that moment.
class RecordingListener : public engine::Component, public ICoreGameplayListener {
public:
    void LoadLevel(int levelIndex) override { Note("LoadLevel(" + std::to_string(levelIndex) + ")"); }
    void OnRewardAdsCompleted() override {
        // Noted before the hook runs, so entries caused by the hook come after this one.
        Note("OnRewardAdsCompleted");
        if (onRewardAdsCompleted) onRewardAdsCompleted();
    }
    void OnRestartGame() override { Note("OnRestartGame"); }
    void OnPauseGame() override { Note("OnPauseGame"); }
    void OnResumeGame() override { Note("OnResumeGame"); }
    void OnNextLevelCallback() override { Note("OnNextLevelCallback"); }
    void OnScreenBind(engine::Ref<IScreen>) override { Note("OnScreenBind"); }
    void OnLifeNumberUpdate(int lives) override { Note("OnLifeNumberUpdate(" + std::to_string(lives) + ")"); }

    Journal* journal = nullptr;
    // The default label adds no prefix: LoadLevel(2) is journaled as it stands, while a listener
    // labelled "second" gives "second.LoadLevel(2)". Labels keep several listeners apart in one
    // journal.
    std::string label = "listener";
    std::function<void()> onRewardAdsCompleted;
    /// Told the name of every call as it happens.
    std::function<void(const std::string&)> onEvent;

private:
    void Note(const std::string& what) {
        if (journal) journal->push_back(label == "listener" ? what : label + "." + what);
        // Gets the call without the label and regardless of whether a journal is set.
        if (onEvent) onEvent(what);
    }
};

// Stands in for real ads: it journals the request and shows nothing. Both show methods use the
// journal unchecked, so it must be set before the first call, as Build does.
class RecordingAdsManager : public BaseAdsManager {
public:
    void ShowSkippableAds() override { journal->push_back("ShowSkippableAds"); }
    void ShowBanner() override { journal->push_back("ShowBanner"); }
    // Only this one id may show ads, so a test can reach the refusing path by using another.
    bool CanShowAds(const std::string& id) override { return id == "DefaultAds"; }
    Journal* journal = nullptr;
};

class RecordingPopupManager : public PopupManager {
public:
    using PopupManager::ShowPopup;
    // Keeps the key instead of opening a popup; repeated requests are listed each time, in order.
    // The using declaration above is needed because this override would otherwise hide the base
    // class's other overloads.
    void ShowPopup(std::int32_t key) override { shown.push_back(key); }
    std::vector<std::int32_t> shown;
};

/// A headless scene with the framework built the way the game builds it: the five states (the playing
/// state of the gameplay kind, the settings state of the popup kind), a screen template per state, a UI
/// manager with a popup manager, and stand-in ads. The data directory is the fixture's temporary one.
class FrameworkFixture : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        // The capture starts before the scene is set up and ends after it is torn down, so log
        // lines from both steps are caught.
        m_Log = std::make_unique<engine::Log::Capture>();
        HeadlessScene::SetUp();
        m_Config = std::make_shared<GameConfiguration>();
        // A test that wants a banner switches this on before Build, which hands m_Config to the
        // scene.
        m_Config->m_HasBanner = false;
    }
    void TearDown() override {
        HeadlessScene::TearDown();
        m_Log.reset();
    }

    /// Builds the scene; `tweak` runs inside the creation pass, before anything wakes up.
    void Build(const std::function<void()>& tweak = {}) {
        // Stays open until Build returns. Everything below is therefore wired up before components
        // wake, and none of them can find a manager or state still missing.
        engine::Scene::CreationScope pass(scene());
        // Replaces the handles of an earlier scene, as after a restart; the pointers set further
        // down are replaced in the same way.
        m_Objects = FrameworkScene::Build(scene(), m_Config);
        BaseGameManager& gm = *m_Objects.gameManager;

        engine::GameObject& uiRoot = scene().CreateUIObject("UI");
        m_Ui = &uiRoot.AddComponent<BaseUIManager>();
        engine::GameObject& popupObject = scene().CreateUIObject("Popups", &uiRoot.transform());
        m_Popups = &popupObject.AddComponent<RecordingPopupManager>();
        m_Ui->m_PopupManager = m_Popups;
        gm.m_BaseUiManager = m_Ui;

        engine::GameObject& adsObject = scene().CreateGameObject("Ads");
        m_Ads = &adsObject.AddComponent<RecordingAdsManager>();
        m_Ads->journal = &m_Journal;
        gm.m_BaseAdsManager = m_Ads;

        // The state is handed over to the game manager, so m_Home and its siblings are plain
        // observers and must not be deleted or used after their scene is gone.
        m_Home = &gm.AddState(std::make_unique<BaseState>(StatesType::HOME_STATE, ScreenTemplate<HomeScreen>("Home")));
        m_Playing = &gm.AddState(
            std::make_unique<BaseCoreGamePlayStateState>(StatesType::PLAYING_STATE, GameplayScreenTemplate()));
        // Can be set here because AddState returns the state with its own type, not as a
        // BaseState.
        m_Playing->m_InitialLives = 3;
        m_Settings = &gm.AddState(
            std::make_unique<BasePopupState>(StatesType::SETTINGS_STATE, ScreenTemplate<SettingsScreen>("Settings")));
        m_Lost = &gm.AddState(
            std::make_unique<BaseState>(StatesType::GAME_LOST_STATE, ScreenTemplate<LostScreen>("Lost")));
        m_Completed = &gm.AddState(std::make_unique<BaseState>(StatesType::LEVEL_COMPLETED_STATE,
                                                               ScreenTemplate<CompletedScreen>("Completed")));
        // Runs last so that it finds all the members filled and can override what was set above,
        // such as the number of lives.
        if (tweak) tweak();
    }

    /// A listener registered the way the game's controller registers: through the facade.
    RecordingListener& AddListener(const std::string& label = "listener") {
        engine::GameObject& o = scene().CreateGameObject("Listener-" + label);
        auto& l = o.AddComponent<RecordingListener>();
        l.journal = &m_Journal;
        l.label = label;
        // Registered only after the journal and label are set, so even a call made during
        // registration is recorded under the right name.
        Game::AddListener(engine::Ref<ICoreGameplayListener>(&l));
        return l;
    }

    template <class Screen>
    engine::Prefab ScreenTemplate(const std::string& name) {
        // The factory runs later, when a screen is instantiated, so it holds its own copy of the
        // name. It also holds this for the journal, so the template must not be used after the
        // fixture is gone.
        return engine::Prefab::Of<Screen>(name, [this, name](engine::Scene& s) -> engine::GameObject& {
            engine::GameObject& o = s.CreateUIObject(name);
            o.AddComponent<Screen>().journal = &m_Journal;
            return o;
        });
    }
    engine::Prefab GameplayScreenTemplate() {
        return engine::Prefab::Of<PlayScreen>("Gameplay", [this](engine::Scene& s) -> engine::GameObject& {
            engine::GameObject& o = s.CreateUIObject("Gameplay");
            o.AddComponent<PlayScreen>().journal = &m_Journal;
            // The life display is a child of the gameplay screen, so it is created along with it
            // and its entries appear in the same journal.
            engine::GameObject& hud = s.CreateUIObject("Lives", &o.transform());
            hud.AddComponent<RecordingLifeUI>().journal = &m_Journal;
            return o;
        });
    }

    BaseGameManager& Manager() { return *m_Objects.gameManager; }
    BaseLevelManager& Levels() { return *m_Objects.levelManager; }
    std::string StateName() { return Manager().CurrentStateName(); }

    template <class Screen>
    Screen* ScreenOf(BaseState& state) {
        // Gives null when the state has no screen instance yet or when it is of another class, so
        // check the result before using it.
        return dynamic_cast<Screen*>(state.m_TemplateInstance.Get());
    }

    /// A file of the data directory, once everything written so far is on disk.
    std::string DataFile(const std::string& name) const {
        // The wait happens when the path is asked for. A path kept in a variable does not wait for
        // later writes, so call this again after each save.
        Settle();
        return (m_DataDir / name).string();
    }
    std::string ReadFile(const std::string& name) const {
        // Binary mode keeps the bytes exact, so a test can compare them with what it wrote. A
        // missing file gives an empty string, not an error.
        std::ifstream in(DataFile(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    /// The analytics log, one parsed object per line, keys in the order they were written.
    std::vector<nlohmann::ordered_json> AnalyticsLines() const {
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(DataFile("analytics.jsonl"));
        // Empty lines are skipped, but a line that is not valid JSON makes parse throw and fails
        // the test. A missing log gives an empty list.
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }
    std::vector<std::string> AnalyticsNames() const {
        std::vector<std::string> names;
        // Relies on each logged object having a "name" key; the lookup on a const object does not
        // create a missing one.
        for (const auto& l : AnalyticsLines()) names.push_back(l["name"]);
        return names;
    }
    // Changes only the record in memory. It needs a built scene, and a test that restarts must
    // save first to keep the consent.
    void AllowAnalytics() { Manager().GeneralLoader()->m_AnalyticsEnable = true; }

    /// Every log line of the test (kept off stderr).
    std::unique_ptr<engine::Log::Capture> m_Log;
    // Made once per test in SetUp and passed to every Build, so changes to it carry over a
    // restart.
    std::shared_ptr<GameConfiguration> m_Config;
    FrameworkObjects m_Objects;
    engine::Ref<BaseUIManager> m_Ui;
    engine::Ref<RecordingPopupManager> m_Popups;
    engine::Ref<RecordingAdsManager> m_Ads;
    // These stay null until Build has run.
    BaseState* m_Home = nullptr;
    BaseCoreGamePlayStateState* m_Playing = nullptr;
    BaseState* m_Settings = nullptr;
    BaseState* m_Lost = nullptr;
    BaseState* m_Completed = nullptr;
    // Build does not empty it, so entries from before a restart stay in front of the new ones
    // unless the test clears it.
    Journal m_Journal;
};

}  // namespace fwtest
