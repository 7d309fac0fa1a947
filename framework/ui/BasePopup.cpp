/*
 * Carries the show, hide and entrance behaviour that popup windows share, and builds the object
 * tree they start from. A show runs from ShowPopup through ShowWindow, which fills the labels, to
 * Activate, which puts the window in front and switches its object on; OnEnable then plays the
 * entrance. Hiding switches the object off and restores game time unless an ad is in flight.
 * BuildWindow and Wire are used in that order by a window's template, since Wire looks up the
 * canvas group that BuildWindow adds.
 */
#include "framework/ui/BasePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/LocalizationManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/ads/BaseAdsManager.h"
#include "framework/automation/MapItem.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/Game.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/UiBuilder.h"

#include "engine/core/Scene.h"
#include "engine/ui/UiImage.h"

namespace TarvelFramework {

void BasePopup::Awake() {
    // A rectangle that is already set is kept; without one, OnEnable skips the entrance and
    // ShowWindow skips the layout pass.
    if (m_Window && !m_RectTransform) m_RectTransform = m_Window->gameObject().rectTransform();
}

void BasePopup::OnEnable() {
    if (!m_Window || !m_RectTransform) return;
    engine::CanvasGroup& window = *m_Window;
    engine::RectTransform& frame = *m_RectTransform;
    // A window shown again before its entrance ended starts the entrance afresh.
    engine::Tweens::Kill(window);
    engine::Tweens::Kill(frame);
    // The start values go in after the kills, so no leftover tween can overwrite them, and before
    // the new tweens, which are given only their end values.
    window.SetAlpha(0.0f);
    frame.SetAnchoredPosition({0.0f, ENTRANCE_OFFSET_Y});
    engine::Tweens::AnchoredPosition(frame, {0.0f, 0.0f}, ENTRANCE_SECONDS)
        .SetEase(engine::Ease::OutBack)
        .SetIgnoreTimeScale();
    engine::Tweens::Fade(window, 1.0f, ENTRANCE_SECONDS).SetIgnoreTimeScale();
}

bool BasePopup::IsPopupVisible() const { return gameObject().activeInHierarchy(); }

BasePopup* BasePopup::ShowPopup(std::shared_ptr<PopupInfo> info) {
    // A null record changes nothing: the window keeps its state and ShownInfo still returns the
    // previous record.
    if (!info) return this;
    m_ShownInfo = std::move(info);
    ShowWindow(*m_ShownInfo);
    return this;
}

void BasePopup::HidePopup() { HideWindow(); }

void BasePopup::OnBack() { HidePopup(); }

std::string BasePopup::Translate(const std::string& term) {
    if (term.empty()) return {};
    const std::string& stored = engine::LocalizationManager::Main().GetTranslation(term);
    std::string text;
    text.reserve(stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        // A stored text of the four characters a, backslash, n, b comes out as three: a, line
        // break, b. The extra ++i steps over the n. The length test keeps a backslash at the very
        // end from reading past the text; it is copied as it is.
        if (stored[i] == '\\' && i + 1 < stored.size() && stored[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += stored[i];
        }
    }
    return text;
}

bool BasePopup::AdInFlight() {
    BaseGameManager* manager = BaseGameManager::Instance();
    // With no game manager or no ads manager the answer is false, so hiding then always resets the
    // time scale.
    return manager && manager->m_BaseAdsManager && manager->m_BaseAdsManager->IsAdInFlight();
}

void BasePopup::ShowWindow(const PopupInfo& info) {
    // The labels are filled before activation and the layout is rebuilt after it, so the rebuild
    // works with the new texts on an active window.
    if (m_Title) m_Title->SetText(Translate(info.m_Title));
    if (m_Text) m_Text->SetText(Translate(info.m_Text));
    Activate();
    if (m_RectTransform) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*m_RectTransform);
    Game::PlayAudioFX(SHOW_SOUND, true, 1.0f);
}

void BasePopup::Activate() {
    // Each window is a canvas of its own; the newest one draws (and takes the pointer) over the others.
    if (m_Manager) m_Manager->BringToFront(*this);
    else if (auto* canvas = GetComponent<engine::Canvas>()) canvas->SetSortingOrder(PopupManager::SORTING_ORDER);
    // Must be read before SetActive, which would make a first show look like a refill of a window
    // already on screen.
    bool wasVisible = IsPopupVisible();
    gameObject().SetActive(true);
    if (wasVisible)
        if (auto* marker = GetComponent<TestAutomatization::MapItem>()) marker->Refresh();
}

void BasePopup::HideWindow() {
    gameObject().SetActive(false);
    // An ad that a window's answer asked for (an interstitial after "leave game") holds game time until it
    // reports; hiding the window must not hand it back early.
    if (!AdInFlight()) engine::Time::SetTimeScale(1.0f);
}

BasePopup::WindowParts BasePopup::BuildWindow(engine::Scene& scene, const std::string& name,
                                              engine::Vector2 frameSize) {
    WindowParts parts;
    engine::GameObject& root = UiBuilder::Stretch(scene, name, nullptr);
    // The dimming reaches over the whole window, whatever its shape, as the screens under it do.
    root.AddComponent<engine::Canvas>().SetFillsWindow(true);
    auto& marker = root.AddComponent<TestAutomatization::MapItem>();
    marker.m_MapData.m_ID = "POPUP";
    marker.m_MapData.m_IsRoot = true;
    marker.m_MapData.m_IsPopup = true;
    engine::GameObject& blocker = UiBuilder::Stretch(scene, "Blocker", &root.transform());
    blocker.rectTransform()->SetSizeDelta({8.0f * 1080.0f, 3.0f * 1920.0f});
    auto& dim = blocker.AddComponent<engine::UiImage>();
    dim.SetColor(UiBuilder::BLOCKER);
    engine::UiImage& panel = UiBuilder::Panel(scene, "Window", root.transform(), {0.5f, 0.5f}, {0, 0}, frameSize);
    engine::GameObject& frame = panel.gameObject();
    frame.AddComponent<engine::CanvasGroup>();
    parts.root = &root;
    parts.frame = &frame;
    // A gold rule under the title parts it from the question.
    UiBuilder::Picture(scene, "TitleRule", frame.transform(), {0.5f, 1.0f}, {0, -168}, {frameSize.x * 0.34f, 8},
                       engine::Sprite::RoundedBox({1, 1}, 4), UiBuilder::ACCENT.WithAlpha(0.85f));
    parts.title = &UiBuilder::Label(scene, "Title", frame.transform(), {0.5f, 1.0f}, {0, -95},
                                    {frameSize.x - 80, 120}, 66);
    parts.title->label().SetFontStyle(engine::FontStyle::Bold);
    UiBuilder::FitOneLine(*parts.title);
    // The sizes follow from the frame: 900 by 860 gives a title 820 wide, a rule 306 wide and a
    // body of 800 by 440. A frame no taller than 420 would leave the body no height.
    parts.body = &UiBuilder::Label(scene, "Text", frame.transform(), {0.5f, 0.5f}, {0, 30},
                                   {frameSize.x - 100, frameSize.y - 420}, 46);
    parts.body->SetColor({0.92f, 0.91f, 1.0f, 1.0f});
    parts.body->SetLinkColor(UiBuilder::LINK);
    return parts;
}

void BasePopup::Wire(const WindowParts& parts) {
    m_Window = parts.frame->GetComponent<engine::CanvasGroup>();
    m_Title = parts.title;
    m_Text = parts.body;
}

}  // namespace TarvelFramework
