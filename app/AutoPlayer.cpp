#include "app/AutoPlayer.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"

namespace app {

using namespace engine;

namespace {
// Seconds a player waits for its colour before throwing anyway, at skill 0 and 1: a skilled player knows
// a wrong throw costs a life and that the ring brings every piece round in the end.
constexpr float kPatienceAtSkill0 = 10.0f, kPatienceAtSkill1 = 20.0f;
constexpr float kHunchesPerSecond = 0.3f;  // throws on a hunch per second of waiting, at skill 0
constexpr float kSlowestReaction = 0.2f;  // seconds from seeing a chance to throwing, at skill 0
constexpr float kSlowestLook = 1.5f, kQuickestLook = 0.7f;  // seconds a screen is looked at, skill 0 and 1
constexpr float kLookVariation = 0.1f;  // seconds either way
constexpr float kStill = 2.0f;  // design pixels a control may move in a frame and count as standing still
constexpr float kRestlessLook = 1.0f;  // seconds more a player waits for a moving control before tapping it
// Power-ups.
constexpr float kLongWaitAtSkill0 = 9.0f, kLongWaitAtSkill1 = 5.0f;  // seconds waiting before a bomb is weighed
constexpr float kFastRing = 150.0f;  // degrees per second from which a player thinks of slowing the ring down
constexpr float kCalmRing = 90.0f;   // and below which the fast stretch is over
constexpr float kAdOfferShare = 0.15f;  // how much less likely an empty button is tapped for its ad offer
constexpr float kHandToLauncher = 0.3f;  // seconds from a power-up tap to the next action
// The orbit: how often a player notices a spike about to cross the bubble's way (or a rainbow to collect),
// at skill 0; at skill 1 always.
constexpr float kOrbitNoticeAtSkill0 = 0.25f;
}  // namespace

float AutoPlayer::LookSeconds(float skill) { return Mathf::Lerp(kSlowestLook, kQuickestLook, skill); }

void AutoPlayer::Update() {
    // A person's clock: reading and reacting go on while an ad or a window holds the game's time.
    const float dt = Time::UnscaledDeltaTime();
    if (m_Wait > 0.0f) {
        m_Wait -= dt;
        return;
    }
    IAutoPlayView* view = m_View.Get();
    if (!view) return;
    struct Look {
        IAutoPlayView& view;
        explicit Look(IAutoPlayView& v) : view(v) { view.BeginLook(); }
        ~Look() { view.EndLook(); }
    } look(*view);
    if (AnswerScreen(*view, dt)) return;
    // Nothing moves while the game's time stands; a person waits for it to go on.
    if (view->FrontScreen() != TarvelFramework::StatesType::PLAYING_STATE || Time::TimeScale() <= 0.0f) return;
    ConsiderThrow(*view, dt);
}

void AutoPlayer::Tap(const RectTransform& rect) {
    Input::QueueTap(Canvas::DesignCenterOf(rect));
    ++m_Taps;
}

bool AutoPlayer::AnswerScreen(IAutoPlayView& view, float dt) {
    view.Controls(m_Controls);
    const app::AutoPlayControl* wanted = nullptr;
    for (const auto& control : m_Controls) {
        if (!control.rect) continue;
        // After a loss the player keeps going through the offer once; the next loss it gives up.
        if (control.name == "CONTINUE" && m_Continues >= 1) continue;
        wanted = &control;
        break;
    }
    if (!wanted) {
        m_ReadRect = nullptr;
        return false;
    }
    const Vector2 at = Canvas::DesignCenterOf(*wanted->rect);
    if (wanted->name != m_ReadName || wanted->rect.Get() != m_ReadRect.Get()) {
        m_ReadName = wanted->name;
        m_ReadRect = wanted->rect;
        m_Looked = 0.0f;
        m_LookFor = LookSeconds(m_Skill) + m_Random.Range(-kLookVariation, kLookVariation);
        m_ReadAt = at;
    }
    const bool still = Vector2::Distance(at, m_ReadAt) <= kStill;
    m_ReadAt = at;
    // Reading starts once the screen has come in; a window shown again starts it over.
    if (!wanted->settled) {
        m_Looked = 0.0f;
        return true;
    }
    m_Looked += dt;
    if (m_Looked < m_LookFor || (!still && m_Looked < m_LookFor + kRestlessLook)) return true;
    if (wanted->name == "CONTINUE") ++m_Continues;
    Tap(*wanted->rect);
    // The same control still offered after the tap is read afresh, never tapped again at once.
    m_ReadRect = nullptr;
    m_Wait = Mathf::Lerp(0.6f, 0.3f, m_Skill);
    return true;
}

bool AutoPlayer::ConsiderPowerUps(IAutoPlayView& view, const AutoPlayBubble& bubble) {
    view.PowerUps(m_PowerUps);
    if (m_PowerUps.empty()) return false;
    // A chance of tapping `powerUp` now; an empty button is tapped for its ad offer only rarely, and one
    // that offers nothing never.
    auto tapped = [this](const AutoPlayPowerUp& powerUp, float chance) {
        if (!powerUp.pressable || !powerUp.rect) return false;
        if (powerUp.count <= 0) {
            if (!powerUp.offersAd) return false;
            chance *= kAdOfferShare;
        }
        if (m_Random.Range(0.0f, 1.0f) >= chance) return false;
        Tap(*powerUp.rect);
        ++m_PowerUpTaps;
        m_Wait = kHandToLauncher;
        return true;
    };
    const float speed = view.RingSpeed();
    if (speed < kCalmRing) m_SlowDownWeighed = false;
    for (const AutoPlayPowerUp& powerUp : m_PowerUps) {
        if (powerUp.kind == AutoPlayPowerUpKind::SlowDown && speed >= kFastRing && !m_SlowDownWeighed) {
            m_SlowDownWeighed = true;
            if (tapped(powerUp, Mathf::Lerp(0.08f, 0.3f, m_Skill))) return true;
        }
        if (powerUp.kind != AutoPlayPowerUpKind::Bomb || !bubble.ready || bubble.kind != AutoPlayBubbleKind::Normal) continue;
        // Waited long for the colour: a bomb breaks the neighbours too when it finally comes.
        if (!m_BombWeighed && m_Waited >= Mathf::Lerp(kLongWaitAtSkill0, kLongWaitAtSkill1, m_Skill)) {
            m_BombWeighed = true;
            if (tapped(powerUp, Mathf::Lerp(0.2f, 0.5f, m_Skill))) return true;
        }
        // Its colour is ahead but still held by the pieces beside it.
        const auto piece = view.NextPiece(0.0f);
        const bool blockedAhead = piece.exists && piece.blocked && piece.color == bubble.color;
        if (!blockedAhead) m_BlockedWeighed = false;
        if (blockedAhead && !m_BlockedWeighed && !m_BombWeighed) {
            m_BlockedWeighed = true;
            if (tapped(powerUp, Mathf::Lerp(0.1f, 0.35f, m_Skill))) {
                m_BombWeighed = true;
                return true;
            }
        }
    }
    return false;
}

void AutoPlayer::ConsiderThrow(IAutoPlayView& view, float dt) {
    const auto bubble = view.NextBubble();
    if (!bubble.ready) {
        m_Reacting = -1.0f;
        return;
    }
    // Seen a chance a moment ago: the hand follows after the player's reaction time, whatever the ring
    // has done since (that is how slow players miss).
    if (m_Reacting >= 0.0f) {
        m_Reacting -= dt;
        if (m_Reacting <= 0.0f) Throw();
        return;
    }
    m_Waited += dt;
    if (ConsiderPowerUps(view, bubble)) return;
    // The key goes in now and is read at the start of the next frame: that is when the bubble leaves.
    const auto piece = view.NextPiece(dt);
    bool takes = piece.exists && !piece.blocked &&
                 (bubble.kind == AutoPlayBubbleKind::Rainbow || piece.color == bubble.color);
    // A careful player lets a piece pass whose edge is all the bubble would catch.
    if (takes && piece.nearEdge && m_Random.Range(0.0f, 1.0f) < m_Skill) takes = false;
    // The orbit, as far as the player notices it: each spike or rainbow coming into the bubble's way is
    // noticed or missed once, when it comes, so watching longer does not turn a blind spot into a sighting.
    const auto orbit = view.OrbitAhead(dt);
    const float notice = Mathf::Lerp(kOrbitNoticeAtSkill0, 1.0f, m_Skill);
    auto noticed = [this, notice] { return notice >= 1.0f || m_Random.Range(0.0f, 1.0f) < notice; };
    if (orbit.spikeInPath && !m_SpikeWeighed) m_SpikeSeen = noticed();
    m_SpikeWeighed = orbit.spikeInPath;
    if (orbit.rainbowInPath && !m_RainbowWeighed) m_RainbowSeen = noticed();
    m_RainbowWeighed = orbit.rainbowInPath;
    // A spike in the way costs a life whatever the ring holds: wait until it has passed.
    if (orbit.spikeInPath && m_SpikeSeen) return;
    // A rainbow in the way is worth the bubble: it costs no life and turns a queued bubble into one that
    // breaks any piece.
    if (orbit.rainbowInPath && m_RainbowSeen && !orbit.spikeInPath) takes = true;
    // Now and then anyone throws on a hunch, and nobody waits forever.
    const bool hunch = m_Random.Range(0.0f, 1.0f) < (1.0f - m_Skill) * kHunchesPerSecond * dt;
    if (!(takes || hunch || m_Waited > Mathf::Lerp(kPatienceAtSkill0, kPatienceAtSkill1, m_Skill))) return;
    m_Reacting = Mathf::Lerp(kSlowestReaction, 0.0f, m_Skill);
    if (m_Reacting <= 0.0f) Throw();
}

void AutoPlayer::Throw() {
    m_Reacting = -1.0f;
    m_Waited = 0.0f;
    m_BombWeighed = false;
    m_BlockedWeighed = false;
    Input::QueueKeyDown(KeyCode::Space);
    ++m_Throws;
    m_Wait = Mathf::Lerp(0.8f, 0.25f, m_Skill);
}

}  // namespace app
