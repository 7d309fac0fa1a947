/*
 * Draws the progress of one observed face and reacts to what happens to it. Observe subscribes to
 * the face's four signals, and from then on points go from the face through SpriteIndex to the
 * picture, while the slider takes the raw count. The hurt flag ties ShowHurt and ShowSprite
 * together: while it is set, progress still changes the picture but not the expression. The
 * completion effect has to be in place before Observe, which hands its length to the face.
 */
#include "game/view/GameFaceUI.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Tweens.h"
#include "game/play/FaceController.h"

namespace TarvelFramework {

namespace {
// Names the pending end of a hurt; scheduling and cancelling must use the same key, or a stale
// timer would end a newer hurt.
constexpr const char* kEndHurt = "EndHurt";
}

void GameFaceUI::Observe(FaceController& face) {
    // Lets go of the former face first, so observing again, even the same face, does not leave its
    // old handlers beside the new ones.
    Release();
    m_Face = &face;
    // Read once, here: -1 tells the face that there is no effect.
    face.m_CompletionEffectSeconds = m_CompletionEffect ? m_CompletionEffect->main().duration : -1.0f;
    face.OnChanged.Add(*this, [this](FaceController::Change change) { OnChanged(static_cast<int>(change)); });
    face.OnShown.Add(*this, [this](bool shown) { EnableFace(shown); });
    face.OnHit.Add(*this, [this] { Punch(); });
    face.OnCompleted.Add(*this, [this] {
        if (m_CompletionEffect) m_CompletionEffect->Play();
    });
    RefreshView();
}

void GameFaceUI::Release() {
    FaceController* face = m_Face.Get();
    if (!face) return;
    face->OnChanged.RemoveAll(*this);
    face->OnShown.RemoveAll(*this);
    face->OnHit.RemoveAll(*this);
    face->OnCompleted.RemoveAll(*this);
    m_Face.Reset();
}

int GameFaceUI::SpriteIndex() const {
    const int n = m_FaceUIDescriptor ? static_cast<int>(m_FaceUIDescriptor->m_FaceSprites.size()) : 0;
    if (n == 0) return -1;
    const int points = m_Face ? m_Face->m_Points : 0;
    const int required = m_Face ? m_Face->RequiredPoints() : 0;
    // Without a goal there is nothing to divide by: any point counts as full, none as empty.
    if (required <= 0) return points > 0 ? n - 1 : 0;
    // The product is taken as a whole number and divided in floating point, so 16 points over five
    // pictures change picture every four points and show the last one only when full.
    const float position = static_cast<float>(points * (n - 1)) / static_cast<float>(required);
    // With five pictures and a goal of 16, 7 points give 28 / 16 = 1.75, so index 1; 20 points
    // give 5, held at the last index, 4.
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
    // With two hurts of 0.8 s, the second 0.5 s after the first, the look ends at 1.3 s, not at
    // 0.8 s.
    CancelInvoke(kEndHurt);
    Invoke(kEndHurt, seconds, [this] {
        m_Hurt = false;
        // The index is worked out anew, so points collected during the hurt show now.
        ShowSprite(SpriteIndex());
    });
}

void GameFaceUI::OnChanged(int change) {
    const int points = m_Face ? m_Face->m_Points : 0;
    switch (static_cast<FaceController::Change>(change)) {
        case FaceController::Change::Reset:
            CancelInvoke(kEndHurt);
            // Cleared before ShowSprite, which would otherwise skip the expression.
            m_Hurt = false;
            ShowSprite(0);
            if (m_Slider) m_Slider->SetValueWithoutNotify(0.0f);
            break;
        case FaceController::Change::Configured:
            if (m_Slider) {
                m_Slider->SetMinValue(0.0f);
                m_Slider->SetMaxValue(static_cast<float>(m_Face ? m_Face->RequiredPoints() : 0));
                m_Slider->SetValueWithoutNotify(0.0f);
            }
            break;
        case FaceController::Change::Collected:
            if (m_Slider) m_Slider->SetValue(static_cast<float>(points));
            ShowSprite(SpriteIndex());
            break;
    }
}

void GameFaceUI::RefreshView() {
    if (m_Slider) {
        m_Slider->SetMinValue(0.0f);
        m_Slider->SetMaxValue(static_cast<float>(m_Face ? m_Face->RequiredPoints() : 0));
        m_Slider->SetValueWithoutNotify(static_cast<float>(m_Face ? m_Face->m_Points : 0));
    }
    ShowSprite(SpriteIndex());
}

void GameFaceUI::EnableFace(bool enable) {
    if (m_FaceObject) m_FaceObject->SetActive(enable);
}

void GameFaceUI::Punch() {
    if (!m_FaceObject || !m_Face) return;
    // A punch still running from the last hit ends first, so two quick hits never leave the face off its
    // place.
    engine::Transform& punched = m_FaceObject->transform();
    engine::Tweens::Kill(punched, true);
    engine::Tweens::PunchPosition(punched, {0, m_Face->m_PunchDistance, 0}, m_Face->m_PunchSpeed, 10, 1.0f, false);
}

}  // namespace TarvelFramework
