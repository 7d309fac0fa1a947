/*
 * Builds the full-screen house ad and the banner strip from generated shapes and translated
 * labels, and keeps both in step with the ad service. Create assembles the whole tree once, stores
 * references to the parts that change, and leaves the panel, close control and banner inactive.
 * Update polls the service every frame and copies its current show and banner state into those
 * parts, remembering only what it displayed last. Input runs the other way: the close control, the
 * back key and a press on the strip only call the service, and the view changes when Update next
 * reads the service's state.
 */
#include "framework/ads/HouseAdView.h"

#include <cmath>

#include "engine/core/DesignSpace.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/services/AdService.h"
#include "engine/ui/Button.h"
#include "engine/services/LocalizationManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace TarvelFramework {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Opaque: nothing of the game may show through an ad.
const Color kBackdrop{0.06f, 0.07f, 0.12f, 1.0f};
const Color kCard{0.14f, 0.30f, 0.70f, 1.0f};
const Color kCardTop{0.30f, 0.56f, 0.96f, 1.0f};
const Color kInk{0.12f, 0.07f, 0.20f, 1.0f};
const Color kCloseEdge{0.10f, 0.06f, 0.16f, 1.0f};
// Shared accent: the pills, the star, the progress bar and the clock ring all take it, so a change
// here recolours the card, the panel and the banner together.
const Color kBar{1.0f, 0.78f, 0.2f, 1.0f};
const Color kCloseColor{1.0f, 1.0f, 1.0f, 1.0f};
const Color kBannerColor{0.10f, 0.08f, 0.24f, 1.0f};
const Color kBannerTop{0.24f, 0.20f, 0.52f, 1.0f};

// Both anchors sit on the same point, so the size delta is the object's real size and `pos` is its
// offset from that point, with y pointing up. A negative y under a top anchor therefore moves the
// object down into its parent.
GameObject& Place(engine::Scene& scene, const char* name, engine::Transform& parent, Vector2 anchor, Vector2 pos,
                  Vector2 size) {
    GameObject& o = scene.CreateUIObject(name, &parent);
    engine::RectTransform& rt = *o.rectTransform();
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return o;
}

// With a `term`, a Localize component supplies the text. Without one the label has no text until
// Update writes it, as for the pitch, the tag and the countdown. Labels take no pointer events, so
// a press reaches the graphic behind them.
engine::Text& Label(engine::Scene& scene, const char* name, engine::Transform& parent, Vector2 pos, Vector2 size,
                    float fontSize, engine::FontStyle font = engine::FontStyle::Regular, const char* term = nullptr) {
    GameObject& o = Place(scene, name, parent, {0.5f, 0.5f}, pos, size);
    auto& text = o.AddComponent<engine::Text>();
    text.label().SetFontSize(fontSize);
    text.label().SetFontStyle(font);
    text.SetRaycastTarget(false);
    if (term) o.AddComponent<engine::Localize>().SetTerm(term);
    return text;
}

// Looks the term up at the moment of the call. It serves the labels whose term depends on the show
// or on test mode, which a fixed Localize term could not cover.
const std::string& Translate(const char* term) { return engine::LocalizationManager::Main().GetTranslation(term); }

// A rounded pill of the bar colour with a bold dark word on it (the translation of `term`); pointer events
// pass through.
GameObject& Pill(engine::Scene& scene, const char* name, engine::Transform& parent, Vector2 anchor, Vector2 pos,
                 Vector2 size, float fontSize, const char* term) {
    GameObject& pill = Place(scene, name, parent, anchor, pos, size);
    auto& image = pill.AddComponent<engine::UiImage>();
    // A corner radius of half the height makes the ends full semicircles: a 420 × 100 pill gets a
    // radius of 50.
    image.SetSprite(engine::Sprite::RoundedBox(size, size.y * 0.5f));
    image.SetColor(kBar);
    image.SetRaycastTarget(false);
    // The label is 20 narrower than the pill, which keeps 10 design pixels free at each end.
    engine::Text& label = Label(scene, "Label", pill.transform(), {0, 0}, {size.x - 20, size.y}, fontSize,
                                engine::FontStyle::Bold, term);
    label.SetColor(kInk);
    return pill;
}

}  // namespace

