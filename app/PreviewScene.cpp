/*
 * Builds a small playable ring game out of plain shapes, with a home and a playing screen around
 * it. A spinner turns the ring, and a thrower reads input, flies the bubble and settles each hit
 * through the physics trigger. Spinner, thrower and pieces are shared with a view that predicts
 * the next hit for the built-in player. That prediction rests on the sizes and positions set in
 * BuildWorld, so geometry, collider and thrower fields must change together. The screens touch the
 * world through the state machine alone: the thrower acts while the playing state is current.
 */
#include "app/PreviewScene.h"

#include <cmath>
#include <vector>

#include "app/templates/ShapeBuilder.h"
#include "app/templates/UiBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/automation/IAutoPlayView.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/BaseState.h"
#include "framework/ui/IScreen.h"

namespace app {

using namespace engine;

namespace {

// The palette the preview ring cycles through; each colour has its own icon so pieces read without colour.
struct PaletteEntry {
    Color color;
    ShapeKind icon;
};
// The index in this table is the colour's identity: pieces and bubble store it, and a hit compares
// the two numbers. BuildWorld reads entries 0 to 7, so the table needs at least eight.
const PaletteEntry kPalette[] = {
    {{0.95f, 0.30f, 0.35f}, ShapeKind::Heart},   {{1.00f, 0.72f, 0.20f}, ShapeKind::Star},
    {{0.35f, 0.80f, 0.45f}, ShapeKind::Diamond}, {{0.25f, 0.62f, 0.98f}, ShapeKind::Circle},
    {{0.70f, 0.45f, 0.95f}, ShapeKind::Triangle}, {{0.98f, 0.50f, 0.80f}, ShapeKind::Cross},
    {{0.30f, 0.85f, 0.85f}, ShapeKind::Polygon}, {{0.98f, 0.60f, 0.30f}, ShapeKind::RoundedRectangle},
};

constexpr float kRingOuter = 2.7f;  // world units
constexpr float kRingInner = 2.05f;
// Eight pieces share the circle in slots of 45 degrees, so each one sweeps 45 - 3 = 42.
constexpr float kPieceGap = 3.0f;   // degrees between pieces

/// Turns the ring in bursts: a pause, a spin with ease in and out, sometimes the other way.
class RingSpinner : public Component {
public:
    float m_Speed = 140.0f;  // degrees per second at the peak of a burst
    void Update() override {
        m_Clock += Time::DeltaTime();
        float phase = std::fmod(m_Clock, 3.0f) / 3.0f;  // one burst every three seconds
        // The first 60 % of the cycle follows half a sine wave: speed climbs from 0 to its peak at
        // 0.9 s, is back at 0 at 1.8 s, and the ring then rests for 1.2 s. At a peak of 140
        // degrees per second one burst turns the ring by about 160 degrees.
        float burst = phase < 0.6f ? std::sin(phase / 0.6f * Mathf::PI) : 0.0f;
        // Two bursts one way, one back, so every piece comes round.
        if (phase < m_LastPhase && ++m_Bursts % 3 == 0) m_Direction = -m_Direction;
        // The phase falls from near 1 back to 0 when a cycle ends, and comparing it with this
        // value is how the next frame notices.
        m_LastPhase = phase;
        // Stored before the turn is applied, so angularSpeed() reports the very speed used in this
        // frame. It is 0 during the rest.
        m_AngularSpeed = m_Direction * m_Speed * burst;
        transform().RotateZ(m_AngularSpeed * Time::DeltaTime());
    }
    /// Degrees per second of game time this frame, counter-clockwise positive.
    float angularSpeed() const { return m_AngularSpeed; }

private:
    float m_Clock = 0.0f, m_LastPhase = 0.0f, m_Direction = 1.0f, m_AngularSpeed = 0.0f;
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
class HomePreviewScreen : public PreviewScreen {
public:
    // Filled by HomeScreen. The built-in player is offered this rectangle as its PLAY control.
    Ref<RectTransform> m_PlayControl;
};
// Adds nothing to its base, but gives the playing screen a type of its own for its template.
class PlayingPreviewScreen : public PreviewScreen {};

/// A piece of the preview ring: its palette colour and where it sits on the ring (degrees in the ring's own
/// frame, counter-clockwise from +x). It stands while its object is active.
class PreviewPiece : public Component {
public:
    int m_Palette = 0;
    // BuildWorld leaves half a gap on either side, so piece 0 starts at 1.5 and sweeps 42 degrees
    // to 43.5.
    float m_StartAngle = 0.0f, m_SweepAngle = 0.0f;
};

AudioClipPtr FirstClip(const SoundLibrary& sounds, const char* id);

/// The preview's throw: while the playing state is current, a tap or Space sends the bubble straight up; a
/// piece of its colour breaks, any other colour shakes the face, and the bubble comes back in a colour still
/// on the ring. A cleared ring comes back whole.
class PreviewThrower : public Component {
public:
    Ref<Transform> m_Ring, m_Face;
    Ref<ParticleSystem> m_Burst;
    Ref<SpriteRenderer> m_Body, m_Icon;
    AudioClipPtr m_ThrowClip, m_HitClip, m_MissClip, m_CompleteClip;
    // Where the bubble waits and returns to. BuildWorld places it at the same point, and
    // TravelTime measures the flight from here.
    Vector3 m_Home{0, -3.9f, 0};
    float m_Speed = 24.0f;  // world units per second
    /// Height of the lowest edge of the ring, where a thrown bubble's top meets it (world units).
    float m_RingBottom = -1.5f;
    // Has to equal the collider radius set in BuildWorld, because the bubble's top edge touches
    // first. With the values here a flight takes (-1.5 - 0.4 + 3.9) / 24, about 0.083 s.
    float m_Radius = 0.4f;  // of the bubble's collider

