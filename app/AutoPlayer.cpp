#include "app/AutoPlayer.h"

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"

namespace app {

using namespace engine;
using TarvelFramework::AutoPlayBubbleKind;
using TarvelFramework::IAutoPlayView;

namespace {
constexpr float kPatience = 12.0f;  // seconds a player waits for its colour before throwing anyway
constexpr float kHunchesPerSecond = 0.3f;  // throws on a hunch per second of waiting, at skill 0
constexpr float kSlowestReaction = 0.2f;  // seconds from seeing a chance to throwing, at skill 0
}  // namespace

void AutoPlayer::Update() {
    float dt = Time::DeltaTime();
    if (m_Wait > 0.0f) {
        m_Wait -= dt;
        return;
    }
    IAutoPlayView* view = m_View.Get();
    if (!view) return;
    if (TapControl(*view)) return;
    if (view->FrontScreen() == TarvelFramework::StatesType::PLAYING_STATE) ConsiderThrow(*view);
}

bool AutoPlayer::TapControl(IAutoPlayView& view) {
    view.Controls(m_Controls);
    for (const auto& control : m_Controls) {
        if (!control.rect) continue;
        // After a loss the player keeps going through the offer once; the next loss it gives up.
        if (control.name == "CONTINUE" && m_Continues >= 1) continue;
        if (control.name == "CONTINUE") ++m_Continues;
        Input::QueueTap(Canvas::DesignCenterOf(*control.rect));
        ++m_Taps;
        m_Wait = Mathf::Lerp(1.2f, 0.4f, m_Skill);
        return true;
    }
    return false;
}

void AutoPlayer::ConsiderThrow(IAutoPlayView& view) {
    const auto bubble = view.NextBubble();
    if (!bubble.ready) {
        m_Reacting = -1.0f;
        return;
    }
    // Seen a chance a moment ago: the hand follows after the player's reaction time, whatever the ring
    // has done since (that is how slow players miss).
    if (m_Reacting >= 0.0f) {
        m_Reacting -= Time::DeltaTime();
        if (m_Reacting <= 0.0f) Throw();
        return;
    }
    // The key goes in now and is read at the start of the next frame: that is when the bubble leaves.
    const auto piece = view.NextPiece(Time::UnscaledDeltaTime());
    bool takes = piece.exists && !piece.blocked &&
                 (bubble.kind == AutoPlayBubbleKind::Rainbow || piece.color == bubble.color);
    // A careful player lets a piece pass whose edge is all the bubble would catch.
    if (takes && piece.nearEdge && Random::Range(0.0f, 1.0f) < m_Skill) takes = false;
    // Now and then anyone throws on a hunch, and nobody waits forever.
    m_Waited += Time::DeltaTime();
    const bool hunch = Random::Range(0.0f, 1.0f) < (1.0f - m_Skill) * kHunchesPerSecond * Time::DeltaTime();
    if (!(takes || hunch || m_Waited > kPatience)) return;
    m_Waited = 0.0f;
    m_Reacting = Mathf::Lerp(kSlowestReaction, 0.0f, m_Skill);
    if (m_Reacting <= 0.0f) Throw();
}

void AutoPlayer::Throw() {
    m_Reacting = -1.0f;
    Input::QueueKeyDown(KeyCode::Space);
    ++m_Throws;
    m_Wait = Mathf::Lerp(0.8f, 0.25f, m_Skill);
}

}  // namespace app
