#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/view/GameFaceUI.h"

#include <memory>

class FaceController;

/// The face as drawn on the gameplay screen: the picture, the progress slider and the wave counter, kept
/// over the face's world object (its collider and hit point) every frame. When the screen is enabled it
/// hands its parts to the gameplay controller's face, which from then on shows and hides this element
/// (a pause hides the picture; the world collider stays).
class FaceView : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::GameObject> m_FaceObject;
    engine::Ref<engine::UiImage> m_ImageFace;
    engine::Ref<engine::Slider> m_Slider;
    engine::Ref<engine::Text> m_SliderCounter;
    /// The pictures given to the face when attached (kept when empty).
    std::shared_ptr<const TarvelFramework::FaceUIDescriptor> m_FaceUIDescriptor;
    /// The face this view shows; when empty, the gameplay controller's face is taken when enabled.
    engine::Ref<FaceController> m_Face;

    /// Gives `face` this view's parts and shows its current progress on them.
    void Attach(FaceController& face);

    void OnEnable() override;
    void LateUpdate() override;
};
