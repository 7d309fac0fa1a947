#include "game/view/FloatingText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/IColorTarget.h"

#include <algorithm>
#include <vector>

void FloatingText::OnEnable() { m_Age = 0.0f; }

void FloatingText::Start() { m_BaseScale = transform().localScale(); }

void FloatingText::Update() {
    if (m_Removing) return;
    const float dt = engine::Time::DeltaTime();
    m_Age += dt;
    transform().Translate({0.0f, m_RiseSpeed * dt, 0.0f}, engine::Space::World);

    // A quick swell and settle, so each award reads as a pop.
    float pop = 1.0f;
    if (m_PopTime > 0.0f && m_Age < 2.0f * m_PopTime) {
        const float t = m_Age < m_PopTime ? m_Age / m_PopTime : 2.0f - m_Age / m_PopTime;
        pop = 1.0f + (m_PopScale - 1.0f) * t;
    }
    transform().SetLocalScale(m_BaseScale * pop);

    if (m_FadeTime > 0.0f) {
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
