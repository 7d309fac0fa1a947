#include "game/view/GameFaceUI.h"

#include <algorithm>
#include <cmath>

namespace TarvelFramework {

namespace {
constexpr const char* kCompleteAction = "CallCompleteAction";
constexpr const char* kEndHurt = "EndHurt";
}

int GameFaceUI::SpriteIndex() const {
    const int n = m_FaceUIDescriptor ? static_cast<int>(m_FaceUIDescriptor->m_FaceSprites.size()) : 0;
    if (n == 0) return -1;
    if (m_RequiredPoints <= 0) return m_Points > 0 ? n - 1 : 0;
    // The product is taken as a whole number and divided in floating point, so 16 points over five
    // pictures change picture every four points and show the last one only when full.
    const float position = static_cast<float>(m_Points * (n - 1)) / static_cast<float>(m_RequiredPoints);
    return static_cast<int>(std::floor(std::clamp(position, 0.0f, static_cast<float>(n - 1))));
}

void GameFaceUI::ShowSprite(int index) {
    if (!m_FaceUIDescriptor || index < 0) return;
    const auto& sprites = m_FaceUIDescriptor->m_FaceSprites;
    if (m_ImageFace && static_cast<size_t>(index) < sprites.size()) m_ImageFace->SetSprite(sprites[static_cast<size_t>(index)]);
    // A hurt face keeps its look until the hurt is over; the progress shows again then.
    const auto& expressions = m_FaceUIDescriptor->m_FaceExpressions;
    if (m_ImageExpression && !m_Hurt && static_cast<size_t>(index) < expressions.size())
        m_ImageExpression->SetComposedSprite(expressions[static_cast<size_t>(index)]);
}

void GameFaceUI::ShowHurt(float seconds) {
    if (!m_FaceUIDescriptor || m_FaceUIDescriptor->m_HurtExpression.empty()) return;
    m_Hurt = true;
    if (m_ImageExpression) m_ImageExpression->SetComposedSprite(m_FaceUIDescriptor->m_HurtExpression);
    CancelInvoke(kEndHurt);
    Invoke(kEndHurt, seconds, [this] {
        m_Hurt = false;
        ShowSprite(SpriteIndex());
    });
}

void GameFaceUI::ResetPoints() {
    // A completion of the last level still waiting for its effect must not complete the new one.
    CancelInvoke(kCompleteAction);
    CancelInvoke(kEndHurt);
    m_Hurt = false;
    m_Points = 0;
    ShowSprite(0);
    if (m_Slider) m_Slider->SetValueWithoutNotify(0.0f);
}

void GameFaceUI::ConfigureSlider(int requiredPoints) {
    ResetPoints();
    EnableFace(true);
    m_RequiredPoints = requiredPoints;
    if (m_Slider) {
        m_Slider->SetMinValue(0.0f);
        m_Slider->SetMaxValue(static_cast<float>(requiredPoints));
        m_Slider->SetValueWithoutNotify(0.0f);
    }
}

void GameFaceUI::PieceCollected(int points) {
    m_Points += points;
    if (m_Slider) m_Slider->SetValue(static_cast<float>(m_Points));
    ShowSprite(SpriteIndex());
    if (m_RequiredPoints > m_Points) return;
    float delay = 0.0f;
    if (m_CompletionEffect) {
        m_CompletionEffect->Play();
        delay = m_CompletionEffect->main().duration;
    }
    Invoke(kCompleteAction, delay, [this] { CallCompleteAction(); });
}

void GameFaceUI::RefreshView() {
    if (m_Slider) {
        m_Slider->SetMinValue(0.0f);
        m_Slider->SetMaxValue(static_cast<float>(m_RequiredPoints));
        m_Slider->SetValueWithoutNotify(static_cast<float>(m_Points));
    }
    ShowSprite(SpriteIndex());
}

void GameFaceUI::EnableFace(bool enable) {
    if (m_FaceObject) m_FaceObject->SetActive(enable);
}

void GameFaceUI::CallCompleteAction() {
    if (m_OnPointsCompleted) m_OnPointsCompleted();
}

}  // namespace TarvelFramework