// Does not look for an existing view, so a second call would build a second one;
// BaseAdsManager::Start searches the scene before calling. The scene owns the objects, and the
// caller only gets a reference.
HouseAdView& HouseAdView::Create(engine::Scene& scene) {
    engine::Scene::CreationScope pass(scene);
    GameObject& root = scene.CreateUIObject("HouseAdView");
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(SORTING_ORDER);
    canvas.SetFillsWindow(true);
    root.rectTransform()->SetSizeDelta({1080, 1920});
    HouseAdView& view = root.AddComponent<HouseAdView>();

    // The house ad: a backdrop over the whole design area takes every pointer event, and a wider one around
    // it covers whatever a window of another shape shows beside or above the design area.
    GameObject& panel = scene.CreateUIObject("Ad", &root.transform());
    panel.rectTransform()->StretchToParent();
    panel.AddComponent<engine::UiImage>().SetColor(kBackdrop);
    // A child of the panel, so it appears and disappears with the ad, and created before the card,
    // so the card is drawn over it. It stays a raycast target, unlike the decorations.
    Place(scene, "Surround", panel.transform(), {0.5f, 0.5f}, {0, 0}, {SURROUND * engine::DesignSpace::kWidth,
                                                                         SURROUND * engine::DesignSpace::kHeight})
        .AddComponent<engine::UiImage>()
        .SetColor(kBackdrop);
    GameObject& card = Place(scene, "Card", panel.transform(), {0.5f, 0.5f}, {0, 120}, {860, 900});
    auto& cardImage = card.AddComponent<engine::UiImage>();
    engine::Sprite cardSprite = engine::Sprite::RoundedBox({860, 900}, 60);
    cardSprite.gradient = true;
    cardSprite.gradientTop = kCardTop;
    cardSprite.gradientBottom = kCard;
    cardImage.SetSprite(cardSprite);
    // White leaves the gradient as it is; any other colour would tint it.
    cardImage.SetColor(Color{1, 1, 1, 1});
    view.m_Title = &Label(scene, "Title", card.transform(), {0, 300}, {780, 160}, 92, engine::FontStyle::Bold, "RINGSHOT");
    // Has no term, because Update picks the pitch by the kind of placement being shown.
    view.m_Hint = &Label(scene, "Pitch", card.transform(), {0, 150}, {760, 160}, 46);
    // A ring of coloured pieces around a star: the game being advertised, at a glance.
    const Color pieces[] = {{0.98f, 0.40f, 0.42f}, {1.0f, 0.64f, 0.20f}, {1.0f, 0.86f, 0.26f}, {0.46f, 0.88f, 0.42f},
                            {0.28f, 0.80f, 0.90f}, {0.36f, 0.52f, 1.0f},  {0.66f, 0.44f, 0.98f}, {0.96f, 0.46f, 0.82f}};
    // All eight pieces share one centre and one box; only the angle differs. Each starts 3 degrees
    // into its 45 degree slot and sweeps 39, so piece 0 covers 3 to 42 and piece 1 covers 48 to
    // 87, with 6 degrees between neighbours. The outer radius of 170 is half the 340 box.
    for (int i = 0; i < 8; ++i) {
        GameObject& piece = Place(scene, "Piece", card.transform(), {0.5f, 0.5f}, {0, -120}, {340, 340});
        auto& pieceImage = piece.AddComponent<engine::UiImage>();
        pieceImage.SetSprite(engine::Sprite::RingSectorShape(170, 120, 45.0f * static_cast<float>(i) + 3.0f, 39.0f));
        pieceImage.SetColor(pieces[i]);
        pieceImage.SetRaycastTarget(false);
    }
    // The ring's hole is 240 across (inner radius 120), so a star of 190 leaves 25 free on each
    // side.
    GameObject& star = Place(scene, "Star", card.transform(), {0.5f, 0.5f}, {0, -120}, {190, 190});
    auto& starImage = star.AddComponent<engine::UiImage>();
    starImage.SetSprite(engine::Sprite::StarShape(5, 190));
    starImage.SetColor(kBar);
    starImage.SetRaycastTarget(false);
    // Only a picture of a button: a press passes through it to the card, which has no click
    // handler.
    Pill(scene, "PlayNow", card.transform(), {0.5f, 0.0f}, {0, 90}, {420, 100}, 46, "HOUSE_AD_PLAY_FREE");

    // Offsets are from the panel's centre. The card spans 120 ± 450 and ends at -330, the track
    // lies at -470, and the clock spans -600 ± 75, so moving or enlarging one means checking the
    // others.
    GameObject& track = Place(scene, "ProgressTrack", panel.transform(), {0.5f, 0.5f}, {0, -470}, {860, 28});
    auto& trackImage = track.AddComponent<engine::UiImage>();
    trackImage.SetSprite(engine::Sprite::RoundedBox({860, 28}, 14));
    trackImage.SetColor({1, 1, 1, 0.2f});
    trackImage.SetRaycastTarget(false);
    GameObject& bar = scene.CreateUIObject("Progress", &track.transform());
    bar.rectTransform()->StretchToParent();
    auto& barImage = bar.AddComponent<engine::UiImage>();
    barImage.SetSprite(engine::Sprite::RoundedBox({860, 28}, 14));
    barImage.SetColor(kBar);
    // A filled image reveals part of its sprite instead of being resized, so Update only has to
    // set a fraction from 0 to 1.
    barImage.SetType(engine::UiImage::Type::Filled);
    barImage.SetFillAmount(0);
    barImage.SetRaycastTarget(false);
    view.m_Progress = &barImage;
    // The seconds left, large, in a ring of their own.
    GameObject& clock = Place(scene, "Clock", panel.transform(), {0.5f, 0.5f}, {0, -600}, {150, 150});
    auto& clockImage = clock.AddComponent<engine::UiImage>();
    clockImage.SetSprite(engine::Sprite::RingShape(75, 62));
    clockImage.SetColor(kBar);
    clockImage.SetRaycastTarget(false);
    // A sibling of the clock ring at the same position, created after it so that the digits are
    // drawn on top.
    view.m_Countdown = &Label(scene, "Countdown", panel.transform(), {0, -600}, {150, 150}, 72, engine::FontStyle::Bold);
    // The tag sits on a dark pill so it reads whatever the backdrop shows.
    GameObject& tag = Place(scene, "TagPill", panel.transform(), {0, 1}, {250, -80}, {400, 76});
    auto& tagImage = tag.AddComponent<engine::UiImage>();
    tagImage.SetSprite(engine::Sprite::RoundedBox({400, 76}, 38));
    tagImage.SetColor({1, 1, 1, 0.14f});
    tagImage.SetRaycastTarget(false);
    view.m_Tag = &Label(scene, "Tag", tag.transform(), {0, 0}, {380, 76}, 34, engine::FontStyle::Bold);
    // Keeps the tag on one line whatever the translation's length, since the pill is only 76 high.
    view.m_Tag->label().SetWrap(false);

    // The close control: a white disc with a dark cross and a dark edge, clear on the dark backdrop and on
    // the card alike.
    GameObject& close = Place(scene, "Close", panel.transform(), {1, 1}, {-110, -110}, {150, 150});
    // This larger disc is the visible edge: the 128 disc on top leaves a rim of 11 all round. It
    // also carries the button, so the full 150 takes the press, while the disc and the cross let
    // it through.
    auto& closeImage = close.AddComponent<engine::UiImage>();
    closeImage.SetSprite(engine::Sprite::Circle(150));
    closeImage.SetColor(kCloseEdge);
    auto& closeButton = close.AddComponent<engine::Button>();
    // The click handlers hold this reference and test it before use, so a press after the view is
    // gone does nothing.
    engine::Ref<HouseAdView> self(&view);
    closeButton.onClick.AddListener([self] {
        if (self) self->CloseAd();
    });
    GameObject& disc = Place(scene, "Disc", close.transform(), {0.5f, 0.5f}, {0, 0}, {128, 128});
    auto& discImage = disc.AddComponent<engine::UiImage>();
    discImage.SetSprite(engine::Sprite::Circle(128));
    discImage.SetColor(kCloseColor);
    discImage.SetRaycastTarget(false);
    GameObject& cross = Place(scene, "Cross", close.transform(), {0.5f, 0.5f}, {0, 0}, {76, 76});
    auto& crossImage = cross.AddComponent<engine::UiImage>();
    crossImage.SetSprite(engine::Sprite::CrossShape(76, 0.24f));
    crossImage.SetColor(kInk);
    crossImage.SetRaycastTarget(false);
    // Turned by 45 degrees so that the cross reads as a close mark.
    cross.transform().SetLocalEulerAngles({0, 0, 45});

    // The banner: a strip of the design width, placed by the banner position: a small ring, the pitch, an
    // "AD" mark and a play pill, like a real network's strip. The whole strip is the click-through, as on a
    // real network's. It is drawn first, so a full-screen ad covers it.
    GameObject& banner = Place(scene, "Banner", root.transform(), {0.5f, 0}, {0, 0}, {BANNER_WIDTH, BANNER_HEIGHT});
    banner.transform().SetAsFirstSibling();
    banner.rectTransform()->SetPivot({0.5f, 0});
    auto& bannerImage = banner.AddComponent<engine::UiImage>();
    engine::Sprite strip = engine::Sprite::GradientQuad({BANNER_WIDTH, BANNER_HEIGHT}, kBannerColor, kBannerTop);
    bannerImage.SetSprite(strip);
    bannerImage.SetColor(Color{1, 1, 1, 1});
    GameObject& edge = Place(scene, "Edge", banner.transform(), {0.5f, 1.0f}, {0, -2}, {BANNER_WIDTH, 4});
    auto& edgeImage = edge.AddComponent<engine::UiImage>();
    edgeImage.SetColor({1, 1, 1, 0.25f});
    edgeImage.SetRaycastTarget(false);
    // The card's ring in small, with the same colours: sectors of 37 degrees starting 4 into each
    // 45 degree slot, which leaves gaps of 8.
    for (int i = 0; i < 8; ++i) {
        GameObject& piece = Place(scene, "Piece", banner.transform(), {0, 0.5f}, {70, 0}, {84, 84});
        auto& pieceImage = piece.AddComponent<engine::UiImage>();
        pieceImage.SetSprite(engine::Sprite::RingSectorShape(42, 26, 45.0f * static_cast<float>(i) + 4.0f, 37.0f));
        pieceImage.SetColor(pieces[i]);
        pieceImage.SetRaycastTarget(false);
    }
    engine::Text& pitch = Label(scene, "Text", banner.transform(), {-20, 16}, {460, 50}, 32, engine::FontStyle::Bold,
                                "BANNER_PITCH");
    pitch.label().SetWrap(false);
    engine::Text& sub = Label(scene, "Sub", banner.transform(), {-20, -26}, {460, 40}, 26, engine::FontStyle::Regular,
                              "BANNER_SUB");
    sub.label().SetWrap(false);
    sub.SetColor({0.80f, 0.78f, 0.95f, 1.0f});
    Pill(scene, "Play", banner.transform(), {1, 0.5f}, {-90, 0}, {140, 72}, 32, "PLAY");
    // The button sits on the strip itself. The edge, pieces, labels and pill on it all ignore
    // pointer events, so a press anywhere on the strip lands here.
    banner.AddComponent<engine::Button>().onClick.AddListener([self] {
        if (self) self->ClickBanner();
    });

    view.m_Panel = &panel;
    view.m_Close = &close;
    view.m_Banner = &banner;
    // Only the parts are switched off. The root, which carries this component, stays active so
    // that Update keeps running and can switch them on again.
    panel.SetActive(false);
    close.SetActive(false);
    banner.SetActive(false);
    return view;
}

