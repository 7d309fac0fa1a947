#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/ComposedSprite.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiComposedImage.h"
#include "engine/ui/UiImage.h"

namespace TarvelFramework {

/// The face's pictures, ordered from the empty to the full progress. An authored asset: it must hold at
/// least one picture (content with none is refused before the game starts).
struct FaceUIDescriptor {
    std::vector<engine::Sprite> m_FaceSprites;
    /// The face's features (eyes, brows, mouth) drawn over each picture, one per picture in the same order;
    /// may be empty (pictures only). A picture without its own expression keeps the last one.
    std::vector<engine::ComposedSprite> m_FaceExpressions;
    /// The expression of a face that was just hurt (a lost life); empty: no hurt expression.
    engine::ComposedSprite m_HurtExpression;
};

/// A progress slider with a face picture that changes as the progress fills, a completion effect and a
/// completion callback. The count is held here; the slider and the picture only show it, so a face without
/// them (a bare scene, a tool) still counts and completes.
class GameFaceUI : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::ParticleSystem> m_CompletionEffect;
    /// Shown and hidden by EnableFace.
    engine::Ref<engine::GameObject> m_FaceObject;
    engine::Ref<engine::UiImage> m_ImageFace;
    engine::Ref<engine::Slider> m_Slider;
    /// The features over the picture (the descriptor's expressions); may be empty.
    engine::Ref<engine::UiComposedImage> m_ImageExpression;
    /// Must outlive the face (the loaded content holds it).
    std::shared_ptr<const FaceUIDescriptor> m_FaceUIDescriptor;
    /// Run when the progress is full, after the completion effect's duration.
    std::function<void()> m_OnPointsCompleted;

    // Run time.
    int m_Points = 0;

    /// The picture of the empty progress; the points back at 0. A completion still waiting is dropped.
    virtual void ResetPoints();
    /// A new goal of `requiredPoints`: the points reset, the face shown.
    virtual void ConfigureSlider(int requiredPoints);
    /// Adds `points`; the picture follows the progress, and a call that reaches or passes the goal plays
    /// the completion effect and reports completion after the effect's duration.
    virtual void PieceCollected(int points);
    virtual void EnableFace(bool enable);

    /// Shows the hurt expression for `seconds` of game time, then the expression of the progress again
    /// (a further hurt restarts the wait). Nothing without a hurt expression.
    void ShowHurt(float seconds);
    bool isHurt() const { return m_Hurt; }

    /// The goal of the current level (the slider's maximum).
    int RequiredPoints() const { return m_RequiredPoints; }
    /// Index into m_FaceSprites of the picture shown for the current points; -1 without pictures.
    int SpriteIndex() const;

    /// Shows the current goal and points on the slider and the picture (a view attached late).
    void RefreshView();
    /// Runs m_OnPointsCompleted when it is set.
    void CallCompleteAction();

protected:
    void ShowSprite(int index);

private:
    int m_RequiredPoints = 0;
    bool m_Hurt = false;
};

}  // namespace TarvelFramework
