/*
 * Plays a state machine of keyframed clips: builder methods fill a controller, and an animator
 * runs one state of it at a time. SetController copies parameter defaults and enters state 0, and
 * entering a state resets its clock and resolves each curve's path to a target. Each Step then
 * advances time, writes the clip's values, raises events passed, raises the end event, and last
 * tries one transition. Listeners may call Play in the middle of a step, so Step compares the
 * state index after raising and gives up when it changed. Parameters, bindings and curves are
 * matched purely by index.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/IColorTarget.h"

namespace engine {

// --- controller ---

AnimatorController& AnimatorController::Bool(std::string name, bool defaultValue) {
    // A parameter's position in this list is also its index into each animator's m_Params, which
    // SetController fills once. Add all parameters before handing the controller to an animator.
    parameters.push_back({std::move(name), ParameterType::Bool, defaultValue});
    return *this;
}

AnimatorController& AnimatorController::Trigger(std::string name) {
    parameters.push_back({std::move(name), ParameterType::Trigger, false});
    return *this;
}

AnimatorController& AnimatorController::AddState(std::string name, AnimationClip clip, float speed) {
    states.push_back({std::move(name), std::move(clip), speed});
    return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string from, std::string to,
                                                      std::vector<Condition> conditions, bool hasExitTime,
                                                      float exitTime) {
    // canTransitionToSelf is not an argument here and keeps its default of true; to change it,
    // edit the entry in `transitions` afterwards.
    Transition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    t.hasExitTime = hasExitTime;
    t.exitTime = exitTime;
    transitions.push_back(std::move(t));
    return *this;
}

const AnimatorController::State* AnimatorController::FindState(std::string_view name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    // The returned pointer points into the vector, so adding another state can invalidate it.
    return nullptr;
}

const AnimatorController::Parameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

// --- animator ---

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_Controller = std::move(controller);
    m_Params.clear();
    // -1 means no state: Step and Apply return early on it. On an inactive object it stays so
    // until OnEnable enters the first state.
    m_State = -1;
    if (!m_Controller) return;
    for (const auto& p : m_Controller->parameters) m_Params.push_back({p.defaultValue});
    if (!m_Controller->states.empty() && isActiveAndEnabled()) {
        Enter(0);
        Apply();
    }
}

int Animator::ParameterIndex(std::string_view name, bool warn) const {
    if (m_Controller)
        for (size_t i = 0; i < m_Controller->parameters.size(); ++i)
            if (m_Controller->parameters[i].name == name) return static_cast<int>(i);
    // The lookup is const yet records the name in the mutable m_Warned, so a bad name used every
    // frame logs once. Without a controller, every name counts as unknown.
    if (warn && std::find(m_Warned.begin(), m_Warned.end(), name) == m_Warned.end()) {
        m_Warned.emplace_back(name);
        Log::Warning("Animator on '" + gameObject().name() + "': parameter '" + std::string(name) + "' does not exist");
    }
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    int i = ParameterIndex(name, true);
    if (i >= 0) m_Params[static_cast<size_t>(i)].value = value;
}

bool Animator::GetBool(std::string_view name) const {
    int i = ParameterIndex(name, true);
    return i >= 0 && m_Params[static_cast<size_t>(i)].value;
}

// A trigger is stored as a plain bool, so it stays set across frames until a transition that names
// it is taken or ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name) { SetBool(name, true); }

void Animator::ResetTrigger(std::string_view name) { SetBool(name, false); }

// Playing the state that is already current restarts it from time 0. No parameters are read or
// consumed.
void Animator::Play(std::string_view state) {
    if (!m_Controller) return;
    for (size_t i = 0; i < m_Controller->states.size(); ++i)
        if (m_Controller->states[i].name == state) {
            Enter(static_cast<int>(i));
            Apply();
            return;
        }
    Log::Warning("Animator on '" + gameObject().name() + "': state '" + std::string(state) + "' does not exist");
}

// The view refers to the name inside the controller, so it must not outlive it.
std::string_view Animator::currentState() const {
    if (!m_Controller || m_State < 0) return {};
    return m_Controller->states[static_cast<size_t>(m_State)].name;
}

float Animator::normalizedTime() const {
    if (!m_Controller || m_State < 0) return 0.0f;
    float len = m_Controller->states[static_cast<size_t>(m_State)].clip.length();
    // m_Time is not wrapped for loops: 0.75 s into a 0.5 s clip gives 1.5. A clip without length
    // counts as finished, so an exit time of 1 is met at once.
    return len > 0 ? m_Time / len : 1.0f;
}

void Animator::Enter(int state) {
    m_State = state;
    m_Time = 0.0f;
    m_EndRaised = false;
    Bind();
}

// Resolves targets once per state entry instead of every frame. Objects added or renamed below the
// animator later are not picked up until the next bind.
void Animator::Bind() {
    m_Bindings.clear();
    if (!m_Controller || m_State < 0) return;
    const AnimationClip& clip = m_Controller->states[static_cast<size_t>(m_State)].clip;
    for (const AnimationCurve& curve : clip.curves()) {
        Binding b;
        Transform* t = curve.path.empty() ? &transform() : transform().Find(curve.path);
        if (t) {
            b.transform = t;
            // Relies on the colour properties being the last ones in AnimatedProperty.
            if (curve.property >= AnimatedProperty::ColorR) {
                for (const auto& c : t->gameObject().components())
                    if (auto* ct = c->As<IColorTarget>()) {
                        b.color = ct;
                        // `color` is a raw interface pointer; the Ref to its component lets Apply
                        // check that the component still exists before using it.
                        b.colorOwner = c.get();
                        break;
                    }
            }
        }
        // Pushed even when no target was found, because Apply pairs bindings with curves by index.
        m_Bindings.push_back(b);
    }
}

bool Animator::TryTransition() {
    const AnimatorController& ctl = *m_Controller;
    const std::string& current = ctl.states[static_cast<size_t>(m_State)].name;
    auto ready = [&](const AnimatorController::Transition& tr) {
        // With no conditions and no exit time, the transition is ready on the very next step.
        if (tr.hasExitTime && normalizedTime() < tr.exitTime) return false;
        for (const auto& c : tr.conditions) {
            int i = ParameterIndex(c.parameter, true);
            if (i < 0) return false;
            bool v = m_Params[static_cast<size_t>(i)].value;
            if ((c.mode == AnimatorController::Condition::Mode::If) != v) return false;
        }
        return true;
    };
    // Any-state transitions take precedence over the current state's own.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& tr : ctl.transitions) {
            bool any = tr.from.empty();
            if ((pass == 0) != any) continue;
            if (!any && tr.from != current) continue;
            if (any && !tr.canTransitionToSelf && tr.to == current) continue;
            if (!ready(tr)) continue;
            int target = -1;
            for (size_t i = 0; i < ctl.states.size(); ++i)
                if (ctl.states[i].name == tr.to) target = static_cast<int>(i);
            if (target < 0) continue;
            // Runs only once the target state is known to exist, so a transition leading nowhere
            // leaves its triggers set. Bools keep their values, and the index is valid because
            // `ready` already found each parameter.
            for (const auto& c : tr.conditions) {
                int i = ParameterIndex(c.parameter, false);
                if (ctl.parameters[static_cast<size_t>(i)].type == AnimatorController::ParameterType::Trigger)
                    m_Params[static_cast<size_t>(i)].value = false;
            }
            Enter(target);
            return true;
        }
    }
    return false;
}

void Animator::Raise(std::string_view event) {
    // Read once, so all listeners get the state that raised the event even if an earlier one calls
    // Play.
    std::string_view state = currentState();
    for (size_t i = 0; i < m_Listeners.size(); ++i) m_Listeners[i](state, event);
}

void Animator::Step(float dt) {
    if (!m_Controller || m_State < 0) return;
    const AnimatorController::State& st = m_Controller->states[static_cast<size_t>(m_State)];
    const AnimationClip& clip = st.clip;
    const float len = clip.length();
    const float prev = m_Time;
    m_Time += dt * st.speed * m_Speed;
    // The clip lands on this frame's values (its last ones, at its end) before anything moves on.
    Apply();
    const int stateBefore = m_State;
    // Events passed in (prev, now]; on a looping clip also in the passes completed within this step.
    for (const AnimationEvent& e : clip.events()) {
        if (clip.loop() && len > 0) {
            // k picks the first pass whose occurrence is not before prev. With len 1, an event at
            // 0.25, prev 0.75 and now 2.5, k is 1 and the event is raised for 1.25 and 2.25.
            float k = std::ceil((prev - e.time) / len);
            // An occurrence exactly at prev was raised by the previous step and is skipped; the
            // exception lets an event at time 0 fire when the state starts.
            for (float t = e.time + k * len; t <= m_Time; t += len)
                if (t > prev || (prev == 0.0f && t == 0.0f)) Raise(e.name);
        } else if (e.time > prev && e.time <= m_Time) {
            Raise(e.name);
        }
        if (m_State != stateBefore) return;  // a listener moved the animator on
    }
    // m_Time keeps growing past the end, so the flag limits the end event to once per entry. It
    // comes before TryTransition, so listeners hear it even if an exit-time transition leaves in
    // this same step.
    if (!clip.loop() && !m_EndRaised && m_Time >= len) {
        m_EndRaised = true;
        Raise(kEndEvent);
        if (m_State != stateBefore) return;
    }
    // The second Apply shows the new state's first values this frame. Time left over from the old
    // clip is dropped, as Enter starts at 0.
    if (TryTransition()) Apply();
}

void Animator::Apply() {
    if (!m_Controller || m_State < 0) return;
    const AnimationClip& clip = m_Controller->states[static_cast<size_t>(m_State)].clip;
    const float len = clip.length();
    float t = m_Time;
    // With length 0.6, a time of 1.5 samples the curves at 0.3. Non-looping clips pass the full
    // time, and Evaluate holds the last value.
    if (clip.loop() && len > 0) t = std::fmod(t, len);
    const auto& curves = clip.curves();
    if (m_Bindings.size() != curves.size()) Bind();
    for (size_t i = 0; i < curves.size(); ++i) {
        Binding& b = m_Bindings[i];
        Transform* tr = b.transform.Get();
        // Either the path matched nothing or the target has gone since; the other curves still
        // play.
        if (!tr) continue;
        float v = curves[i].Evaluate(t);
        AnimatedProperty prop = curves[i].property;
        RectTransform* rect = tr->IsRect() ? static_cast<RectTransform*>(tr) : nullptr;
        switch (prop) {
            case AnimatedProperty::PositionX:
            case AnimatedProperty::PositionY: {
                if (rect) {
                    Vector2 p = rect->anchoredPosition();
                    (prop == AnimatedProperty::PositionX ? p.x : p.y) = v;
                    rect->SetAnchoredPosition(p);
                } else {
                    // Reads the whole position and replaces one axis, so separate x and y curves
                    // do not overwrite each other and z is kept.
                    Vector3 p = tr->localPosition();
                    (prop == AnimatedProperty::PositionX ? p.x : p.y) = v;
                    tr->SetLocalPosition(p);
                }
                break;
            }
            case AnimatedProperty::ScaleX:
            case AnimatedProperty::ScaleY:
            case AnimatedProperty::Scale: {
                Vector3 s = tr->localScale();
                // Scale passes both tests and sets x and y; ScaleX and ScaleY each pass one. z is
                // untouched.
                if (prop != AnimatedProperty::ScaleY) s.x = v;
                if (prop != AnimatedProperty::ScaleX) s.y = v;
                tr->SetLocalScale(s);
                break;
            }
            case AnimatedProperty::RotationZ: {
                Vector3 e = tr->localEulerAngles();
                tr->SetLocalEulerAngles({e.x, e.y, v});
                break;
            }
            case AnimatedProperty::ColorR:
            case AnimatedProperty::ColorG:
            case AnimatedProperty::ColorB:
            case AnimatedProperty::ColorA: {
                if (!b.color || !b.colorOwner) break;
                Color c = b.color->GetColor();
                // The order must match ColorR to ColorA in the enum: ColorB gives index 2, which
                // is c.b.
                float* ch[] = {&c.r, &c.g, &c.b, &c.a};
                *ch[static_cast<int>(prop) - static_cast<int>(AnimatedProperty::ColorR)] = v;
                b.color->SetColor(c);
                break;
            }
        }
    }
}

void Animator::Awake() {}

void Animator::OnEnable() {
    // Re-activated objects start over in the default state; parameters keep their values, so the first
    // step moves on to wherever they point.
    if (m_Controller && !m_Controller->states.empty()) {
        Enter(0);
        Apply();
    }
}

// A delta of zero still runs a full step: the clip stands still, but transitions are tested.
void Animator::LateUpdate() { Step(m_Unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

}  // namespace engine
