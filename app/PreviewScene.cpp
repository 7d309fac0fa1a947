#include "app/PreviewScene.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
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
        // Two bursts one way, one back, so every piece comes round.
        if (phase < m_LastPhase && ++m_Bursts % 3 == 0) m_Direction = -m_Direction;
        m_LastPhase = phase;
        transform().RotateZ(m_Direction * m_Speed * burst * Time::DeltaTime());
    }

private:
    float m_Clock = 0.0f, m_LastPhase = 0.0f, m_Direction = 1.0f;
    int m_Bursts = 0;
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

/// A piece of the preview ring: its palette colour and whether it still stands.
class PreviewPiece : public Component {
public:
    int m_Palette = 0;
};

AudioClipPtr FirstClip(const SoundLibrary& sounds, const char* id);
Sprite IconSprite(ShapeKind kind, float size);

/// The preview's throw: while the playing state is current, a tap or Space sends the bubble straight up; a
/// piece of its colour breaks, any other colour shakes the face, and the bubble comes back in a colour still
/// on the ring. A cleared ring comes back whole.
class PreviewThrower : public Component {
public:
    Ref<Transform> m_Ring, m_Face;
    Ref<ParticleSystem> m_Burst;
    Ref<SpriteRenderer> m_Body, m_Icon;
    AudioClipPtr m_ThrowClip, m_HitClip, m_MissClip, m_CompleteClip;
    Vector3 m_Home{0, -3.9f, 0};
    float m_Speed = 24.0f;  // world units per second

    void Start() override { PickColour(); }
    void Update() override {
        auto* gm = TarvelFramework::BaseGameManager::Instance();
        bool playing = gm && gm->CurrentState() && gm->CurrentState()->m_StateType == TarvelFramework::StatesType::PLAYING_STATE;
        auto* body = GetComponent<Rigidbody2D>();
        if (!playing) {
            if (m_Flying) Reset(*body);
            return;
        }
        bool tap = Input::GetKeyDown(KeyCode::Space);
        for (const auto& e : Input::PointerEvents())
            if (e.phase == PointerPhase::Down && !scene().System<EventSystem>().IsPointerOverUI(e.position)) tap = true;
        if (tap && !m_Flying) {
            m_Flying = true;
            body->SetVelocity({0, m_Speed});
            Play(m_ThrowClip);
        }
        if (m_Flying && transform().position().y > 9.0f) Reset(*body);
    }
    void OnTriggerEnter2D(Collider2D& other) override {
        auto* piece = other.GetComponent<PreviewPiece>();
        if (!m_Flying || !piece) return;
        auto* body = GetComponent<Rigidbody2D>();
        if (piece->m_Palette == m_Palette) {
            piece->gameObject().SetActive(false);
            if (m_Burst) {
                m_Burst->transform().SetPosition(transform().position());
                m_Burst->SetStartColor(m_Body->color());
                m_Burst->Emit(28);
            }
            if (m_Ring) Tweens::PunchScale(*m_Ring, {0.06f, 0.06f, 0}, 0.25f, 6);
            Play(m_HitClip);
            if (RingCleared()) {
                Play(m_CompleteClip);
                Invoke("RestoreRing", 0.6f, [this] { RestoreRing(); });
            }
        } else {
            if (m_Face) Tweens::PunchScale(*m_Face, {0.15f, 0.15f, 0}, 0.35f, 8);
            Play(m_MissClip);
        }
        Reset(*body);
    }

private:
    void Reset(Rigidbody2D& body) {
        m_Flying = false;
        body.SetVelocity({0, 0});
        transform().SetPosition(m_Home);
        PickColour();
        Tweens::Scale(transform(), 1.0f, 0.2f).SetFrom(Vector3{0.2f, 0.2f, 1.0f});
    }
    bool RingCleared() const {
        for (Transform* child : m_Ring->children())
            if (child->gameObject().activeSelf() && child->GetComponent<PreviewPiece>()) return false;
        return true;
    }
    void RestoreRing() {
        for (Transform* child : m_Ring->children()) child->gameObject().SetActive(true);
        Tweens::Scale(*m_Ring, 1.0f, 0.4f).SetFrom(Vector3{0.6f, 0.6f, 1.0f}).SetEase(Ease::OutBack);
        PickColour();
    }
    void PickColour();
    void Play(const AudioClipPtr& clip) {
        if (clip)
            if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(clip, 0.8f);
    }
    bool m_Flying = false;
    int m_Palette = 0;
};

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