GameObject* HouseAdView::AdPanel() const { return m_Panel.Get(); }
GameObject* HouseAdView::CloseControl() const { return m_Close.Get(); }
GameObject* HouseAdView::BannerStrip() const { return m_Banner.Get(); }
// Empty when there is no countdown label; otherwise the text last written, which stays in place
// after an ad has ended.
std::string HouseAdView::CountdownText() const { return m_Countdown ? m_Countdown->text() : std::string(); }

// Only asks the service. The panel is not hidden here but in Update, once the service no longer
// reports a current show.
void HouseAdView::CloseAd() { scene().System<engine::AdService>().Close(); }

void HouseAdView::ClickBanner() { scene().System<engine::AdService>().ClickBanner(); }

// The banner is handled outside the branch for the show, because the service reports the two
// independently.
void HouseAdView::Update() {
    engine::AdService& service = scene().System<engine::AdService>();
    const engine::AdService::Showing* show = service.CurrentShow();

    // Compared first, so SetActive is called only on a real change and not every frame. The same
    // pattern guards the close control and the banner.
    if (m_Panel && m_Panel->activeSelf() != (show != nullptr)) m_Panel->SetActive(show != nullptr);
    if (show) {
        // The back key is the ad's close control while it is on screen (ignored until it may close).
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) service.Close();
        if (m_Close && m_Close->activeSelf() != show->CanClose()) m_Close->SetActive(show->CanClose());
        // A show without a duration gets a full bar instead of a division by zero; 2 seconds into
        // a 5 second ad the bar stands at 0.4.
        if (m_Progress) m_Progress->SetFillAmount(show->duration > 0 ? show->elapsed / show->duration : 1.0f);
        // Tag and pitch are written once per show. The placement is recorded only when the pitch
        // label exists, and it is cleared between shows, so the next ad writes both again even for
        // the same placement.
        if (m_ShownPlacement != show->placementId && m_Hint) {
            m_ShownPlacement = show->placementId;
            if (m_Tag) m_Tag->SetText(Translate(service.testMode() ? "AD_TAG_TEST" : "AD_TAG"));
            m_Hint->SetText(Translate(show->kind == engine::AdPlacementKind::Rewarded ? "HOUSE_AD_REWARDED_PITCH"
                                                                                      : "HOUSE_AD_PITCH"));
        }
        // Redrawn only when the shown second changes, so the label is not re-rasterised every frame.
        const int seconds = static_cast<int>(std::ceil(show->Remaining()));
        if (seconds != m_ShownSeconds && m_Countdown) {
            m_ShownSeconds = seconds;
            m_Countdown->SetText(std::to_string(seconds));
        }
    } else {
        // No countdown shows -1, so the next ad writes its first number even if it equals the last
        // one displayed.
        m_ShownSeconds = -1;
        m_ShownPlacement.clear();
    }

    const engine::AdService::BannerState& banner = service.Banner();
    if (m_Banner && m_Banner->activeSelf() != banner.visible) m_Banner->SetActive(banner.visible);
    // Checked only while the banner is visible: a position changed while it is hidden is applied
    // in the frame it appears.
    if (banner.visible && static_cast<int>(banner.position) != m_ShownPosition) PlaceBanner();
}

void HouseAdView::PlaceBanner() {
    const engine::BannerPosition position = scene().System<engine::AdService>().Banner().position;
    // Recorded before the check for the strip, so a missing strip does not bring Update back here
    // every frame.
    m_ShownPosition = static_cast<int>(position);
    if (!m_Banner) return;
    // Starts from bottom centre, and each case changes only the coordinate that differs. TOP_RIGHT
    // gives x = 1 and y = 1, which puts the strip's top right corner on the root's top right
    // corner; CENTER changes only y, to 0.5.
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
    // Any offset left from an earlier placement would push the strip away from its edge.
    rt.SetAnchoredPosition({0, 0});
}

}  // namespace TarvelFramework