    bool flying() const { return m_Flying; }
    int palette() const { return m_Palette; }
    /// Seconds from a throw until the bubble meets the ring.
    float TravelTime() const { return (m_RingBottom - m_Radius - m_Home.y) / m_Speed; }

    // The first colour is picked here because BuildWorld assigns the ring, body and icon after it
    // has added this component.
    void Start() override { PickColour(); }
    void Update() override {
        auto* gm = TarvelFramework::BaseGameManager::Instance();
        bool playing = gm && gm->CurrentState() && gm->CurrentState()->m_StateType == TarvelFramework::StatesType::PLAYING_STATE;
        auto* body = GetComponent<Rigidbody2D>();
        if (!playing) {
            // Leaving the playing state in mid-flight brings the bubble home, so the next game
            // starts with one ready to throw.
            if (m_Flying) Reset(*body);
            return;
        }
        bool tap = Input::GetKeyDown(KeyCode::Space);
        // A press on a control, such as the home button, must not throw as well, so presses over
        // the UI are passed over.
        for (const auto& e : Input::PointerEvents())
            if (e.phase == PointerPhase::Down && !scene().System<EventSystem>().IsPointerOverUI(e.position)) tap = true;
        // Taps during a flight are dropped, not saved up for the next bubble.
        if (tap && !m_Flying) {
            m_Flying = true;
            body->SetVelocity({0, m_Speed});
            Play(m_ThrowClip);
        }
        // Reached when the bubble flew through places whose pieces are broken. The ring's top is
        // at 1.2 + 2.7 = 3.9, so at 9 it has long passed; it comes back without a sound or a
        // shake.
        if (m_Flying && transform().position().y > 9.0f) Reset(*body);
    }
    void OnTriggerEnter2D(Collider2D& other) override {
        auto* piece = other.GetComponent<PreviewPiece>();
        // Reset clears the flying flag, so a bubble that touches two neighbouring pieces at once
        // is judged by the first contact reported and ignores the second.
        if (!m_Flying || !piece) return;
        auto* body = GetComponent<Rigidbody2D>();
        if (piece->m_Palette == m_Palette) {
            // Switched off and not destroyed, since RestoreRing brings back the same objects. It
            // has to happen before RingCleared and PickColour, which both count active pieces.
            piece->gameObject().SetActive(false);
            if (m_Burst) {
                // Place and colour are taken while the bubble is still at the hit. Reset, further
                // down, moves it home and recolours it.
                m_Burst->transform().SetPosition(transform().position());
                m_Burst->SetStartColor(m_Body->color());
                m_Burst->Emit(28);
            }
            if (m_Ring) Tweens::PunchScale(*m_Ring, {0.06f, 0.06f, 0}, 0.25f, 6);
            Play(m_HitClip);
            if (RingCleared()) {
                Play(m_CompleteClip);
                // The wait leaves time to see the empty ring. Until then the bubble wears palette
                // entry 0, as there is no standing piece to pick from.
                Invoke("RestoreRing", 0.6f, [this] { RestoreRing(); });
            }
        } else {
            if (m_Face) Tweens::PunchScale(*m_Face, {0.15f, 0.15f, 0}, 0.35f, 8);
            Play(m_MissClip);
        }
        Reset(*body);
    }

private:
    // Common end of a hit, a miss, a flight past the ring and a state change. The new colour is
    // picked from what stands now, so a broken piece must be inactive before this is called.
    void Reset(Rigidbody2D& body) {
        m_Flying = false;
        body.SetVelocity({0, 0});
        transform().SetPosition(m_Home);
        PickColour();
        // The bubble grows back from a fifth of its size in 0.2 s, which makes its return read as
        // a new one.
        Tweens::Scale(transform(), 1.0f, 0.2f).SetFrom(Vector3{0.2f, 0.2f, 1.0f});
    }
    bool RingCleared() const {
        // Children without a PreviewPiece are not counted, so anything else hung on the ring
        // cannot keep it from being cleared.
        for (Transform* child : m_Ring->children())
            if (child->gameObject().activeSelf() && child->GetComponent<PreviewPiece>()) return false;
        return true;
    }
    void RestoreRing() {
        for (Transform* child : m_Ring->children()) child->gameObject().SetActive(true);
        Tweens::Scale(*m_Ring, 1.0f, 0.4f).SetFrom(Vector3{0.6f, 0.6f, 1.0f}).SetEase(Ease::OutBack);
        // Picked again because the choice made on the empty ring fell back to entry 0.
        PickColour();
    }
    void PickColour();
    void Play(const AudioClipPtr& clip) {
        // A sound the library lacks arrives here as null and is skipped, so the preview plays on
        // in silence.
        if (clip)
            if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(clip, 0.8f);
    }
    bool m_Flying = false;
    int m_Palette = 0;
};

void PreviewThrower::PickColour() {
    // One slot for each of the eight pieces; a ring with more standing pieces would write past the
    // end.
    int standing[8], n = 0;
    if (m_Ring)
        for (Transform* child : m_Ring->children())
            if (auto* piece = child->GetComponent<PreviewPiece>(); piece && child->gameObject().activeSelf())
                standing[n++] = piece->m_Palette;
    // Picking among standing pieces means the bubble can match something. With pieces 2 and 5 left
    // the list is {2, 5}, n is 2, and each has the same chance.
    m_Palette = n ? standing[Random::Range(0, n)] : 0;
    if (m_Body) m_Body->SetColor(kPalette[m_Palette].color);
    if (m_Icon) m_Icon->SetSprite(ShapeBuilder::Icon(kPalette[m_Palette].icon, 0.36f));
}

/// What the built-in player may know of the preview, as a person at the screen would see it.
class PreviewAutoPlayView : public Component, public TarvelFramework::IAutoPlayView {
public:
    Ref<RingSpinner> m_Ring;
    Ref<PreviewThrower> m_Thrower;
    std::vector<Ref<PreviewPiece>> m_Pieces;

