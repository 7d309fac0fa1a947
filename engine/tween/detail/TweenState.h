#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class GameObject;
class TweenClock;
class TweenManager;
class TweenTarget;

namespace detail {

/// Which clock moves a tween.
enum class TweenUpdate : uint8_t { Scaled, Unscaled, Manual };

/// Lets handles tell whether the manager that owns their tween still exists.
struct TweenManagerLink {
    TweenManager* manager = nullptr;
};

/// One tween or sequence as the manager owns it: timing, loops, callbacks and the target it is bound to.
/// Value kinds derive from it and say how to read their start (`CaptureStart`) and how to put the target
/// at a point of the curve (`Apply`). Game code never sees this class; it holds handles (engine/tween/Tween.h).
///
/// Time is kept as `m_Position`: seconds since the tween started (after its delay), over all its loops.
/// `Render(position)` turns a position into a pass and a point of that pass, eases it and applies it, so
/// the same code serves a tween stepped by a clock and a tween placed by the sequence it belongs to.
class TweenState {
public:
    /// The pool a kind is recycled in.
    enum Pool { FLOAT, INT, VECTOR2, VECTOR3, COLOR, ROTATION, PUNCH, SHAKE, SEQUENCE, POOL_COUNT };

    explicit TweenState(Pool pool) : m_Pool(pool) {}
    virtual ~TweenState() = default;
    TweenState(const TweenState&) = delete;
    TweenState& operator=(const TweenState&) = delete;

    void Bind(const TweenTarget& target);
    bool HasLiveTarget() const { return !m_TargetToken || m_TargetToken->target != nullptr; }
    /// Whether this tween, or for a sequence any tween in it, is bound to `target` / to `object` or one of
    /// its components.
    virtual bool Targets(const Object& target) const;
    virtual bool TargetsObject(const GameObject& object) const;

    /// Puts the tween at `position` (clamped to [0, FullDuration()]), starting it first if it has not
    /// started. With `fire` the start, update, loop and completion callbacks run. Returns false when the
    /// tween was killed meanwhile (by a callback, or because its target is gone): the caller stops at once.
    bool Render(double position, bool fire);
    /// Puts the tween on the end of pass `pass` and finishes it there: how an endless tween completes.
    bool RenderPassEnd(int64_t pass, bool fire);

    /// Seconds of one pass and of all passes (infinity for an endless tween).
    double FullDuration() const;
    bool Endless() const { return m_Loops < 0 && m_Duration > 0.0; }
    int64_t PassCount() const;

    /// Back to "not started" at position 0: the next render reads the start values again.
    virtual void ResetPlayback();
    /// Back to "not started", to start again from wherever the target is then, by the same change (what an
    /// incremental sequence does to its tweens at every new pass).
    virtual void Rebase() {
        ResetPlayback();
        m_Rebase = true;
    }
    /// Clears everything for reuse from the pool.
    virtual void Reset();

    TweenState& Root() { return m_Parent ? m_Parent->Root() : *this; }
    const TweenState& Root() const { return m_Parent ? m_Parent->Root() : *this; }
    bool Dead() const { return Root().m_Killed; }

    // Identity.
    const Pool m_Pool;
    uint32_t m_Generation = 1;
    TweenManager* m_Manager = nullptr;
    TweenState* m_Parent = nullptr;  // the sequence this tween is nested in

    // Binding.
    const Object* m_Target = nullptr;
    const GameObject* m_TargetObject = nullptr;
    std::shared_ptr<ObjectToken> m_TargetToken;

    // Settings.
    double m_Duration = 0.0;
    double m_Delay = 0.0;
    int m_Loops = 1;  // -1 endless
    LoopType m_LoopType = LoopType::Restart;
    Ease m_Ease = DEFAULT_EASE;
    EaseParams m_EaseParams;
    TweenUpdate m_Update = TweenUpdate::Scaled;
    TweenClock* m_Clock = nullptr;

    // Playback.
    double m_DelayLeft = 0.0;
    double m_Position = 0.0;
    int64_t m_CompletedPasses = 0;
    bool m_Playing = true;
    bool m_Started = false;
    bool m_Finished = false;
    bool m_Killed = false;
    bool m_Rebase = false;             // the next start keeps the change and reads only the start value
    bool m_Rendering = false;          // a step or completion of this root is running its callbacks
    bool m_CompleteRequested = false;  // asked to complete from inside its own callbacks

    std::function<void()> m_OnStart, m_OnUpdate, m_OnStepComplete, m_OnComplete;

protected:
    /// Drops an orphaned tween, or starts the tween when it has not started. False when it is dead.
    bool Begin(bool fire);
    /// Applies pass `pass` at progress `u` and raises the callbacks a move to `position` calls for.
    bool Show(double position, int64_t pass, float u, bool finished, bool fire);
    /// Reads the start values from the target (or takes the from-value) when the tween starts; after a
    /// Rebase (`m_Rebase`) it reads the target's value and keeps the change it had.
    virtual void CaptureStart() = 0;
    /// Shows pass `pass` at raw (uneased) progress `raw`; `cycles` is how many passes an incremental tween
    /// has gone on by. Returns false when the tween was killed meanwhile.
    virtual bool Seek(int64_t pass, float raw, int64_t cycles, bool fire);
    /// Puts the target at eased progress `eased` of the curve, `cycles` whole changes on.
    virtual void Apply(float /*eased*/, int64_t /*cycles*/) {}
};

/// A tween whose start can be given as a value of type T (`Tweener<T>::SetFrom`).
template <class T>
class TypedTweenState : public TweenState {
public:
    using TweenState::TweenState;

    /// Puts the target on `value` at once.
    virtual void ApplyValue(const T& value) = 0;
    void Reset() override {
        TweenState::Reset();
        m_HasFrom = false;
        m_From = T{};
    }

    T m_From{};
    bool m_HasFrom = false;
};

}  // namespace detail
}  // namespace engine
