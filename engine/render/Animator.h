#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimationClip.h"

namespace engine {

class Transform;
class IColorTarget;

/// The states, parameters and transitions an Animator plays. Shared (read-only) between animators.
struct AnimatorController {
    enum class ParameterType : uint8_t { Bool, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        bool defaultValue = false;
    };
    struct State {
        std::string name;
        AnimationClip clip;
        float speed = 1.0f;
    };
    /// A condition on a parameter: a bool that must be true (If) or false (IfNot), or a trigger that
    /// must be set (If; the transition consumes it).
    struct Condition {
        enum class Mode : uint8_t { If, IfNot };
        std::string parameter;
        Mode mode = Mode::If;
    };
    struct Transition {
        std::string from;  // "" = from any state
        std::string to;
        std::vector<Condition> conditions;
        /// Also wait until the state has played this fraction of its clip (1 = its end).
        bool hasExitTime = false;
        float exitTime = 1.0f;
        /// An any-state transition may restart the state it leads to (a trigger replays a flash).
        bool canTransitionToSelf = true;
    };

    std::vector<Parameter> parameters;
    std::vector<State> states;  // the first is the default state
    std::vector<Transition> transitions;  // any-state ones are checked first, then in this order

    // Chainable builders.
    AnimatorController& Bool(std::string name, bool defaultValue = false);
    AnimatorController& Trigger(std::string name);
    AnimatorController& AddState(std::string name, AnimationClip clip, float speed = 1.0f);
    AnimatorController& AddTransition(std::string from, std::string to, std::vector<Condition> conditions,
                                      bool hasExitTime = false, float exitTime = 1.0f);
    const State* FindState(std::string_view name) const;
    const Parameter* FindParameter(std::string_view name) const;
};

/// Plays an AnimatorController on its object: bool parameters and triggers choose the state, the state's
/// clip sets transform values and colours of the object and its children. It steps after all frame
/// updates (LateUpdate) on scaled time, so a parameter set in Update takes effect in the same frame.
/// Transitions are instant; at most one is taken per frame.
class Animator : public Component {
public:
    /// Called with the state's name and the event's name for each clip event passed, and with
    /// `kEndEvent` when a non-looping clip reaches its end.
    using Listener = std::function<void(std::string_view state, std::string_view event)>;
    static constexpr std::string_view kEndEvent = "End";

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return m_Controller; }

    /// Unknown parameter names log a warning once per name and change nothing.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    /// Jumps to a state and plays it from its start.
    void Play(std::string_view state);
    /// The current state's name ("" without a controller).
    std::string_view currentState() const;
    bool IsInState(std::string_view state) const { return currentState() == state; }
    /// Time into the current state as a fraction of its clip (grows past 1 for a held clip's end).
    float normalizedTime() const;
    float speed() const { return m_Speed; }
    void SetSpeed(float s) { m_Speed = s; }
    /// Unscaled time (for UI animating while the game is paused at time scale 0).
    void SetUseUnscaledTime(bool v) { m_Unscaled = v; }

    void AddListener(Listener listener) { m_Listeners.push_back(std::move(listener)); }

    /// Advances by `dt` seconds: takes a transition when one is due, moves the clip, applies it.
    void Step(float dt);

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Binding {
        Ref<Transform> transform;
        IColorTarget* color = nullptr;
        Ref<Component> colorOwner;
    };
    struct ParamValue {
        bool value = false;
    };
    void Enter(int state);
    bool TryTransition();
    void Apply();
    void Bind();
    void Raise(std::string_view event);
    int ParameterIndex(std::string_view name, bool warn) const;

    std::shared_ptr<const AnimatorController> m_Controller;
    std::vector<ParamValue> m_Params;
    std::vector<Binding> m_Bindings;  // one per curve of the current state's clip
    std::vector<Listener> m_Listeners;
    mutable std::vector<std::string> m_Warned;
    int m_State = -1;
    float m_Time = 0;
    float m_Speed = 1;
    bool m_Unscaled = false;
    bool m_EndRaised = false;
};

}  // namespace engine
