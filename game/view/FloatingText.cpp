#include "game/view/FloatingText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/IColorTarget.h"

#include <algorithm>
#include <vector>

namespace {
/// Game seconds the stacking move takes for one place.
constexpr float kStackTime = 0.15f;

/// The floating texts of a scene that are shown, in the order they appeared: a new one stacks against these
/// rather than walking every object of the scene to find them.
class ShownTexts : public engine::SceneSystem {
public:
    std::vector<FloatingText*> texts;
    std::vector<FloatingText*> others;  // a new text's neighbours, the room kept between texts
};
}  // namespace

engine::IColorTarget* FloatingText::Shown() {
    if (engine::IColorTarget* shown = m_Shown.Get()) return shown;
    engine::IColorTarget* shown = GetComponentInChildren<engine::IColorTarget>(true);
    if (const auto* owner = dynamic_cast<const engine::Object*>(shown)) m_Shown = engine::Ref<engine::IColorTarget>(*owner, shown);
    return shown;
}

void FloatingText::OnEnable() {
    m_Shown.Reset();
    m_Age = 0.0f;
    m_StackLeft = 0.0f;
    m_Hidden = 0.0f;
    ShownTexts& shown = scene().System<ShownTexts>();
    shown.texts.push_back(this);
    if (m_StackSpacing <= 0.0f) return;
    // The others, by where they are going to be once their own lifts are done, from the lowest up; each
    // must clear the one below it by the spacing, starting from this new one at the bottom.
    std::vector<FloatingText*>& others = shown.others;
    others.clear();
    for (FloatingText* o : shown.texts)
        if (o != this && !o->m_Removing && !o->gameObject().IsDestroyed()) others.push_back(o);
    auto target = [](const FloatingText* o) { return o->transform().position().y + o->m_StackLeft; };
    std::sort(others.begin(), others.end(), [&](auto* a, auto* b) { return target(a) < target(b); });
    const float bottom = transform().position().y;
    float floor = bottom + m_StackSpacing;
    for (FloatingText* other : others) {
        const float at = target(other);
        if (at < floor) {
            other->m_StackLeft += floor - at;
            other->m_StackSpeed = other->m_StackLeft / kStackTime;
            m_Hidden = kStackTime;
        }
        // A burst of awards would build a tower into the ring: the top of a full column goes.
        if (std::max(at, floor) >= bottom + m_StackSpacing * static_cast<float>(m_StackPlaces))
            other->Dismiss(kStackTime);
        floor = std::max(at, floor) + m_StackSpacing;
    }
    if (m_Hidden > 0.0f)
        if (auto* shown = Shown()) shown->SetColor(shown->GetColor().WithAlpha(0.0f));
}

void FloatingText::OnDisable() {
    if (auto* shown = scene().FindSystem<ShownTexts>()) std::erase(shown->texts, this);
}

void FloatingText::Dismiss(float seconds) {
    if (m_Removing) return;
    seconds = std::max(seconds, 1e-3f);
    if (m_Lifetime - m_Age <= seconds) return;
    const float alpha = m_FadeTime > 0.0f ? std::clamp((m_Lifetime - m_Age) / m_FadeTime, 0.0f, 1.0f) : 1.0f;
    // The fade goes on from the alpha it has reached, so a dismissed text never brightens first.
    m_Lifetime = m_Age + seconds;
    m_FadeTime = alpha > 0.0f ? seconds / alpha : seconds;
}

void FloatingText::Update() {
    if (m_Removing) return;
    const float dt = engine::Time::DeltaTime();
    m_Age += dt;
    float rise = m_RiseSpeed * dt;
    if (m_StackLeft > 0.0f) {
        const float step = std::min(m_StackLeft, m_StackSpeed * dt);
        m_StackLeft -= step;
        rise += step;
    }
    transform().Translate({0.0f, rise, 0.0f}, engine::Space::World);

    float alpha = m_FadeTime > 0.0f ? std::clamp((m_Lifetime - m_Age) / m_FadeTime, 0.0f, 1.0f) : 1.0f;
    // Comes in once the texts above it have made room.
    if (m_Hidden > 0.0f) alpha = std::min(alpha, std::clamp((m_Age - m_Hidden) / kStackTime, 0.0f, 1.0f));
    if (auto* target = Shown()) target->SetColor(target->GetColor().WithAlpha(alpha));
    if (m_Age >= m_Lifetime) {
        m_Removing = true;
        scene().Destroy(gameObject());
    }
}
