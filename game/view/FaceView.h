#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/view/GameFaceUI.h"

class FaceController;

/// The face as drawn on the gameplay screen: the picture, the progress slider and the wave counter, kept
/// over the face's world object (its hit point, and its collider when no screen shows the face) every frame.
/// Attached to the face where the scene is wired, it shows the face from then on and takes over from the
/// world face's own picture (a pause hides this picture only).
///
/// While the view is enabled, bubbles meet the face on the screen: `m_Collider`, on this element, takes part
/// in physics where the element is drawn (the engine maps it through the canvas), and the world face's own
/// collider is off. When the view is disabled (the screen hides) the world collider takes over again, so a
/// bubble in flight always finds the face.
class FaceView : public TarvelFramework::GameFaceUI {
public:
    // Authored.
    /// The face's collider on this element (untagged, sized to the picture); may be empty.
    engine::Ref<engine::Collider2D> m_Collider;
    engine::Ref<engine::Text> m_SliderCounter;
    /// Keeps the element as large on the screen as the world face whatever the camera's zoom: the face's
    /// radius in the world (world units) and the element's own radius as authored (design pixels, the
    /// collider's and the picture's). Either at 0 leaves the element at its authored size.
    float m_WorldRadius = 0.0f;
    float m_DesignRadius = 0.0f;

    /// Shows `face` on this element from now on (its wave counter too), in place of the world face's own
    /// picture, and plays its completion effect over the world face.
    void Attach(FaceController& face);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    /// Puts the face's collider on the screen (`true`) or back on the world face.
    void ColliderOnScreen(bool onScreen);
    void FollowWorldFace();
    void FollowAsRead();

    // What the last follow read (the world face's and this element's pose stamps, the canvas's map onto the
    // world, the radii) and whether it set nothing: read the same again, it would set nothing again.
    struct Followed {
        const void* faceObject = nullptr;
        uint64_t face = 0, own = 0;
        engine::CanvasWorldMap map;
        bool mapped = false;
        float worldRadius = 0.0f, designRadius = 0.0f;
        /// Bit for bit.
        bool Same(const Followed& o) const;
    };
    Followed m_Followed;
    bool m_Settled = false;
};
