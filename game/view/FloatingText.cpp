/*
 * Moves, fades and finally destroys a floating text. OnEnable restarts the age and fixes the
 * stacking distance once; Update then spends that distance on top of the steady rise.
 */
#include "game/view/FloatingText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/IColorTarget.h"

#include <algorithm>
#include <vector>

namespace {
/// Game seconds within which texts count as appearing together.
constexpr float kTogether = 0.25f;
/// Game seconds the stacking move takes for one place.
constexpr float kStackTime = 0.15f;
}  // namespace

void FloatingText::OnEnable() {
    m_Age = 0.0f;
    m_StackLeft = 0.0f;
    if (m_StackSpacing <= 0.0f) return;
    std::vector<FloatingText*> others;
    scene().FindObjectsOfType(others);
    int below = 0;
    for (const FloatingText* other : others)
        if (other != this && !other->m_Removing && other->m_Age < kTogether) ++below;
    // With a spacing of 0.5 and two other fresh texts, this one has 1.0 unit to climb.
    m_StackLeft = m_StackSpacing * static_cast<float>(below);
}

void FloatingText::Update() {
    if (m_Removing) return;
    const float dt = engine::Time::DeltaTime();
    m_Age += dt;
    float rise = m_RiseSpeed * dt;
    if (m_StackLeft > 0.0f) {
        // The cap stops the move exactly at its place, even after a long frame.
        const float step = std::min(m_StackLeft, m_StackSpacing / kStackTime * dt);
        m_StackLeft -= step;
        rise += step;
    }
    transform().Translate({0.0f, rise, 0.0f}, engine::Space::World);

    if (m_FadeTime > 0.0f) {
        // With a lifetime of 4 and a fade of 1, age 3.5 gives alpha 0.5; before age 3 the clamp
        // holds it at 1.
        const float alpha = std::clamp((m_Lifetime - m_Age) / m_FadeTime, 0.0f, 1.0f);
        if (auto* target = GetComponentInChildren<engine::IColorTarget>(true)) {
            target->SetColor(target->GetColor().WithAlpha(alpha));
        }
    }
    if (m_Age >= m_Lifetime) {
        m_Removing = true;
        scene().Destroy(gameObject());
    }
}
