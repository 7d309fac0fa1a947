#include "framework/ads/HouseAdView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/services/AdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace TarvelFramework {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

const Color kBackdrop{0.06f, 0.07f, 0.12f, 0.96f};
const Color kCard{0.16f, 0.42f, 0.78f, 1.0f};
const Color kBar{1.0f, 0.78f, 0.2f, 1.0f};
const Color kCloseColor{0.92f, 0.28f, 0.3f, 1.0f};
const Color kBannerColor{0.12f, 0.14f, 0.22f, 0.95f};

GameObject& Place(engine::Scene& scene, const char* name, engine::Transform& parent, Vector2 anchor, Vector2 pos,
                  Vector2 size) {
    GameObject& o = scene.CreateUIObject(name, &parent);
    engine::RectTransform& rt = *o.rectTransform();
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return o;
}

engine::Text& Label(engine::Scene& scene, const char* name, engine::Transform& parent, Vector2 pos, Vector2 size,
                    float fontSize, engine::FontStyle font = engine::FontStyle::Regular) {
    GameObject& o = Place(scene, name, parent, {0.5f, 0.5f}, pos, size);
    auto& text = o.AddComponent<engine::Text>();
    text.SetFontSize(fontSize);
    text.SetFontStyle(font);
    text.SetRaycastTarget(false);
    return text;
}

}  // namespace

HouseAdView& HouseAdView::Create(engine::Scene& scene) {
    engine::Scene::CreationScope pass(scene);
    GameObject& root = scene.CreateUIObject("HouseAdView");
    root.AddComponent<engine::Canvas>().SetSortingOrder(SORTING_ORDER);
    root.rectTransform()->SetSizeDelta({1080, 1920});
    HouseAdView& view = root.AddComponent<HouseAdView>();

    // The house ad: a backdrop over the whole design area takes every pointer event.
    GameObject& panel = scene.CreateUIObject("Ad", &root.transform());
    panel.rectTransform()->StretchToParent();
    panel.AddComponent<engine::UiImage>().SetColor(kBackdrop);
    GameObject& card = Place(scene, "Card", panel.transform(), {0.5f, 0.5f}, {0, 120}, {860, 900});
    auto& cardImage = card.AddComponent<engine::UiImage>();
    cardImage.SetSprite(engine::Sprite::RoundedBox({860, 900}, 60));
    cardImage.SetColor(kCard);
    view.m_Title = &Label(scene, "Title", card.transform(), {0, 260}, {780, 160}, 84, engine::FontStyle::Bold);
    view.m_Title->SetText("RINGSHOT");
    view.m_Hint = &Label(scene, "Pitch", card.transform(), {0, 40}, {760, 220}, 46);
    GameObject& star = Place(scene, "Star", card.transform(), {0.5f, 0.5f}, {0, -230}, {220, 220});
    auto& starImage = star.AddComponent<engine::UiImage>();
    starImage.SetSprite(engine::Sprite::StarShape(5, 220));
    starImage.SetColor(kBar);
    starImage.SetRaycastTarget(false);

    GameObject& track = Place(scene, "ProgressTrack", panel.transform(), {0.5f, 0.5f}, {0, -470}, {860, 28});
    auto& trackImage = track.AddComponent<engine::UiImage>();
    trackImage.SetColor({1, 1, 1, 0.2f});
    trackImage.SetRaycastTarget(false);
    GameObject& bar = scene.CreateUIObject("Progress", &track.transform());
    bar.rectTransform()->StretchToParent();
    auto& barImage = bar.AddComponent<engine::UiImage>();
    barImage.SetColor(kBar);
    barImage.SetType(engine::UiImage::Type::Filled);
    barImage.SetFillAmount(0);
    barImage.SetRaycastTarget(false);
    view.m_Progress = &barImage;
    view.m_Countdown = &Label(scene, "Countdown", panel.transform(), {0, -560}, {860, 100}, 52);
    view.m_Tag = &Label(scene, "Tag", panel.transform(), {-250, 850}, {500, 80}, 36);
    view.m_Tag->SetAlignment(engine::TextAlignH::Left, engine::TextAlignV::Middle);

    GameObject& close = Place(scene, "Close", panel.transform(), {1, 1}, {-110, -110}, {140, 140});
    auto& closeImage = close.AddComponent<engine::UiImage>();
    closeImage.SetSprite(engine::Sprite::Circle(140));
    closeImage.SetColor(kCloseColor);
    auto& closeButton = close.AddComponent<engine::Button>();
    engine::Ref<HouseAdView> self(&view);
    closeButton.onClick.AddListener([self] {
        if (self) self->CloseAd();
    });
    GameObject& cross = Place(scene, "Cross", close.transform(), {0.5f, 0.5f}, {0, 0}, {70, 70});
    auto& crossImage = cross.AddComponent<engine::UiImage>();
    crossImage.SetSprite(engine::Sprite::CrossShape(70, 0.22f));
    crossImage.SetRaycastTarget(false);
    cross.transform().SetLocalEulerAngles({0, 0, 45});

    // The banner: a strip of the design width, placed by the banner position.
    GameObject& banner = Place(scene, "Banner", root.transform(), {0.5f, 0}, {0, 0}, {BANNER_WIDTH, BANNER_HEIGHT});
    banner.rectTransform()->SetPivot({0.5f, 0});
    banner.AddComponent<engine::UiImage>().SetColor(kBannerColor);
    Label(scene, "Text", banner.transform(), {0, 0}, {BANNER_WIDTH - 40, BANNER_HEIGHT}, 36).SetText("AD  ·  Ringshot: one more ring!");

    view.m_Panel = &panel;
    view.m_Close = &close;
    view.m_Banner = &banner;
    panel.SetActive(false);
    close.SetActive(false);
    banner.SetActive(false);
    return view;
}

