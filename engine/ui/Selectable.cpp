/*
 * Keeps a pressed flag from pointer events and turns it, together with interactability, into a
 * tint on the target graphic. The handlers change the flag and raise listeners; TargetTint picks a
 * colour from the current state and ApplyTint moves the graphic toward it. Update asks for the
 * tint again, so a change in a canvas group shows without a notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::Awake() {
    if (!m_TargetGraphic) m_TargetGraphic = GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // The graphic being let go returns to white, or it would keep the last state tint.
    if (Graphic* old = m_TargetGraphic.Get(); old && old != g) old->SetStateTint(Color::White());
    m_TargetGraphic = g;
    ApplyTint(true);
}

void Selectable::SetInteractable(bool v) {
    m_Interactable = v;
    // Dropping the press here means a later release finds no press and raises no onPointerUp.
    if (!v) m_Pressed = false;
}

bool Selectable::IsInteractable() const { return m_Interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::OnEnable() { ApplyTint(true); }

void Selectable::OnDisable() {
    m_Pressed = false;
    ApplyTint(true);
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (!IsInteractable()) return;
    m_Pressed = true;
    ApplyTint(true);  // the press shows at once; the release fades back
    onPointerDown.Invoke(data);
}

void Selectable::OnPointerUp(PointerEventData& data) {
    // Read before clearing: a release counts only if its press was accepted.
    bool was = m_Pressed;
    m_Pressed = false;
    if (was && IsInteractable()) onPointerUp.Invoke(data);
}

void Selectable::OnPointerClick(PointerEventData& data) {
    if (IsInteractable()) onPointerClick.Invoke(data);
}

Color Selectable::TargetTint() const {
    if (!isActiveAndEnabled()) return Color::White();
    if (!IsInteractable()) return m_Colors.disabled;
    return m_Pressed ? m_Colors.pressed : m_Colors.normal;
}

void Selectable::ApplyTint(bool instant) {
    Graphic* g = m_TargetGraphic.Get();
    if (!g) return;
    if (m_Transition != Transition::ColorTint) {
        g->SetStateTint(Color::White());
        return;
    }
    Color target = TargetTint();
    if (instant || m_Colors.fadeDuration <= 0.0f) {
        m_CurrentTint = target;
    } else {
        // The step is per channel: a 0.1 s fade with 0.02 s frames moves each channel by at most
        // 0.2, so a full 0 to 1 change takes five frames and smaller ones end sooner.
        float step = Time::UnscaledDeltaTime() / m_Colors.fadeDuration;
        auto toward = [step](float a, float b) { return Mathf::MoveTowards(a, b, step); };
        m_CurrentTint = {toward(m_CurrentTint.r, target.r), toward(m_CurrentTint.g, target.g),
                         toward(m_CurrentTint.b, target.b), toward(m_CurrentTint.a, target.a)};
    }
    g->SetStateTint(m_CurrentTint);
}

void Selectable::Update() { ApplyTint(false); }

}  // namespace engine
