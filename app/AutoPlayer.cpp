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
constexpr float kPatience = 4.0f;  // seconds a player waits for its colour before throwing anyway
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
        Input::QueueTap(Canvas::DesignCenterOf(*control.rect));
        ++m_Taps;
        m_Wait = Mathf::Lerp(1.2f, 0.4f, m_Skill);
        return true;
    }
    return false;
}

void AutoPlayer::ConsiderThrow(IAutoPlayView& view) {
    const auto bubble = view.NextBubble();
    if (!bubble.ready) return;
    // The key goes in now and is read at the start of the next frame: that is when the bubble leaves.
    const auto piece = view.NextPiece(Time::UnscaledDeltaTime());
    const bool takes = piece.exists && !piece.blocked &&
                       (bubble.kind != AutoPlayBubbleKind::Normal || piece.color == bubble.color);
    // A skilled player waits for its colour; now and then anyone throws on a hunch, and nobody waits forever.
    m_Waited += Time::DeltaTime();
    bool hunch = Random::Range(0.0f, 1.0f) < (1.0f - m_Skill) * 0.05f;
    if (takes || hunch || m_Waited > kPatience) {
        m_Waited = 0.0f;
        Input::QueueKeyDown(KeyCode::Space);
        ++m_Throws;
        m_Wait = Mathf::Lerp(0.8f, 0.25f, m_Skill);
    }
}

}  // namespace app
