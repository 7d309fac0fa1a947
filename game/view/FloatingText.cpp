#include "game/view/FloatingText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/IColorTarget.h"

#include <algorithm>
#include <vector>

void FloatingText::OnEnable() { m_Age = 0.0f; }

void FloatingText::Update() {
    if (m_Removing) return;
    const float dt = engine::Time::DeltaTime();
    m_Age += dt;
    transform().Translate({0.0f, m_RiseSpeed * dt, 0.0f}, engine::Space::World);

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
