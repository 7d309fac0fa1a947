#include "game/view/ScoreFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/ui/ScoreUI.h"
#include "game/play/GameplayEvents.h"
#include "game/view/FloatingText.h"

void ScoreFeedback::Listen(GameplayEvents& events) {
    events.hit.Add(*this, [this](int combo, int points) { ShowHit(combo, points); });
    events.comboReset.Add(*this, [this] { ResetCombo(); });
    events.bonusScored.Add(*this, [this](int points) { IncreaseScore(points); });
    events.scoreReloaded.Add(*this, [this] {
        if (m_ScoreUI) m_ScoreUI->Refresh();
    });
    events.waveStarted.Add(*this, [this](int, int, int) { DismissTexts(kWaveOverSeconds); });
    events.levelWon.Add(*this, [this] { DismissTexts(kLevelOverSeconds); });
    events.levelLost.Add(*this, [this] { DismissTexts(kLevelOverSeconds); });
    events.playCleared.Add(*this, [this] { DismissTexts(kLevelOverSeconds); });
}

void ScoreFeedback::OnEnable() { ResetCombo(); }

void ScoreFeedback::ResetCombo() {
    if (!m_ComboField) return;
    m_ComboField->transform().SetLocalScale({1, 1, 1});
    m_ComboField->SetEnabled(false);
}

void ScoreFeedback::ShowHit(int combo, int points) {
    // Only this object's own tweens; the label's belong to the label.
    engine::Tweens::Kill(gameObject());
    IncreaseScore(points);
    if (m_ComboField) {
        m_ComboField->SetText(std::to_string(combo) + "x");
        PlayAnimation();
        m_ComboField->SetEnabled(true);
    }
}

void ScoreFeedback::PlayAnimation() {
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

void ScoreFeedback::IncreaseScore(int additionalScore) {
    if (gameObject().activeInHierarchy()) ShowBonusPoints(std::to_string(additionalScore));
    if (m_ScoreUI) m_ScoreUI->IncreaseScore(additionalScore, true);
}

engine::Vector3 ScoreFeedback::BonusPosition() const {
    // On the gameplay screen this is a UI object: the text floats from the world point the camera shows it
    // at, in the world's plane.
    engine::Vector3 p = engine::Canvas::WorldPositionOf(transform());
    if (gameObject().rectTransform()) p.z = 0.0f;
    return p;
}

void ScoreFeedback::ShowBonusPoints(const std::string& bonus) {
    if (!m_TextBonusContainer) return;
    engine::GameObject& copy =
        scene().Instantiate(m_TextBonusContainer, BonusPosition(), engine::Quaternion{}, nullptr);
    copy.transform().SetLocalScale({kBonusScale, kBonusScale, kBonusScale});
    copy.SetName("BonusPoints");
    if (engine::TextRenderer* text = copy.GetComponentInChildren<engine::TextRenderer>(true)) {
        m_TextBonus = text;
        text->SetText(bonus);
    }
    // The copy removes itself; a template without its own mover still gets a timed removal on the copy.
    FloatingText* mover = copy.GetComponent<FloatingText>();
    if (!mover) {
        mover = &copy.AddComponent<FloatingText>();
        mover->m_Lifetime = kBonusLifetime;
    }
    std::erase_if(m_Floating, [](const engine::Ref<FloatingText>& t) { return !t; });
    m_Floating.emplace_back(mover);
    copy.SetActive(true);
}

void ScoreFeedback::DismissTexts(float seconds) {
    for (const engine::Ref<FloatingText>& text : m_Floating)
        if (text) text->Dismiss(seconds);
}
