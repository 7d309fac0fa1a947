#include "app/PreviewScene.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/core/BaseGameManager.h"
#include "framework/ui/IScreen.h"

namespace app {

using namespace engine;

namespace {

// The palette the preview ring cycles through; each colour has its own icon so pieces read without colour.
struct PaletteEntry {
    Color color;
    ShapeKind icon;
};
const PaletteEntry kPalette[] = {
    {{0.95f, 0.30f, 0.35f}, ShapeKind::Heart},   {{1.00f, 0.72f, 0.20f}, ShapeKind::Star},
    {{0.35f, 0.80f, 0.45f}, ShapeKind::Diamond}, {{0.25f, 0.62f, 0.98f}, ShapeKind::Circle},
    {{0.70f, 0.45f, 0.95f}, ShapeKind::Triangle}, {{0.98f, 0.50f, 0.80f}, ShapeKind::Cross},
    {{0.30f, 0.85f, 0.85f}, ShapeKind::Polygon}, {{0.98f, 0.60f, 0.30f}, ShapeKind::RoundedRectangle},
};

constexpr float kRingOuter = 2.7f;  // world units
constexpr float kRingInner = 2.05f;
constexpr float kPieceGap = 3.0f;   // degrees between pieces

/// Turns the ring in bursts: a pause, a spin with ease in and out, sometimes the other way.
class RingSpinner : public Component {
public:
    float m_Speed = 140.0f;  // degrees per second at the peak of a burst
    void Update() override {
        m_Clock += Time::DeltaTime();
        float phase = std::fmod(m_Clock, 3.0f) / 3.0f;  // one burst every three seconds
        float burst = phase < 0.6f ? std::sin(phase / 0.6f * Mathf::PI) : 0.0f;
        if (phase < m_LastPhase) m_Direction = -m_Direction;
        m_LastPhase = phase;
        transform().RotateZ(m_Direction * m_Speed * burst * Time::DeltaTime());
    }

private:
    float m_Clock = 0.0f, m_LastPhase = 0.0f, m_Direction = 1.0f;
};

/// A screen that shows and hides its object; the stand-in for the game's own screens.
class PreviewScreen : public Component, public TarvelFramework::IScreen {
public:
    void Show() override { gameObject().SetActive(true); }
    void Hide() override { gameObject().SetActive(false); }
    void Register() override {}
    void SetCanvasCamera(Camera*) override {}
};
class HomePreviewScreen : public PreviewScreen {};
class PlayingPreviewScreen : public PreviewScreen {};

Sprite IconSprite(ShapeKind kind, float size) {
    switch (kind) {
        case ShapeKind::Heart: return Sprite::HeartShape(size);
        case ShapeKind::Star: return Sprite::StarShape(5, size);
        case ShapeKind::Diamond: return Sprite::DiamondShape({size * 0.8f, size});
        case ShapeKind::Triangle: return Sprite::TriangleShape({size, size * 0.9f});
        case ShapeKind::Cross: return Sprite::CrossShape(size);
        case ShapeKind::Polygon: return Sprite::RegularPolygon(6, size);
        case ShapeKind::RoundedRectangle: return Sprite::RoundedBox({size * 0.85f, size * 0.85f}, size * 0.2f);
        default: return Sprite::Circle(size);
    }
}

GameObject& Shape(Scene& scene, const char* name, Transform* parent, const Sprite& sprite, Color color, int order) {
    GameObject& o = scene.CreateGameObject(name, parent);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.SetSprite(sprite);
    r.SetColor(color);
    r.SetSortingOrder(order);
    return o;
}

Text& Label(Scene& scene, const char* name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size, float fontSize) {
    GameObject& o = scene.CreateUIObject(name, &parent);
    RectTransform& rt = *o.rectTransform();
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    auto& text = o.AddComponent<Text>();
    text.SetFontSize(fontSize);
    text.SetRaycastTarget(false);
    return text;
}

Button& MakeButton(Scene& scene, const char* name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size,
                   const char* term, Color color, AudioClipPtr click) {
    GameObject& o = scene.CreateUIObject(name, &parent);
    RectTransform& rt = *o.rectTransform();
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    auto& image = o.AddComponent<UiImage>();
    image.SetSprite(Sprite::RoundedBox(size, size.y * 0.5f));
    image.SetColor(color);
    auto& button = o.AddComponent<Button>();
    auto& source = o.AddComponent<AudioSource>();
    if (click) button.onClick.AddListener([&source, click] { source.PlayOneShot(click, 0.8f); });
    Text& label = Label(scene, "Label", o.transform(), {0.5f, 0.5f}, {0, 0}, size, size.y * 0.42f);
    label.gameObject().AddComponent<Localize>().SetTerm(term);
    return button;
}

AudioClipPtr FirstClip(const SoundLibrary& sounds, const char* id) {
    const SoundDefinition* d = sounds.FindSound(id);
    return d && !d->clips.empty() ? d->clips.front() : nullptr;
}

}  // namespace

void PreviewScene::BuildWorld(Scene& scene, const SoundLibrary& sounds) {
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.AddComponent<Camera>().SetBackgroundColor({0.07f, 0.06f, 0.16f});

    Shape(scene, "Background", nullptr,
          Sprite::GradientQuad({10.8f, 19.2f}, {0.10f, 0.07f, 0.25f}, {0.22f, 0.42f, 0.70f}, 0.45f), Color::White(), -100);

    GameObject& ring = scene.CreateGameObject("Ring");
    ring.transform().SetPosition({0, 1.2f, 0});
    ring.AddComponent<RingSpinner>();
    for (int i = 0; i < 8; ++i) {
        const PaletteEntry& p = kPalette[i];
        float start = i * 45.0f + kPieceGap * 0.5f;
        Shape(scene, "Piece", &ring.transform(), Sprite::RingSectorShape(kRingOuter, kRingInner, start, 45.0f - kPieceGap),
              p.color, 10);
        float mid = (start + 22.5f - kPieceGap * 0.5f) * Mathf::Deg2Rad;
        float r = (kRingOuter + kRingInner) * 0.5f;
        GameObject& icon = Shape(scene, "Icon", &ring.transform(), IconSprite(p.icon, 0.34f), {1, 1, 1, 0.85f}, 11);
        icon.transform().SetLocalPosition({std::cos(mid) * r, std::sin(mid) * r, 0});
    }

    GameObject& face = Shape(scene, "Face", nullptr, Sprite::Circle(3.0f), {1.0f, 0.85f, 0.35f}, 5);
    face.transform().SetPosition({0, 1.2f, 0});
    for (float x : {-0.45f, 0.45f}) {
        GameObject& eye = Shape(scene, "Eye", &face.transform(), Sprite::Circle(0.36f), {0.15f, 0.12f, 0.2f}, 6);
        eye.transform().SetLocalPosition({x, 0.25f, 0});
    }
    GameObject& mouth = Shape(scene, "Mouth", &face.transform(), Sprite::RingSectorShape(0.7f, 0.55f, 200, 140),
                              {0.15f, 0.12f, 0.2f}, 6);
    mouth.transform().SetLocalPosition({0, 0.05f, 0});

    // A bubble waiting in the launcher below the ring.
    Shape(scene, "Bubble", nullptr, Sprite::Circle(0.8f), kPalette[3].color, 8).transform().SetPosition({0, -3.9f, 0});

    GameObject& music = scene.CreateGameObject("Music");
    auto& source = music.AddComponent<AudioSource>();
    source.SetClip(sounds.FindMusic("Theme"));
    source.SetLoop(true);
    source.SetVolume(0.5f);
    source.SetPlayOnAwake(true);
}

Prefab PreviewScene::HomeScreen(const SoundLibrary& sounds) {
    AudioClipPtr click = FirstClip(sounds, "UI_Button_Size2_Positive");
    return Prefab::Of<HomePreviewScreen>("HomeScreen", [click](Scene& scene) -> GameObject& {
        GameObject& root = scene.CreateUIObject("HomeScreen");
        root.rectTransform()->StretchToParent();
        root.AddComponent<HomePreviewScreen>();
        Text& title = Label(scene, "Title", root.transform(), {0.5f, 1.0f}, {0, -230}, {1000, 200}, 150);
        title.SetFontStyle(FontStyle::Bold);
        title.SetText("RINGSHOT");
        Button& play = MakeButton(scene, "PlayButton", root.transform(), {0.5f, 0.0f}, {0, 330}, {520, 170}, "PLAY",
                                  {0.98f, 0.45f, 0.40f}, click);
        play.onClick.AddListener([] {
            if (auto* gm = TarvelFramework::BaseGameManager::Instance())
                gm->ChangeState(TarvelFramework::StatesType::PLAYING_STATE);
        });
        return root;
    });
}

Prefab PreviewScene::PlayingScreen(const SoundLibrary& sounds) {
    AudioClipPtr click = FirstClip(sounds, "UI_Button_Size1_Negative");
    return Prefab::Of<PlayingPreviewScreen>("PlayingScreen", [click](Scene& scene) -> GameObject& {
        GameObject& root = scene.CreateUIObject("PlayingScreen");
        root.rectTransform()->StretchToParent();
        root.AddComponent<PlayingPreviewScreen>();
        Text& hint = Label(scene, "Hint", root.transform(), {0.5f, 0.0f}, {0, 200}, {1000, 120}, 56);
        hint.SetText("Tap or press Space to throw");
        Button& home = MakeButton(scene, "HomeButton", root.transform(), {0.0f, 1.0f}, {150, -110}, {240, 110}, "OK",
                                  {0.35f, 0.40f, 0.60f}, click);
        home.onClick.AddListener([] {
            if (auto* gm = TarvelFramework::BaseGameManager::Instance()) gm->LeaveGame();
        });
        return root;
    });
}

}  // namespace app
