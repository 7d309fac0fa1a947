#include "engine/tween/TweenClock.h"

#include <algorithm>

#include "engine/core/WalkGuard.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/detail/TweenState.h"

namespace engine {

TweenClock::~TweenClock() { KillAll(false); }

bool TweenClock::Owns(const Tween& tween) const {
    const detail::TweenState* s = tween.State();
    return s && s->m_Clock == this && !s->m_Parent;
}

void TweenClock::Add(const Tween& tween) {
    for (const Tween& t : m_Tweens)
        if (t == tween) return;
    m_Tweens.push_back(tween);
}

void TweenClock::Advance(float seconds) {
    {
        // Tweens put on the clock by callbacks are appended beyond the walk; dead ones are swept after it.
        WalkGuard guard(WalkKind::TweenClock, this);
        const size_t n = m_Tweens.size();
        for (size_t i = 0; i < n; ++i) {
            if (!Owns(m_Tweens[i])) continue;
            detail::TweenState* s = m_Tweens[i].State();
            s->m_Manager->Step(*s, seconds);
        }
    }
    DropDead();
}

void TweenClock::KillAll(bool complete) {
    {
        // Completing runs callbacks, which may put tweens on the clock: the same rule as Advance.
        WalkGuard guard(WalkKind::TweenClock, this);
        const size_t n = m_Tweens.size();
        for (size_t i = 0; i < n; ++i) {
            if (!Owns(m_Tweens[i])) continue;
            detail::TweenState* s = m_Tweens[i].State();
            s->m_Manager->KillState(*s, complete);
        }
    }
    DropDead();
}

void TweenClock::DropDead() {
    // The safe point of the clock's list: not while an Advance walks it.
    if (WalkGuard::Holds(WalkKind::TweenClock, this)) return;
    std::erase_if(m_Tweens, [this](const Tween& t) { return !Owns(t); });
}

int TweenClock::ActiveCount() const {
    int n = 0;
    for (const Tween& t : m_Tweens)
        if (Owns(t)) ++n;
    return n;
}

}  // namespace engine
