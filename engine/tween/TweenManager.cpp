#include "engine/tween/TweenManager.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/WalkGuard.h"
#include "engine/tween/detail/SequenceState.h"
#include "engine/tween/detail/TweenState.h"
#include "engine/tween/TweenSettings.h"

namespace engine {

using detail::TweenState;


TweenManager::TweenManager() : m_Link(std::make_shared<detail::TweenManagerLink>(detail::TweenManagerLink{this})) {
    static_assert(kPoolCount == TweenState::POOL_COUNT, "one free list per tween pool");
}

TweenManager::~TweenManager() { m_Link->manager = nullptr; }

TweenState& TweenManager::Acquire(int pool, std::unique_ptr<TweenState> (*make)()) {
    auto& free = m_Free[pool];
    TweenState* s = nullptr;
    if (!free.empty()) {
        s = free.back();
        free.pop_back();
    } else {
        m_Owned.push_back(make());
        s = m_Owned.back().get();
    }
    s->m_Manager = this;
    m_Active.push_back(s);
    return *s;
}

void TweenManager::OnTweens() {
    const float scaled = Time::DeltaTime(), unscaled = Time::UnscaledDeltaTime();
    {
        // Tweens made by callbacks during the walk are appended beyond it and first move in the next frame;
        // killed ones are marked and swept by the flush below.
        WalkGuard guard(WalkKind::Tweens, this);
        const size_t n = m_Active.size();
        for (size_t i = 0; i < n; ++i) {
            TweenState* s = m_Active[i];
            if (s->m_Parent || s->m_Killed || s->m_Update == detail::TweenUpdate::Manual) continue;
            Step(*s, s->m_Update == detail::TweenUpdate::Unscaled ? unscaled : scaled);
        }
    }
    Flush();
}

void TweenManager::Step(TweenState& s, float seconds) {
    if (s.m_Killed || !s.m_Playing || s.m_Rendering) return;
    double dt = seconds > 0.0f ? seconds : 0.0;
    if (s.m_DelayLeft > 0.0) {
        s.m_DelayLeft -= dt;
        if (s.m_DelayLeft > TweenSettings::TIME_SLACK) return;
        // The part of the step left over after the delay already counts as playing time.
        dt = s.m_DelayLeft < 0.0 ? -s.m_DelayLeft : 0.0;
        s.m_DelayLeft = 0.0;
    } else if (dt <= 0.0 && s.m_Started) {
        return;
    }
    s.m_Rendering = true;
    const bool alive = s.Render(s.m_Position + dt, true);
    s.m_Rendering = false;
    if (!alive || s.m_Killed) return;
    if (s.m_Finished) {
        s.m_Killed = true;
    } else if (s.m_CompleteRequested) {
        s.m_CompleteRequested = false;
        Complete(s);
        s.m_Killed = true;
    }
}

void TweenManager::Complete(TweenState& s) {
    if (s.m_Killed) return;
    s.m_DelayLeft = 0.0;
    s.m_Rendering = true;
    if (s.Endless()) {
        // An endless tween completes on the end value of the pass it is in (the next one, when a yoyo is
        // on its way back).
        int64_t pass = s.m_Started ? static_cast<int64_t>(std::floor((s.m_Position + TweenSettings::TIME_SLACK) / s.m_Duration)) : 0;
        if (s.m_LoopType == LoopType::Yoyo && pass % 2 == 1) ++pass;
        s.RenderPassEnd(pass, true);
    } else {
        s.Render(s.FullDuration(), true);
    }
    s.m_Rendering = false;
}

void TweenManager::KillState(TweenState& root, bool complete) {
    if (root.m_Killed) return;
    if (complete) {
        if (root.m_Rendering) {
            // Asked from its own callback: the running step finishes it once the callback has returned.
            root.m_CompleteRequested = true;
            return;
        }
        Complete(root);
    }
    root.m_Killed = true;
}

int TweenManager::Kill(const Object& target, bool complete) {
    int killed = 0;
    // Completion callbacks may start new tweens on the same target: appended beyond the walk, they live on.
    WalkGuard guard(WalkKind::Tweens, this);
    const size_t n = m_Active.size();
    for (size_t i = 0; i < n; ++i) {
        TweenState* s = m_Active[i];
        if (s->m_Parent || s->m_Killed || !s->Targets(target)) continue;
        KillState(*s, complete);
        ++killed;
    }
    return killed;
}

void TweenManager::KillAll(bool complete) {
    WalkGuard guard(WalkKind::Tweens, this);
    const size_t n = m_Active.size();
    for (size_t i = 0; i < n; ++i) {
        TweenState* s = m_Active[i];
        if (!s->m_Parent && !s->m_Killed) KillState(*s, complete);
    }
}

bool TweenManager::IsTweening(const Object& target) const {
    for (const TweenState* s : m_Active)
        if (!s->m_Parent && !s->m_Killed && s->Targets(target)) return true;
    return false;
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (const TweenState* s : m_Active)
        if (!s->m_Parent && !s->m_Killed) ++n;
    return n;
}

void TweenManager::OnGameObjectDestroyed(GameObject& object) {
    for (TweenState* s : m_Active)
        if (!s->m_Parent && !s->m_Killed && s->TargetsObject(object)) s->m_Killed = true;
}

void TweenManager::OnComponentDestroyed(Component& component) {
    for (TweenState* s : m_Active)
        if (!s->m_Parent && !s->m_Killed && s->Targets(component)) s->m_Killed = true;
}

void TweenManager::Flush() {
    // The safe point of the tween list: only when no walk of it is on (a tween killed by its own callback is
    // still on the stack until then).
    if (WalkGuard::Holds(WalkKind::Tweens, this)) return;
    m_Dead.clear();
    size_t w = 0;
    for (TweenState* s : m_Active) {
        if (s->m_Parent) continue;  // its sequence owns it now
        if (s->m_Killed) {
            m_Dead.push_back(s);
            continue;
        }
        m_Active[w++] = s;
    }
    m_Active.resize(w);
    for (TweenState* s : m_Dead) Recycle(*s);
}

void TweenManager::Recycle(TweenState& s) {
    if (s.m_Pool == TweenState::SEQUENCE)
        for (auto& item : static_cast<detail::SequenceState&>(s).m_Items)
            if (item.tween) Recycle(*item.tween);
    ++s.m_Generation;
    s.Reset();
    m_Free[s.m_Pool].push_back(&s);
}

}  // namespace engine
