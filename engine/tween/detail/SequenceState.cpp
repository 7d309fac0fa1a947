#include "engine/tween/detail/SequenceState.h"

#include <algorithm>

#include "engine/tween/TweenSettings.h"

namespace engine::detail {

namespace {
// The first index whose start lies after `start`: equal starts keep the order they were added in.
size_t InsertIndex(const std::vector<SequenceState::Item>& items, double start) {
    auto it = std::upper_bound(items.begin(), items.end(), start,
                               [](double s, const SequenceState::Item& item) { return s < item.start; });
    return static_cast<size_t>(it - items.begin());
}
}  // namespace

void SequenceState::AddTween(double at, TweenState& child) {
    const double start = at + child.m_Delay;
    child.m_Delay = child.m_DelayLeft = 0.0;
    child.m_Parent = this;
    child.m_Clock = nullptr;
    if (child.Endless()) child.m_Loops = 1;
    Item item;
    item.start = start;
    item.tween = &child;
    m_Items.insert(m_Items.begin() + static_cast<std::ptrdiff_t>(InsertIndex(m_Items, start)), std::move(item));
    m_LastStart = at;
    m_Length = std::max(m_Length, start + child.FullDuration());
    m_Duration = m_Length;
}

void SequenceState::AddCallback(double at, std::function<void()> callback) {
    Item item;
    item.start = at;
    item.callback = std::move(callback);
    m_Items.insert(m_Items.begin() + static_cast<std::ptrdiff_t>(InsertIndex(m_Items, at)), std::move(item));
    m_LastStart = at;
    m_Length = std::max(m_Length, at);
    m_Duration = m_Length;
}

bool SequenceState::Targets(const Object& target) const {
    if (TweenState::Targets(target)) return true;
    for (const Item& item : m_Items)
        if (item.tween && item.tween->Targets(target)) return true;
    return false;
}

bool SequenceState::TargetsObject(const GameObject& object) const {
    if (TweenState::TargetsObject(object)) return true;
    for (const Item& item : m_Items)
        if (item.tween && item.tween->TargetsObject(object)) return true;
    return false;
}

bool SequenceState::Seek(int64_t pass, float raw, int64_t /*cycles*/, bool fire) {
    // Passes the position jumped over are played out in full, so their children end where they should and
    // their callbacks run.
    while (m_Pass < pass) {
        if (!MovePlayhead(BackwardPass(m_Pass) ? 0.0 : m_Length, fire)) return false;
        ++m_Pass;
        if (m_LoopType == LoopType::Restart) {
            if (!Rewind()) return false;
        } else if (m_LoopType == LoopType::Incremental) {
            // Every tween goes on from where the last pass left its target, by the same change.
            for (Item& item : m_Items) {
                if (item.tween) item.tween->Rebase();
                else item.fired = false;
            }
            m_Playhead = 0.0;
        }
    }
    // Only a parent playing backwards moves a sequence back over its own passes. A restarting sequence
    // shows the end of the earlier pass; an incremental one is not taken back over its steps.
    while (m_Pass > pass) {
        if (!MovePlayhead(BackwardPass(m_Pass) ? m_Length : 0.0, false)) return false;
        --m_Pass;
        if (m_LoopType == LoopType::Restart && !MovePlayhead(m_Length, false)) return false;
    }
    return MovePlayhead(Easing::Evaluate(m_Ease, raw, m_EaseParams) * m_Length, fire);
}

bool SequenceState::MovePlayhead(double time, bool fire) {
    if (time >= m_Playhead) {
        for (size_t i = 0; i < m_Items.size(); ++i) {
            Item& item = m_Items[i];
            if (item.start > time + TweenSettings::TIME_SLACK) break;
            if (item.tween) {
                TweenState& child = *item.tween;
                const double local = std::clamp(time - item.start, 0.0, child.FullDuration());
                if (child.m_Started && local == child.m_Position) continue;
                if (!child.Render(local, fire)) return false;
            } else if (!item.fired) {
                item.fired = true;
                if (fire && item.callback) {
                    item.callback();
                    if (Dead()) return false;
                }
            }
        }
    } else {
        // Backwards no callback runs; callbacks the playhead goes back over may run again going forwards.
        for (size_t i = m_Items.size(); i-- > 0;) {
            Item& item = m_Items[i];
            if (item.tween) {
                TweenState& child = *item.tween;
                if (!child.m_Started) continue;
                const double local = std::clamp(time - item.start, 0.0, child.FullDuration());
                if (local == child.m_Position) continue;
                if (!child.Render(local, false)) return false;
            } else if (item.fired && time < item.start - TweenSettings::TIME_SLACK) {
                item.fired = false;
            }
        }
    }
    m_Playhead = time;
    return true;
}

bool SequenceState::Rewind() {
    if (!MovePlayhead(0.0, false)) return false;
    for (Item& item : m_Items) {
        if (item.tween) item.tween->ResetPlayback();
        else item.fired = false;
    }
    m_Playhead = 0.0;
    return true;
}

void SequenceState::ResetPlayback() {
    TweenState::ResetPlayback();
    for (Item& item : m_Items) {
        if (item.tween) item.tween->ResetPlayback();
        else item.fired = false;
    }
    m_Playhead = 0.0;
    m_Pass = 0;
}

void SequenceState::Rebase() {
    TweenState::ResetPlayback();
    for (Item& item : m_Items) {
        if (item.tween) item.tween->Rebase();
        else item.fired = false;
    }
    m_Playhead = 0.0;
    m_Pass = 0;
}

void SequenceState::Reset() {
    TweenState::Reset();
    m_Ease = Ease::Linear;
    m_Items.clear();
    m_Length = m_LastStart = m_Playhead = 0.0;
    m_Pass = 0;
}

}  // namespace engine::detail
