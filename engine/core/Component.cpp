/*
 * Passes a component's calls on to its object and scene, which take the routines and timed calls;
 * only the enabled switch has logic here. The accessors and scene calls go through m_GameObject,
 * still null in a derived class's constructor.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/WalkGuard.h"

namespace engine {

Transform& Component::transform() const { return m_GameObject->transform(); }
Scene& Component::scene() const { return m_GameObject->scene(); }
const std::string& Component::name() const { return m_GameObject->name(); }

void Component::SetEnabled(bool value) {
    // Setting the current value again runs no hook and notifies nobody.
    if (value == m_Enabled) return;
    m_Enabled = value;
    scene().NoteTreeChange();
    scene().NoteRunnableChange();
    if (value) {
        scene().ActivateComponent(*this);
    } else if (m_EnableNotified) {
        // A component without a pending OnEnable gets no OnDisable. The flag drops before the
        // hook, so a nested disable can't run it twice for one OnEnable.
        m_EnableNotified = false;
        WalkGuard guard(WalkKind::Creation, &scene(), "OnDisable", m_GameObject);
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const { return m_Enabled && m_GameObject->activeInHierarchy(); }

RoutineId Component::StartCoroutine(Routine routine) { return scene().StartRoutine(*this, std::move(routine)); }
void Component::StopCoroutine(RoutineId id) { scene().StopRoutine(*this, id); }
void Component::StopAllCoroutines() { scene().StopRoutines(*this); }

void Component::Invoke(std::string_view operation, float delay, std::function<void()> fn) {
    // Rate 0 means no repeat, so InvokeRepeating with rate 0 makes this same call.
    scene().AddInvoke(*this, operation, delay, 0.0f, std::move(fn));
}
void Component::InvokeRepeating(std::string_view operation, float delay, float rate, std::function<void()> fn) {
    scene().AddInvoke(*this, operation, delay, rate, std::move(fn));
}
void Component::CancelInvoke(std::string_view operation) { scene().CancelInvokes(*this, operation, false); }
// The true, not the empty name, selects every operation.
void Component::CancelInvoke() { scene().CancelInvokes(*this, {}, true); }
bool Component::IsInvoking(std::string_view operation) const { return scene().HasInvoke(*this, operation); }

}  // namespace engine
