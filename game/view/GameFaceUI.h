#pragma once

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

class FaceController;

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

/// What a player sees of the face (FaceController, which holds the count): a progress slider and a face
/// picture that changes as the progress fills, the completion effect, the punch of a bubble that reached
/// it, and the hurt expression of a lost life. It shows the face it observes (Observe); every part may be
/// empty, so a face without a picture still counts and completes.
class GameFaceUI : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::ParticleSystem> m_CompletionEffect;
    /// Shown and hidden with the face; punched when a bubble hits it.
    engine::Ref<engine::GameObject> m_FaceObject;
    engine::Ref<engine::UiImage> m_ImageFace;
    engine::Ref<engine::Slider> m_Slider;
    /// The features over the picture (the descriptor's expressions); may be empty.
    engine::Ref<engine::UiComposedImage> m_ImageExpression;
    /// Must outlive the view (the loaded content holds it).
    std::shared_ptr<const FaceUIDescriptor> m_FaceUIDescriptor;

    /// The face shown; set by Observe.
    engine::Ref<FaceController> m_Face;

    /// Shows `face` from now on: its progress at once, then every change, its punch and its completion
    /// effect (whose length the face then waits for before it completes).
    void Observe(FaceController& face);
    /// Stops showing the face it observes.
    void Release();

    /// Shows the hurt expression for `seconds` of game time, then the expression of the progress again
    /// (a further hurt restarts the wait). Nothing without a hurt expression.
    void ShowHurt(float seconds);
    bool isHurt() const { return m_Hurt; }

    /// Index into m_FaceSprites of the picture shown for the face's points; -1 without pictures.
    int SpriteIndex() const;
    /// Shows the face's current goal and points on the slider and the picture.
    void RefreshView();

protected:
    void ShowSprite(int index);
    void EnableFace(bool enable);

private:
    void OnChanged(int change);
    void Punch();

    bool m_Hurt = false;
};

}  // namespace TarvelFramework