    TarvelFramework::StatesType FrontScreen() const override {
        const TarvelFramework::BaseState* state = Current();
        // Before there is a manager or a state, the home state is reported.
        return state ? state->m_StateType : TarvelFramework::StatesType::HOME_STATE;
    }
    void Controls(std::vector<TarvelFramework::AutoPlayControl>& out) const override {
        out.clear();
        const TarvelFramework::BaseState* state = Current();
        if (!state) return;
        // The cast gives nothing for a screen of another type, so PLAY is offered while the
        // current state's screen is the home screen and is visible, and the list stays empty
        // otherwise.
        if (auto home = state->m_TemplateInstance.As<HomePreviewScreen>();
            home && home->m_PlayControl && home->gameObject().activeInHierarchy())
            out.push_back({"PLAY", home->m_PlayControl});
    }
    TarvelFramework::AutoPlayBubble NextBubble() const override {
        TarvelFramework::AutoPlayBubble bubble;
        if (!m_Thrower) return bubble;
        // Ready means waiting at home; during a flight the colour given is that of the bubble in
        // the air.
        bubble.ready = !m_Thrower->flying();
        bubble.color = m_Thrower->palette();
        return bubble;
    }
    TarvelFramework::AutoPlayPiece NextPiece(float afterSeconds) const override {
        TarvelFramework::AutoPlayPiece result;
        if (!m_Ring || !m_Thrower) return result;
        // Where the ring will stand when the bubble gets there, if it keeps turning as it turns now.
        const float seconds = afterSeconds + m_Thrower->TravelTime();
        const float angle = m_Ring->transform().eulerAngles().z + m_Ring->angularSpeed() * seconds;
        // Turns the fixed meeting point into the ring's own frame. With the ring at 30 degrees,
        // turning at 100 per second and afterSeconds 0, it will stand at about 38.3, so the bubble
        // meets local angle 231.7. That lies in piece 5, which runs from 226.5 to 268.5.
        const float local = Mathf::Repeat(kBubbleMeetsRing - angle, 360.0f);
        for (const Ref<PreviewPiece>& piece : m_Pieces) {
            // Wrapping the difference into 0 to 360 makes an angle before the piece's start come
            // out large: 240 against a start of 271.5 gives 328.5, beyond the sweep of 42. An
            // angle in a gap matches no piece, and the default result is returned.
            if (!piece || Mathf::Repeat(local - piece->m_StartAngle, 360.0f) > piece->m_SweepAngle) continue;
            // A broken piece still matches by angle, so the search ends at the empty place and
            // reports that nothing stands there.
            result.exists = piece->gameObject().activeSelf();
            result.color = piece->m_Palette;
            break;
        }
        return result;
    }

private:
    // A bubble thrown straight up from below meets the ring at its lowest point.
    static constexpr float kBubbleMeetsRing = 270.0f;  // degrees
    static const TarvelFramework::BaseState* Current() {
        auto* gm = TarvelFramework::BaseGameManager::Instance();
        return gm ? gm->CurrentState() : nullptr;
    }
};

// Gives null both for an unknown identifier and for a sound without clips.
AudioClipPtr FirstClip(const SoundLibrary& sounds, const char* id) {
    const SoundDefinition* d = sounds.FindSound(id);
    return d && !d->clips.empty() ? d->clips.front() : nullptr;
}

}  // namespace

Ref<TarvelFramework::IAutoPlayView> PreviewScene::BuildWorld(Scene& scene, const SoundLibrary& sounds) {
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.AddComponent<Camera>().SetBackgroundColor({0.07f, 0.06f, 0.16f});

    ShapeBuilder::Shape(scene, "Background", nullptr,
          Sprite::GradientQuad({10.8f, 19.2f}, {0.10f, 0.07f, 0.25f}, {0.22f, 0.42f, 0.70f}, 0.45f), Color::White(), -100);

    GameObject& ring = scene.CreateGameObject("Ring");
    // The face gets the same centre. PreviewThrower::m_RingBottom follows from this height and the
    // outer radius, 1.2 - 2.7 = -1.5, so moving or resizing the ring means changing it too.
    ring.transform().SetPosition({0, 1.2f, 0});
    auto& spinner = ring.AddComponent<RingSpinner>();
    std::vector<Ref<PreviewPiece>> pieces;
    for (int i = 0; i < 8; ++i) {
        const PaletteEntry& p = kPalette[i];
        // Half the gap goes before the piece and half after it: piece 1 runs from 46.5 to 88.5
        // degrees.
        float start = i * 45.0f + kPieceGap * 0.5f;
        GameObject& piece = ShapeBuilder::RingPiece(scene, "Piece", ring.transform(), kRingInner, kRingOuter, start,
                                                    45.0f - kPieceGap, p.color, 10);
        auto& model = piece.AddComponent<PreviewPiece>();
        model.m_Palette = i;
        model.m_StartAngle = start;
        model.m_SweepAngle = 45.0f - kPieceGap;
        pieces.emplace_back(model);
        // The half gap in `start` cancels out, leaving the middle of the slot: 22.5 degrees for
        // piece 0, 67.5 for piece 1. The radius below is halfway through the band, 2.375.
        float mid = (start + 22.5f - kPieceGap * 0.5f) * Mathf::Deg2Rad;
        float r = (kRingOuter + kRingInner) * 0.5f;
        // Being a child of the piece, the icon turns with the ring and disappears when the piece
        // is switched off.
        GameObject& icon = ShapeBuilder::Shape(scene, "Icon", &piece.transform(), ShapeBuilder::Icon(p.icon, 0.34f), {1, 1, 1, 0.85f}, 11);
        icon.transform().SetLocalPosition({std::cos(mid) * r, std::sin(mid) * r, 0});
    }

    GameObject& face = ShapeBuilder::Shape(scene, "Face", nullptr, Sprite::Circle(3.0f), {1.0f, 0.85f, 0.35f}, 5);
    face.transform().SetPosition({0, 1.2f, 0});
    for (float x : {-0.45f, 0.45f}) {
        GameObject& eye = ShapeBuilder::Shape(scene, "Eye", &face.transform(), Sprite::Circle(0.36f), {0.15f, 0.12f, 0.2f}, 6);
        eye.transform().SetLocalPosition({x, 0.25f, 0});
    }
    GameObject& mouth = ShapeBuilder::Shape(scene, "Mouth", &face.transform(), Sprite::RingSectorShape(0.7f, 0.55f, 200, 140),
                              {0.15f, 0.12f, 0.2f}, 6);
    mouth.transform().SetLocalPosition({0, 0.05f, 0});

    GameObject& burst = scene.CreateGameObject("Burst");
    auto& particles = burst.AddComponent<ParticleSystem>();
    particles.main().playOnAwake = false;
    particles.main().startLifetime = {0.35f, 0.7f};
    particles.main().startSpeed = {2.0f, 6.0f};
    particles.main().startSize = {0.12f, 0.28f};
    particles.main().gravityModifier = 0.4f;
    // With no steady rate and no play on awake, particles come from the thrower's Emit call on a
    // hit.
    particles.emission().rateOverTime = 0.0f;
    particles.SetSortingOrder(20);

    // The bubble waiting in the launcher below the ring.
    GameObject& bubble = ShapeBuilder::Shape(scene, "Bubble", nullptr, Sprite::Circle(0.8f), kPalette[3].color, 8);
    bubble.transform().SetPosition({0, -3.9f, 0});
    // This plain circle is replaced by the colour's own icon when the thrower picks its first
    // colour.
    GameObject& bubbleIcon = ShapeBuilder::Shape(scene, "Icon", &bubble.transform(), Sprite::Circle(0.3f), {1, 1, 1, 0.85f}, 9);
    auto& body = bubble.AddComponent<Rigidbody2D>();
    // Without gravity the bubble keeps its throwing speed, which TravelTime takes for granted.
    body.SetGravityScale(0.0f);
    bubble.AddComponent<CircleCollider2D>().SetRadius(0.4f);  // PreviewThrower::m_Radius
    // The thrower looks this source up on its own object to play its sounds.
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

    GameObject& viewObject = scene.CreateGameObject("AutoPlayView");
    auto& view = viewObject.AddComponent<PreviewAutoPlayView>();
    view.m_Ring = &spinner;
    view.m_Thrower = &thrower;
    view.m_Pieces = std::move(pieces);
    return Ref<TarvelFramework::IAutoPlayView>(&view);
}

Prefab PreviewScene::HomeScreen(const SoundLibrary& sounds) {
    AudioClipPtr click = FirstClip(sounds, "UI_Button_Size2_Positive");
    // The builder keeps the clip itself and not the library, so it can run after `sounds` is gone.
    return Prefab::Of<HomePreviewScreen>("HomeScreen", [click](Scene& scene) -> GameObject& {
        GameObject& root = UiBuilder::ScreenRoot(scene, "HomeScreen");
        auto& screen = root.AddComponent<HomePreviewScreen>();
        Text& title = UiBuilder::Label(scene, "Title", root.transform(), {0.5f, 1.0f}, {0, -230}, {1000, 200}, 150);
        title.SetFontStyle(FontStyle::Bold);
        title.SetText("RINGSHOT");
        Button& play = UiBuilder::MakeButton(scene, "PlayButton", root.transform(), {0.5f, 0.0f}, {0, 330}, {520, 170},
                                             {"PLAY", {0.98f, 0.45f, 0.40f}, click});
        screen.m_PlayControl = play.gameObject().rectTransform();
        // The manager is looked up at the press, not when the screen is built, and a press without
        // one does nothing.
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
        GameObject& root = UiBuilder::ScreenRoot(scene, "PlayingScreen");
        root.AddComponent<PlayingPreviewScreen>();
        Text& hint = UiBuilder::Label(scene, "Hint", root.transform(), {0.5f, 0.0f}, {0, 200}, {1000, 120}, 56);
        hint.SetText("Tap or press Space to throw");
        Button& home = UiBuilder::MakeButton(scene, "HomeButton", root.transform(), {0.0f, 1.0f}, {150, -110},
                                             {240, 110}, {"OK", {0.35f, 0.40f, 0.60f}, click});
        home.onClick.AddListener([] {
            if (auto* gm = TarvelFramework::BaseGameManager::Instance()) gm->LeaveGame();
        });
        return root;
    });
}

}  // namespace app
