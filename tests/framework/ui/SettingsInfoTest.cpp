/*
 * Checks the settings and rating UI where it meets other systems: sound switches against a fake
 * audio manager, legal and social buttons against popups, log and opened addresses, and the rate
 * prompt against running time. The base fixture diverts opened addresses into a list and creates
 * the audio manager during the build pass; derived fixtures add the component under test. Two
 * tests restart the scene and build again to see which settings survive a run. The address spawner
 * and the network override are global, so teardown resets both.
 */
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/OpenUrl.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "framework/core/Game.h"
#include "framework/core/IdentifierHash.h"
#include "framework/ui/LegalUI.h"
#include "framework/ui/RateAppController.h"
#include "framework/ui/SocialUI.h"
#include "framework/ui/SoundUI.h"
#include "tests/framework/support/FrameworkFixture.h"
#include "tests/framework/ui/FakeAudioManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace fwtest {
namespace {

using engine::NetworkReachability;
using Strings = std::vector<std::string>;

class SettingsInfo : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // The address is the argument after the program name, argv[1]. A call without one records
        // an empty entry instead of reading past the end, so the attempt still shows up in opened.
        engine::OpenUrl::SetSpawner([this](const Strings& argv) {
            opened.push_back(argv.size() > 1 ? argv[1] : "");
            return true;
        });
    }
    void TearDown() override {
        // The spawner holds a pointer to this fixture and would outlive it, and a network override
        // would carry over into the next test.
        engine::OpenUrl::SetSpawner({});
        NetworkReachability::SetOverride(std::nullopt);
        FrameworkFixture::TearDown();
    }

    /// The framework with the fake audio manager; `before` runs in the creation pass ahead of it.
    void BuildWithAudio(const std::function<void()>& before = {}) {
        // The callback takes its own copy of before. An empty one is skipped, because calling an
        // empty std::function throws.
        Build([this, before] {
            if (before) before();
            m_Audio = &scene().CreateGameObject("Audio").AddComponent<FakeAudioManager>();
            Manager().m_AudioManager = m_Audio;
        });
        // Runs the first-frame steps, including the one that raises the consent popup, so the list
        // can be emptied before a test starts counting.
        Frames(1);
        m_Popups->shown.clear();  // the first-start consent popup is not ours
    }
    engine::Button& NewButton(const std::string& name, engine::Transform* parent) {
        return scene().CreateUIObject(name, parent).AddComponent<engine::Button>();
    }
    int TimesShown(const char* popup) const {
        // The fake popups record hashes rather than names, so the name is hashed before it is
        // compared.
        return static_cast<int>(std::count(m_Popups->shown.begin(), m_Popups->shown.end(), IdentifierHash(popup)));
    }

    engine::Ref<FakeAudioManager> m_Audio;
    Strings opened;
};

// --- sound switches ---

class SoundSwitches : public SettingsInfo {
protected:
    void BuildSettings() {
        // The switches are created before the audio manager, so their first frame runs before the one in
        // which it applies the saved switches.
        BuildWithAudio([this] {
            // Has to be set before the Switch calls, which parent their buttons and images to it.
            panel = &scene().CreateUIObject("Settings");
            sound = &panel->AddComponent<SoundUI>();
            sound->m_AllAudioButton = Switch("All");
            sound->m_MusicButton = Switch("Music");
            sound->m_SFXButton = Switch("SFX");
        });
    }
    SoundConfiguration Switch(const std::string& name) {
        SoundConfiguration sw;
        sw.m_Button = &NewButton(name, &panel->transform());
        sw.m_Image = &scene().CreateUIObject(name + "Image", &panel->transform()).AddComponent<engine::UiImage>();
        // The on and off sprites are two distinct objects, which lets Pictures tell the states
        // apart by comparison.
        sw.m_OnImage = engine::Sprite::Circle(1);
        sw.m_OffImage = engine::Sprite::Box({1, 1});
        return sw;
    }
    /// What each switch shows: 1 for the on picture, 0 for the off one, all, music, effects.
    std::string Pictures() const {
        // Dereferences all three switches, so it may be used only after BuildSettings has filled
        // them. An image holding neither sprite gives '?', so a picture that was never set is not
        // mistaken for off.
        std::string s;
        for (const auto* sw : {&*sound->m_AllAudioButton, &*sound->m_MusicButton, &*sound->m_SFXButton})
            s += sw->m_Image->sprite() == sw->m_OnImage ? '1' : (sw->m_Image->sprite() == sw->m_OffImage ? '0' : '?');
        return s;
    }
    void ShowAgain() {
        // Turning the panel off and on makes its components go through being shown a second time.
        panel->SetActive(false);
        panel->SetActive(true);
    }