GameObject* HouseAdView::AdPanel() const { return m_Panel.Get(); }
GameObject* HouseAdView::CloseControl() const { return m_Close.Get(); }
GameObject* HouseAdView::BannerStrip() const { return m_Banner.Get(); }
std::string HouseAdView::CountdownText() const { return m_Countdown ? m_Countdown->text() : std::string(); }

void HouseAdView::CloseAd() { scene().System<engine::AdService>().Close(); }

void HouseAdView::Update() {
    engine::AdService& service = scene().System<engine::AdService>();
    const engine::AdService::Showing* show = service.CurrentShow();

    if (m_Panel && m_Panel->activeSelf() != (show != nullptr)) m_Panel->SetActive(show != nullptr);
    if (show) {
        // The back key is the ad's close control while it is on screen (ignored until it may close).
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) service.Close();
        if (m_Close && m_Close->activeSelf() != show->CanClose()) m_Close->SetActive(show->CanClose());
        if (m_Progress) m_Progress->SetFillAmount(show->duration > 0 ? show->elapsed / show->duration : 1.0f);
        if (m_ShownPlacement != show->placementId && m_Hint) {
            m_ShownPlacement = show->placementId;
            if (m_Tag) m_Tag->SetText(service.testMode() ? "AD  ·  TEST" : "AD");
            m_Hint->SetText(show->kind == engine::AdPlacementKind::Rewarded
                                ? "Watch to the end to earn your reward"
                                : "Tap fast, break rings, beat your best!");
        }
        // Redrawn only when the shown second changes, so the label is not re-rasterised every frame.
        const int seconds = static_cast<int>(std::ceil(show->Remaining()));
        if (seconds != m_ShownSeconds && m_Countdown) {
            m_ShownSeconds = seconds;
            m_Countdown->SetText(std::to_string(seconds));
        }
    } else {
        m_ShownSeconds = -1;
        m_ShownPlacement.clear();
    }

    const engine::AdService::BannerState& banner = service.Banner();
    if (m_Banner && m_Banner->activeSelf() != banner.visible) m_Banner->SetActive(banner.visible);
    if (banner.visible && static_cast<int>(banner.position) != m_ShownPosition) PlaceBanner();
}

void HouseAdView::PlaceBanner() {
    const engine::BannerPosition position = scene().System<engine::AdService>().Banner().position;
    m_ShownPosition = static_cast<int>(position);
    if (!m_Banner) return;
    float x = 0.5f, y = 0.0f;
    switch (position) {
        case engine::BannerPosition::TOP_LEFT: x = 0.0f, y = 1.0f; break;
        case engine::BannerPosition::TOP_CENTER: y = 1.0f; break;
        case engine::BannerPosition::TOP_RIGHT: x = 1.0f, y = 1.0f; break;
        case engine::BannerPosition::BOTTOM_LEFT: x = 0.0f; break;
        case engine::BannerPosition::BOTTOM_CENTER: break;
        case engine::BannerPosition::BOTTOM_RIGHT: x = 1.0f; break;
        case engine::BannerPosition::CENTER: y = 0.5f; break;
    }
    // Anchor and pivot on the same corner or edge: the strip sits flush against it.
    engine::RectTransform& rt = *m_Banner->rectTransform();
    rt.SetAnchors({x, y}, {x, y});
    rt.SetPivot({x, y});
    rt.SetAnchoredPosition({0, 0});
}

}  // namespace TarvelFramework
