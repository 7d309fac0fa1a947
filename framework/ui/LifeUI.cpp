#include "framework/ui/LifeUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace TarvelFramework {

void LifeUI::OnLifeUpdate(int lives) {
    m_Lives = lives;
    if (!m_CurrentLife) return;
    StopAllCoroutines();
    m_UpdatePending = true;
    // Routines cannot run on an inactive object; the number is written when the widget is enabled again.
    if (!gameObject().activeInHierarchy()) return;
    if (!m_HasShown || m_EnabledFrame == engine::Time::FrameCount()) {
        FinishAtOnce();
        return;
    }
    StartCoroutine(UpdateRoutine(lives));
}

engine::Routine LifeUI::UpdateRoutine(int lives) {
    KeepTween(engine::Tweens::Scale(m_CurrentLife->transform(), engine::Vector3{0, 0, 0}, m_TextAnimationTime));
    co_await engine::WaitForSeconds(m_TextAnimationTime);
    m_UpdatePending = false;
    if (!m_CurrentLife) co_return;
    m_CurrentLife->SetText(std::to_string(lives));
    m_HasShown = true;
    KeepTween(engine::Tweens::Scale(m_CurrentLife->transform(), engine::Vector3{1, 1, 1}, m_TextAnimationTime));
}

void LifeUI::OnEnable() {
    m_EnabledFrame = engine::Time::FrameCount();
    if (m_UpdatePending) FinishAtOnce();
}

void LifeUI::OnDisable() {
    // Hiding the screen ends the routine but not the shrinking tween, which would leave the label at scale
    // 0 with the old number; finish the update now instead.
    if (!m_UpdatePending) return;
    StopAllCoroutines();
    FinishAtOnce();
}

void LifeUI::FinishAtOnce() {
    m_UpdatePending = false;
    for (engine::Tween& t : m_ScaleTweens) t.Kill();
    m_ScaleTweens.clear();
    if (!m_CurrentLife) return;
    m_CurrentLife->SetText(std::to_string(m_Lives));
    m_CurrentLife->transform().SetLocalScale({1, 1, 1});
    m_HasShown = true;
}

void LifeUI::KeepTween(const engine::Tween& tween) {
    std::erase_if(m_ScaleTweens, [](const engine::Tween& t) { return !t.IsActive(); });
    m_ScaleTweens.push_back(tween);
}

}  // namespace TarvelFramework
