#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/view/GameFaceUI.h"

#include <memory>

class FaceController;

/// The face as drawn on the gameplay screen: the picture, the progress slider and the wave counter, kept
/// over the face's world object (its hit point, and its collider when no screen shows the face) every frame.
/// When the screen is enabled it hands its parts to the gameplay controller's face, which from then on
/// shows and hides this element (a pause hides the picture only).
///
/// While the view is enabled, bubbles meet the face on the screen: `m_Collider`, on this element, takes part
/// in physics where the element is drawn (the engine maps it through the canvas), and the world face's own
/// collider is off. When the view is disabled (the screen hides) the world collider takes over again, so a
/// bubble in flight always finds the face.
class FaceView : public engine::Component {
public:
    // Authored.
    /// The face's collider on this element (untagged, sized to the picture); may be empty.
    engine::Ref<engine::Collider2D> m_Collider;
    engine::Ref<engine::GameObject> m_FaceObject;
    engine::Ref<engine::UiImage> m_ImageFace;
    /// The features drawn over the picture; may be empty.
    engine::Ref<engine::UiComposedImage> m_ImageExpression;
    engine::Ref<engine::Slider> m_Slider;
    engine::Ref<engine::Text> m_SliderCounter;
    /// The pictures given to the face when attached (kept when empty).
    std::shared_ptr<const TarvelFramework::FaceUIDescriptor> m_FaceUIDescriptor;
    /// Keeps the element as large on the screen as the world face whatever the camera's zoom: the face's
    /// radius in the world (world units) and the element's own radius as authored (design pixels, the
    /// collider's and the picture's). Either at 0 leaves the element at its authored size.
    float m_WorldRadius = 0.0f;
    float m_DesignRadius = 0.0f;
    /// The face this view shows; when empty, the gameplay controller's face is taken when enabled.
    engine::Ref<FaceController> m_Face;

    /// Gives `face` this view's parts and shows its current progress on them.
    void Attach(FaceController& face);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    /// Puts the face's collider on the screen (`true`) or back on the world face.
    void ColliderOnScreen(bool onScreen);
    void FollowWorldFace();
};
