#pragma once

#include <functional>
#include <vector>

#include "engine/tween/detail/TweenState.h"

namespace engine::detail {

/// A timeline of tweens and callbacks. Its children are placed by the sequence (never stepped on their own):
/// each step moves the sequence's playhead and every child to the playhead minus its start time. Children
/// are kept in order of start time, so when one step crosses the end of one child and the start of the next,
/// the first reaches its end before the second reads its start values.
class SequenceState : public TweenState {
public:
    static constexpr Pool POOL = SEQUENCE;
    SequenceState() : TweenState(POOL) { m_Ease = Ease::Linear; }

    struct Item {
        double start = 0.0;
        TweenState* tween = nullptr;     // a child, or
        std::function<void()> callback;  // a callback at `start`
        bool fired = false;
    };

    /// Places a child at `at` seconds (plus the child's own delay, which the sequence takes over).
    void AddTween(double at, TweenState& child);
    void AddCallback(double at, std::function<void()> callback);
    void AddInterval(double seconds) {
        m_LastStart = m_Length;
        m_Length += seconds;
        m_Duration = m_Length;
    }

    bool Targets(const Object& target) const override;
    bool TargetsObject(const GameObject& object) const override;
    void ResetPlayback() override;
    void Rebase() override;
    void Reset() override;

    std::vector<Item> m_Items;  // by start time; keeps its capacity across reuse
    double m_Length = 0.0;      // end of the timeline so far
    double m_LastStart = 0.0;   // where the last added item was placed (what Join joins)

protected:
    void CaptureStart() override {}
    bool Seek(int64_t pass, float raw, int64_t cycles, bool fire) override;

private:
    /// Moves the playhead within the current pass, placing the children it passes over.
    bool MovePlayhead(double time, bool fire);
    /// The playhead back at 0, every child put back on its start value and unstarted.
    bool Rewind();
    bool BackwardPass(int64_t pass) const { return m_LoopType == LoopType::Yoyo && pass % 2 == 1; }

    double m_Playhead = 0.0;
    int64_t m_Pass = 0;
};

}  // namespace engine::detail