    engine::GameObject* panel = nullptr;
    SoundUI* sound = nullptr;
};

TEST_F(SoundSwitches, ClickSoundsFollowTheNewEffectsSettingExceptOnTheMusicSwitch) {
    BuildSettings();
    // The cases depend on the component's first-frame step having run, so there is no point in
    // going on without it.
    ASSERT_TRUE(sound->started);
    const std::string click = "play UI_Button_Size2_Neutral ";
    struct Case {
        const char* press;
        Strings heard;
    };
    // Rows run in sequence from everything on, and each pair switches off and back on. SFX and All
    // change the setting before the click plays, so switching off is silent and switching on is
    // heard. Music clicks first and sets the channel afterwards, and its click is heard both times
    // because effects are on.
    const Case cases[] = {
        {"SFX", {"SetSFX off", click + "silent at 1.000000"}},
        {"SFX", {"SetSFX on", click + "heard at 1.000000"}},
        {"Music", {click + "heard at 1.000000", "SetMusic off"}},
        {"Music", {click + "heard at 1.000000", "SetMusic on"}},
        {"All", {"SetSFX off", "SetMusic off", click + "silent at 1.000000"}},
        {"All", {"SetSFX on", "SetMusic on", click + "heard at 1.000000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        // Emptied for each row, so the comparison covers exactly the calls of one press and their
        // order.
        m_Audio->journal.clear();
        scene().Find(c.press)->GetComponent<engine::Button>()->Press();
        EXPECT_EQ(m_Audio->journal, c.heard);
    }
}

TEST_F(SoundSwitches, AfterAnyClickEverySwitchShowsTheAudioManagersState) {
    BuildSettings();
    EXPECT_EQ(Pictures(), "111");
    // Pictures: everything, music, effects. Each step follows the one before it.
    struct Step {
        const char* press;
        const char* pictures;
    };
    // The first digit follows the other two: it is 1 when at least one of them is. From 000,
    // pressing All brings back both channels, giving 111.
    const Step steps[] = {
        {"All", "000"},    // everything off takes music and effects with it
        {"Music", "110"},  // music alone lights the everything switch
        {"SFX", "111"},
        {"SFX", "110"},
        {"Music", "000"},  // the last channel off puts the everything switch out
        {"All", "111"},
        {"Music", "101"},
        {"All", "000"},    // a partly-on everything switch turns all off
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.press);
        scene().Find(step.press)->GetComponent<engine::Button>()->Press();
        EXPECT_EQ(Pictures(), step.pictures);
        // Spells the manager's own state in the same digit order, any sound, music, effects, so
        // that switches and manager are held to one expected string.
        const std::string manager = std::string(m_Audio->IsAnySoundEnable() ? "1" : "0") +
                                    (m_Audio->IsMusicEnable() ? "1" : "0") + (m_Audio->IsSFXEnable() ? "1" : "0");
        EXPECT_EQ(manager, step.pictures);
        EXPECT_EQ(sound->m_AllAudioButton->isOn, step.pictures[0] == '1');
    }
}

TEST_F(SoundSwitches, TheSwitchesShowTheSavedSettingsInTheNextRun) {
    BuildSettings();
    sound->m_SFXButton->m_Button->Press();
    // Confirms the change reached the audio manager before the restart, so the next run has
    // something to restore.
    EXPECT_EQ(m_Audio->journal.front(), "SetSFX off");

    RestartScene();
    // Assigns panel, sound and m_Audio anew. Pointers taken before the restart must not be used
    // after it.
    BuildSettings();
    // The audio manager applied the saved switches after the switches' own first frame step.
    EXPECT_EQ(Pictures(), "110");
    EXPECT_FALSE(sound->m_SFXButton->isOn);
    EXPECT_TRUE(sound->m_MusicButton->isOn);
}

TEST_F(SoundSwitches, AbsentSwitchesAndImagesAreSkipped) {
    BuildWithAudio([this] {
        panel = &scene().CreateUIObject("Settings");
        sound = &panel->AddComponent<SoundUI>();
        // Only a button: no image and no sprites. The all and effects switches are not set at all.
        SoundConfiguration buttonOnly;
        buttonOnly.m_Button = &NewButton("Music", &panel->transform());
        sound->m_MusicButton = buttonOnly;
    });
    sound->m_MusicButton->m_Button->Press();
    // Calls the handlers of the two absent switches directly. They must add nothing, so the
    // journal holds just the click and the change from the music press.
    sound->HandleAllChannel();
    sound->HandleSFX();
    EXPECT_EQ(m_Audio->journal, (Strings{"play UI_Button_Size2_Neutral heard at 1.000000", "SetMusic off"}));
    // Showing the panel again must cope with the missing parts too. Pictures cannot be used here
    // because it needs all three switches, so the flag is checked instead.
    ShowAgain();
    EXPECT_FALSE(sound->m_MusicButton->isOn);
}

// --- legal links and social buttons ---

class InfoLinks : public SettingsInfo {
protected:
    void SetUp() override {
        SettingsInfo::SetUp();
        BuildWithAudio();
        auto& panel = scene().CreateUIObject("Settings");
        legal = &panel.AddComponent<LegalUI>();
        legal->m_LegalDescriptor = std::make_shared<LegalDescriptor>();
        legal->m_LegalDescriptor->m_TermOfUseURL = "https://ringshot.example/terms";
        legal->m_PrivacyPolicyButton = &NewButton("Privacy", &panel.transform());
        legal->m_LicenseButton = &NewButton("License", &panel.transform());
        legal->m_CreditsButton = &NewButton("Credits", &panel.transform());
        social = &panel.AddComponent<SocialUI>();
        social->m_FacebookButton = &NewButton("Facebook", &panel.transform());
        social->m_GoogleButton = &NewButton("Google", &panel.transform());
        social->m_RankingButton = &NewButton("Ranking", &panel.transform());
        // The buttons are assigned after their components were added, so a frame runs here to let
        // first-frame wiring find them before a test presses one.
        Frames(1);
    }

    LegalUI* legal = nullptr;
    SocialUI* social = nullptr;
};

TEST_F(InfoLinks, ThePrivacyPolicyOpensThePageOnlineAndTheTermsPopupOtherwise) {
    struct Case {
        const char* name;
        NetworkReachability::Status network;
        const char* url;
        Strings opened;
        int termsPopups;
    };
    // The last two columns exclude each other: a row either opens the address once and shows no
    // popup, or opens nothing and shows TERMS once.
    const Case cases[] = {
        {"online", NetworkReachability::Status::ReachableViaLocalAreaNetwork, "https://ringshot.example/terms",
         {"https://ringshot.example/terms"}, 0},
        {"offline", NetworkReachability::Status::NotReachable, "https://ringshot.example/terms", {}, 1},
        // An address the opener refuses falls back to the popup instead of doing nothing.
        {"refused address", NetworkReachability::Status::ReachableViaLocalAreaNetwork, "file:///etc/passwd", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        m_Popups->shown.clear();
        NetworkReachability::SetOverride(c.network);
        legal->m_LegalDescriptor->m_TermOfUseURL = c.url;
        legal->m_PrivacyPolicyButton->Press();
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(TimesShown("TERMS"), c.termsPopups);
        // The total has to equal the TERMS count, so a different popup shown along the way would
        // fail the row.
        EXPECT_EQ(m_Popups->shown.size(), static_cast<size_t>(c.termsPopups));
    }

    // The licence and credits never need the network.
    m_Popups->shown.clear();
    legal->m_LicenseButton->Press();
    legal->m_CreditsButton->Press();
    // Compares the whole list, so an extra popup or a swapped order fails as well.
    EXPECT_EQ(m_Popups->shown, (std::vector<std::int32_t>{IdentifierHash("LICENSE"), IdentifierHash("CREDITS")}));
}

TEST_F(InfoLinks, SocialButtonsLogNotImplementedAndChangeNothing) {
    std::string state = StateName();
    for (const char* name : {"Facebook", "Google", "Ranking"})
        scene().Find(name)->GetComponent<engine::Button>()->Press();
    // Gives anything a press may have deferred time to show up before the test claims that nothing
    // changed.
    Frames(2);
    EXPECT_EQ(m_Log->Count(engine::LogLevel::Error, "FacebookLogin is not implemented"), 1);
    EXPECT_EQ(m_Log->Count(engine::LogLevel::Error, "GoogleLogin is not implemented"), 1);
    EXPECT_EQ(m_Log->Count(engine::LogLevel::Error, "OpenRanking is not implemented"), 1);
    EXPECT_TRUE(m_Popups->shown.empty());
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(StateName(), state);
}

// --- rate prompt ---

class RatePrompt : public SettingsInfo {
protected:
    void StartRun() {
        BuildWithAudio();
        // A second call after RestartScene makes a new descriptor and controller, so anything the
        // new run knows about an earlier rating has to come from saved data.
        descriptor = std::make_shared<RateAppDescriptor>();
        rate = &scene().CreateUIObject("Completed").AddComponent<RateAppController>();
        rate->m_RateAppDescriptor = descriptor;
    }
    /// Lets real time run to `minutes` since the start (with game time frozen, as under an ad), completes a
    /// level and says whether the prompt came.
    bool PromptAt(double minutes) {
        // With the scale at zero game time stands still during the long frame, so a prompt that
        // counted game time would never come due.
        engine::Time::SetTimeScale(0.0f);
        // minutes counts from the start, so the frame covers only what is left: PromptAt(7) after
        // PromptAt(5) advances about 120 seconds. Calls must use rising values, or the frame
        // length would be negative.
        Frames(1, static_cast<float>(minutes * 60.0 - engine::Time::RealtimeSinceStartup()));
        engine::Time::SetTimeScale(1.0f);
        m_Popups->shown.clear();
        rate->ShowRatePopup();
        return TimesShown("RATE_APP") == 1;
    }

    std::shared_ptr<RateAppDescriptor> descriptor;
    RateAppController* rate = nullptr;
};

TEST_F(RatePrompt, EachPromptNeedsOneMoreIntervalOfRunningTime) {
    StartRun();
    // The expected answers fit limits of 6, 12, 18 and 24 minutes, one step further after each
    // prompt. They count from the start and not from the last prompt: after the one at 7 minutes
    // the next comes at 12.1, not at 13. Three prompts raise the multiplier from 1 to 4, which
    // makes 23.9 still too early.
    EXPECT_FALSE(PromptAt(5));
    EXPECT_TRUE(PromptAt(7));
    EXPECT_FALSE(PromptAt(8));  // 12 minutes are needed now
    EXPECT_FALSE(PromptAt(11.9));
    EXPECT_TRUE(PromptAt(12.1));
    EXPECT_FALSE(PromptAt(17.9));
    EXPECT_TRUE(PromptAt(18.1));
    EXPECT_FALSE(PromptAt(23.9));
    EXPECT_EQ(rate->m_TimerMultiplier, 4);
}

TEST_F(RatePrompt, RatingOpensTheStorePageAndStopsPromptsForGood) {
    StartRun();
    descriptor->BindData();
    // Called on the descriptor directly, without a prompt having been shown first.
    descriptor->RateApp();
    EXPECT_EQ(opened, (Strings{"https://play.google.com/store/apps/details?id=" + engine::Application::identifier()}));
    EXPECT_TRUE(descriptor->WasAppRated());
    // Thirty minutes is far beyond the first limit, so the rating is what holds the prompt back.
    EXPECT_FALSE(PromptAt(30));

    RestartScene();
    StartRun();
    EXPECT_FALSE(PromptAt(30));
    EXPECT_TRUE(descriptor->WasAppRated());
    // The multiplier moves only when a prompt is shown, so staying at 1 confirms that this run had
    // none.
    EXPECT_EQ(rate->m_TimerMultiplier, 1);
}

TEST(RateAppDescriptorTest, TheStoreAddressUsesTheConfiguredHostAndAnEncodedIdentifier) {
    RateAppDescriptor d;
    d.m_StoreHost = "store.example.org";
    EXPECT_EQ(d.StoreAddress("com.ringshot.game"), "https://store.example.org/store/apps/details?id=com.ringshot.game");
    // A raw & would end the id parameter and begin another one, so space, & and = become %20, %26
    // and %3D.
    EXPECT_EQ(d.StoreAddress("a b&c=d"), "https://store.example.org/store/apps/details?id=a%20b%26c%3Dd");
    engine::Log::Capture log;
    for (const char* host : {"", "evil.example/x?", "user@store.example", "https://store.example"}) {
        d.m_StoreHost = host;
        EXPECT_EQ(d.StoreAddress("com.ringshot.game"), "") << host;
    }
    // The capture began after the accepted host was used, so the four errors are one for each host
    // in the loop.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "is not a host name"), 4);
}

}  // namespace
}  // namespace fwtest
