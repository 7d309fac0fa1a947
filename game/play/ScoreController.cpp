#include "game/play/ScoreController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/core/Game.h"
#include "framework/ui/ScoreUI.h"
#include "game/model/ScoreIds.h"
#include "game/view/FloatingText.h"

#include <algorithm>

using TarvelFramework::Game;

void ScoreController::OnEnable() { ResetCombo(); }

void ScoreController::ResetCombo() {
    m_CurrentValue = m_InitialValue;
    if (!m_ComboField) return;
    m_ComboField->transform().SetLocalScale({1, 1, 1});
    m_ComboField->SetEnabled(false);
}

int32_t ScoreController::SetResult(bool succeed) {
    if (!succeed) {
        ResetCombo();
        return m_CurrentValue;
    }
    // Only this object's own tweens; the label's belong to the label.
    engine::Tweens::Kill(gameObject());
    const int32_t base = m_ScoreData.m_ColorAreaValue;
    IncreaseScore(std::max(base, base * m_CurrentValue));
    m_CurrentValue += 1;
    m_MaxCombo = std::max(m_MaxCombo, m_CurrentValue);
    Game::UpdateHighestScoreValue(ScoreIds::MAXHITS, m_CurrentValue);
    if (m_ComboField) {
        m_ComboField->SetText(std::to_string(m_CurrentValue) + "x");
        PlayAnimation();
        m_ComboField->SetEnabled(true);
    }
    return m_CurrentValue;
}

void ScoreController::PlayAnimation() {
    engine::Transform& label = m_ComboField->transform();
    // Two hits close together would start a shake from where the last one had moved the label and leave it
    // there for good: the running bounce and shake finish on their rest values first.
    engine::Tweens::Kill(label, true);
    for (const auto& clip : m_ScaleClips) {
        if (!clip) continue;
        if (auto* rect = m_ComboField->gameObject().rectTransform()) clip->Play(*rect, {}, clip->delay);
        else clip->Play(label, {}, clip->delay);
    }
    if (m_ShakeClip) m_ShakeClip->Play(label, {}, 0.0f);
}

void ScoreController::IncreaseScore(int additionalScore) {
    if (gameObject().activeInHierarchy()) ShowBonusPoints(std::to_string(additionalScore));
    if (m_ScoreUI) m_ScoreUI->IncreaseScore(additionalScore, true);
}

engine::Vector3 ScoreController::BonusPosition() const {
    // On the gameplay screen the controller is a UI object: the text floats from the world point the camera
    // shows it at, in the world's plane.
    engine::Vector3 p = engine::Canvas::WorldPositionOf(transform());
    if (gameObject().rectTransform()) p.z = 0.0f;
    return p;
}

void ScoreController::ShowBonusPoints(const std::string& bonus) {
    if (!m_TextBonusContainer) return;
    engine::GameObject& copy =
        scene().Instantiate(m_TextBonusContainer, BonusPosition(), engine::Quaternion{}, nullptr);
    copy.transform().SetLocalScale({kBonusScale, kBonusScale, kBonusScale});
    copy.SetName("BonusPoints");
    if (engine::TextRenderer* text = copy.GetComponentInChildren<engine::TextRenderer>(true)) {
        m_TextBonus = text;
        WriteBonusText(*text, bonus);
    }
    // The copy removes itself; a template without its own mover still gets a timed removal on the copy.
    if (!copy.GetComponent<FloatingText>()) {
        auto& mover = copy.AddComponent<FloatingText>();
        mover.m_Lifetime = kBonusLifetime;
    }
    copy.SetActive(true);
}

void ScoreController::WriteBonusText(engine::TextRenderer& text, const std::string& bonus) { text.SetText(bonus); }

void ScoreController::HitRainbow() {
    m_RainbowsCounter += 1;
    IncreaseScore(m_ScoreData.m_RainbowCollectedValue);
    Game::UpdateScore(ScoreIds::RAINBOWS, m_RainbowsCounter);
}

void ScoreController::EndCircle() { IncreaseScore(m_ScoreData.m_CircleClearedValue); }

void ScoreController::ReloadScoreUI() {
    if (m_ScoreUI) m_ScoreUI->Refresh();
}
