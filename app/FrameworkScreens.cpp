#include "app/FrameworkScreens.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"
#include "framework/ui/HomeScreen.h"
#include "framework/ui/HomeUI.h"
#include "framework/ui/LegalUI.h"
#include "framework/ui/LevelCompletedScreen.h"
#include "framework/ui/RateAppController.h"
#include "framework/ui/SettingsScreen.h"
#include "framework/ui/SocialUI.h"
#include "framework/ui/SoundUI.h"
#include "framework/ui/UiBuilder.h"

namespace app {

using namespace engine;
using TarvelFramework::UiBuilder;

namespace {

/// A sound switch: a button with its name and a lamp in its corner, lit while the channel plays.
TarvelFramework::SoundConfiguration SoundSwitch(Scene& scene, std::string_view name, Transform& parent, float y,
                                                std::string_view term) {
    TarvelFramework::SoundConfiguration sw;
    Button& button = UiBuilder::MakeButton(scene, name, parent, {0.5f, 1.0f}, {0, y}, {520, 110}, term,
                                           UiBuilder::NEUTRAL);
    GameObject& lamp = UiBuilder::Place(scene, "Lamp", button.transform(), {1.0f, 0.5f}, {-60, 0}, {40, 40});
    auto& image = lamp.AddComponent<UiImage>();
    image.SetRaycastTarget(false);
    image.SetColor(Color::White());
    sw.m_Button = &button;
    sw.m_Image = &image;
    sw.m_OnImage = Sprite::Circle(40.0f);
    sw.m_OffImage = Sprite::RingShape(20.0f, 13.0f);
    return sw;
}

}  // namespace

Prefab FrameworkScreens::Home(std::function<void()> openSettings) {
    return Prefab::Of<TarvelFramework::HomeScreen>("HomeScreen", [openSettings](Scene& scene) -> GameObject& {
        GameObject& root = TarvelFramework::BaseScreen::BuildRoot(scene, "HomeScreen", "HOME_SCREEN");
        root.AddComponent<TarvelFramework::HomeScreen>().SetCanvasFromObject();
        UiBuilder::Label(scene, "Title", root.transform(), {0.5f, 1.0f}, {0, -230}, {1000, 200}, 150, "RINGSHOT")
            .SetFontStyle(FontStyle::Bold);
        auto& ui = root.AddComponent<TarvelFramework::HomeUI>();
        ui.m_PlayButton = &UiBuilder::MakeButton(scene, "PlayButton", root.transform(), {0.5f, 0.0f}, {0, 330},
                                                 {520, 170}, "PLAY", UiBuilder::POSITIVE);
        Button& settings = UiBuilder::MakeButton(scene, "SettingsButton", root.transform(), {1.0f, 1.0f},
                                                 {-180, -75}, {280, 100}, "SETTINGS", UiBuilder::NEUTRAL);
        settings.onClick.AddListener([openSettings] {
            if (openSettings) openSettings();
        });
        return root;
    });
}

Prefab FrameworkScreens::Settings(std::shared_ptr<TarvelFramework::LegalDescriptor> legal) {
    Prefab base = TarvelFramework::SettingsScreen::Template();
    return Prefab::Of<TarvelFramework::SettingsScreen>("SettingsScreen", [base, legal](Scene& scene) -> GameObject& {
        GameObject& root = base.Build(scene);
        Transform& t = root.transform();

        auto& sound = root.AddComponent<TarvelFramework::SoundUI>();
        sound.m_AllAudioButton = SoundSwitch(scene, "SoundButton", t, -500, "SOUND");
        sound.m_MusicButton = SoundSwitch(scene, "MusicButton", t, -625, "MUSIC");
        sound.m_SFXButton = SoundSwitch(scene, "EffectsButton", t, -750, "EFFECTS");

        auto& legalUi = root.AddComponent<TarvelFramework::LegalUI>();
        legalUi.m_LegalDescriptor = legal;
        legalUi.m_PrivacyPolicyButton = &UiBuilder::MakeButton(scene, "PrivacyButton", t, {0.5f, 1.0f}, {0, -900},
                                                               {520, 110}, "PRIVACY_POLICY", UiBuilder::NEUTRAL);
        legalUi.m_LicenseButton = &UiBuilder::MakeButton(scene, "LicenseButton", t, {0.5f, 1.0f}, {-135, -1025},
                                                         {250, 110}, "LICENSE", UiBuilder::NEUTRAL);
        legalUi.m_CreditsButton = &UiBuilder::MakeButton(scene, "CreditsButton", t, {0.5f, 1.0f}, {135, -1025},
                                                         {250, 110}, "CREDITS", UiBuilder::NEUTRAL);

        auto& social = root.AddComponent<TarvelFramework::SocialUI>();
        const Color socialColor{0.25f, 0.30f, 0.50f, 1.0f};
        social.m_FacebookButton = &UiBuilder::MakeButton(scene, "FacebookButton", t, {0.5f, 1.0f}, {-250, -1150},
                                                         {220, 100}, {}, socialColor, "Facebook");
        social.m_GoogleButton = &UiBuilder::MakeButton(scene, "GoogleButton", t, {0.5f, 1.0f}, {0, -1150},
                                                       {220, 100}, {}, socialColor, "Google");
        social.m_RankingButton = &UiBuilder::MakeButton(scene, "RankingButton", t, {0.5f, 1.0f}, {250, -1150},
                                                        {220, 100}, {}, socialColor, "Ranking");
        return root;
    });
}

Prefab FrameworkScreens::LevelCompleted(Ref<TarvelFramework::RateAppController> rate) {
    Prefab base = TarvelFramework::LevelCompletedScreen::Template();
    return Prefab::Of<TarvelFramework::LevelCompletedScreen>(
        "LevelCompletedScreen", [base, rate](Scene& scene) -> GameObject& {
            GameObject& root = base.Build(scene);
            if (auto* screen = root.GetComponent<TarvelFramework::LevelCompletedScreen>()) {
                screen->m_ShowRatePopup = [rate] {
                    if (rate) rate->ShowRatePopup();
                };
                screen->m_BindRateData = [rate] {
                    if (rate && rate->m_RateAppDescriptor) rate->m_RateAppDescriptor->BindData();
                };
            }
            return root;
        });
}

}  // namespace app