/// A UI object of `size` whose pivot sits `pos` away from one anchor point of its parent.
GameObject& PlaceUi(Scene& scene, const char* name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject& o = scene.CreateUIObject(name, &parent);
    RectTransform& rt = *o.rectTransform();
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return o;
}

Text& Label(Scene& scene, const char* name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size, float fontSize) {
    GameObject& o = PlaceUi(scene, name, parent, anchor, pos, size);
    auto& text = o.AddComponent<Text>();
    text.SetFontSize(fontSize);
    text.SetRaycastTarget(false);
    return text;
}

Button& MakeButton(Scene& scene, const char* name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size,
                   const char* term, Color color, AudioClipPtr click) {
    GameObject& o = PlaceUi(scene, name, parent, anchor, pos, size);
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

void PreviewThrower::PickColour() {
    int standing[8], n = 0;
    if (m_Ring)
        for (Transform* child : m_Ring->children())
            if (auto* piece = child->GetComponent<PreviewPiece>(); piece && child->gameObject().activeSelf())
                standing[n++] = piece->m_Palette;
    m_Palette = n ? standing[Random::Range(0, n)] : 0;
    if (m_Body) m_Body->SetColor(kPalette[m_Palette].color);
    if (m_Icon) m_Icon->SetSprite(IconSprite(kPalette[m_Palette].icon, 0.36f));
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
        GameObject& piece = Shape(scene, "Piece", &ring.transform(),
                                  Sprite::RingSectorShape(kRingOuter, kRingInner, start, 45.0f - kPieceGap), p.color, 10);
        piece.AddComponent<PreviewPiece>().m_Palette = i;
        piece.AddComponent<PolygonCollider2D>().SetPoints(
            PolygonCollider2D::RingSectorOutline(kRingInner, kRingOuter, start, start + 45.0f - kPieceGap, 6));
        float mid = (start + 22.5f - kPieceGap * 0.5f) * Mathf::Deg2Rad;
        float r = (kRingOuter + kRingInner) * 0.5f;
        GameObject& icon = Shape(scene, "Icon", &piece.transform(), IconSprite(p.icon, 0.34f), {1, 1, 1, 0.85f}, 11);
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

    GameObject& burst = scene.CreateGameObject("Burst");
    auto& particles = burst.AddComponent<ParticleSystem>();
    particles.main().playOnAwake = false;
    particles.main().startLifetime = {0.35f, 0.7f};
    particles.main().startSpeed = {2.0f, 6.0f};
    particles.main().startSize = {0.12f, 0.28f};
    particles.main().gravityModifier = 0.4f;
    particles.emission().rateOverTime = 0.0f;
    particles.SetSortingOrder(20);

    // The bubble waiting in the launcher below the ring.
    GameObject& bubble = Shape(scene, "Bubble", nullptr, Sprite::Circle(0.8f), kPalette[3].color, 8);
    bubble.transform().SetPosition({0, -3.9f, 0});
    GameObject& bubbleIcon = Shape(scene, "Icon", &bubble.transform(), Sprite::Circle(0.3f), {1, 1, 1, 0.85f}, 9);
    auto& body = bubble.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0.0f);
    bubble.AddComponent<CircleCollider2D>().SetRadius(0.4f);
    bubble.AddComponent<AudioSource>();
    auto& thrower = bubble.AddComponent<PreviewThrower>();
    thrower.m_Ring = &ring.transform();
    thrower.m_Face = &face.transform();
    thrower.m_Burst = &particles;
    thrower.m_Body = bubble.GetComponent<SpriteRenderer>();
    thrower.m_Icon = bubbleIcon.GetComponent<SpriteRenderer>();
    thrower.m_ThrowClip = FirstClip(sounds, "ThrowBall");
    thrower.m_HitClip = FirstClip(sounds, "ColorPieceCollected");
    thrower.m_MissClip = FirstClip(sounds, "WrongColorPieceCollision");
    thrower.m_CompleteClip = FirstClip(sounds, "CircleComplete");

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
