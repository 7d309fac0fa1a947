/*
 * Turns a position in seconds into a pass and a progress, applies the eased value and raises the
 * callbacks. Render and RenderPassEnd both go through Begin, which drops orphaned tweens and reads
 * the start value once, and then through Show, which records the new state before any callback
 * runs. A false result means the root was killed and is handed straight up, so nothing touches the
 * tween after that.
 */
#include "engine/tween/detail/TweenState.h"

#include <cmath>
#include <limits>

#include "engine/tween/TweenSettings.h"
#include "engine/tween/TweenTarget.h"

namespace engine::detail {

void TweenState::Bind(const TweenTarget& target) {
    m_Target = &target.object();
    m_TargetObject = &target.gameObject();
    m_TargetToken = target.object().Token();
}

bool TweenState::Targets(const Object& target) const { return m_Target == &target; }

bool TweenState::TargetsObject(const GameObject& object) const { return m_TargetObject == &object; }

int64_t TweenState::PassCount() const {
    if (Endless()) return std::numeric_limits<int64_t>::max();
    return m_Loops > 1 ? m_Loops : 1;
}

double TweenState::FullDuration() const {
    if (Endless()) return std::numeric_limits<double>::infinity();
    return m_Duration * static_cast<double>(PassCount());
}

bool TweenState::Begin(bool fire) {
    // The kill flag goes on the root, so one orphaned child ends the whole sequence it is nested
    // in.
    if (!HasLiveTarget()) {
        // Orphaned: whatever the tween would touch is gone, and so may be anything its callbacks reach.
        Root().m_Killed = true;
        return false;
    }
    if (!m_Started) {
        // Set before the callback runs, so rendering again from inside m_OnStart does not start
        // the tween twice.
        m_Started = true;
        CaptureStart();
        m_Rebase = false;
        if (fire && m_OnStart) {
            m_OnStart();
            if (Dead()) return false;
        }
    }
    return true;
}

bool TweenState::Render(double position, bool fire) {
    if (!Begin(fire)) return false;
    const double full = FullDuration();
    if (position < 0.0) position = 0.0;
    if (position > full) position = full;
    // The end shows the last pass at progress 1, not a further pass at 0. A zero duration also
    // returns here (full is 0), so the divisions below never see it.
    if (!Endless() && position >= full - TweenSettings::TIME_SLACK) return Show(full, PassCount() - 1, 1.0f, true, fire);
    // A position a rounding error short of a pass boundary counts as the boundary.
    const int64_t pass = static_cast<int64_t>(std::floor((position + TweenSettings::TIME_SLACK) / m_Duration));
    // With a duration of 2, position 4.5 gives pass 2 and u 0.25. The slack can round the pass up
    // and leave u just below 0, hence the clamp.
    const float u = static_cast<float>((position - static_cast<double>(pass) * m_Duration) / m_Duration);
    return Show(position, pass, u < 0.0f ? 0.0f : u, false, fire);
}

bool TweenState::RenderPassEnd(int64_t pass, bool fire) {
    if (!Begin(fire)) return false;
    return Show(static_cast<double>(pass + 1) * m_Duration, pass, 1.0f, true, fire);
}

bool TweenState::Show(double position, int64_t pass, float u, bool finished, bool fire) {
    // Odd yoyo passes run backwards: u 0.25 in pass 1 becomes 0.75.
    const float raw = (m_LoopType == LoopType::Yoyo && pass % 2 == 1) ? 1.0f - u : u;
    const int64_t cycles = m_LoopType == LoopType::Incremental ? pass : 0;
    if (!Seek(pass, raw, cycles, fire)) return false;

    const int64_t before = m_CompletedPasses;
    const bool wasFinished = m_Finished;
    m_Position = position;
    m_CompletedPasses = finished ? pass + 1 : pass;
    m_Finished = finished;
    if (!fire) return true;

    if (m_OnUpdate) {
        m_OnUpdate();
        if (Dead()) return false;
    }
    if (m_OnStepComplete) {
        // Going from pass 0 into pass 3 owes three calls, up to the cap; a move backwards gives a
        // negative count and calls nothing.
        int64_t calls = m_CompletedPasses - before;
        if (calls > TweenSettings::MAX_LOOP_CALLBACKS_PER_STEP) calls = TweenSettings::MAX_LOOP_CALLBACKS_PER_STEP;
        for (int64_t i = 0; i < calls; ++i) {
            m_OnStepComplete();
            if (Dead()) return false;
        }
    }
    if (finished && !wasFinished && m_OnComplete) {
        m_OnComplete();
        if (Dead()) return false;
    }
    return true;
}

bool TweenState::Seek(int64_t /*pass*/, float raw, int64_t cycles, bool /*fire*/) {
    Apply(Easing::Evaluate(m_Ease, raw, m_EaseParams), cycles);
    return true;
}

void TweenState::ResetPlayback() {
    m_Started = false;
    m_Position = 0.0;
    m_CompletedPasses = 0;
    m_Finished = false;
}

// m_Generation is left alone, since handles carry a copy of it.
void TweenState::Reset() {
    m_Manager = nullptr;
    m_Parent = nullptr;
    m_Target = nullptr;
    m_TargetObject = nullptr;
    m_TargetToken.reset();
    m_Duration = m_Delay = 0.0;
    m_Loops = 1;
    m_LoopType = LoopType::Restart;
    m_Ease = DEFAULT_EASE;
    m_EaseParams = {};
    m_Update = TweenUpdate::Scaled;
    m_Clock = nullptr;
    m_DelayLeft = m_Position = 0.0;
    m_CompletedPasses = 0;
    m_Playing = true;
    m_Started = m_Finished = m_Killed = m_Rebase = m_Rendering = m_CompleteRequested = false;
    m_OnStart = nullptr;
    m_OnUpdate = nullptr;
    m_OnStepComplete = nullptr;
    m_OnComplete = nullptr;
}

}  // namespace engine::detail
