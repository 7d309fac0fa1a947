#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class Camera;
class Renderer;
}

/// The full-screen background: a 1 × 1 quad whose material blends from "_ColorTop" to "_ColorBottom"
/// around "_Center", scaled to cover the camera's view with a margin. The colours and the size are set
/// while the scene is authored (OnValidate); the running game leaves them as they were set, except that a
/// background told to follow the window (`m_FollowWindow`) sizes itself again when the window's shape
/// changes, so a camera that fills the window never shows bare bars beside the quad.
class BackgroundController : public engine::Component {
public:
    /// A colour key of a gradient: a colour at a place along it (0..1).
    struct GradientColorKey {
        engine::Color color = engine::Color::White();
        float time = 0.0f;
    };
    /// A colour gradient; only its colour keys are read, first to last.
    struct Gradient {
        std::vector<GradientColorKey> colorKeys;
    };
    struct ColorGradient {
        Gradient m_Gradient;
        /// Where the two colours meet half-way, as a fraction of the height (what the material reads).
        float m_Center = 0.5f;
    };

    /// World units added to the quad's width and height beyond the camera's view.
    static constexpr float BG_EXTRA_MARGIN = 1.0f;

    /// The background quad.
    engine::Ref<engine::Renderer> m_Renderer;
    std::vector<ColorGradient> m_BackgroundColors;
    int32_t m_CurrentIndex = 0;
    /// The gameplay camera the quad covers; the scene's main camera when empty.
    engine::Ref<engine::Camera> m_Camera;
    /// Sizes the quad again whenever the window's size changes (see the class comment).
    bool m_FollowWindow = false;

    /// The authoring step, run by whoever builds the scene after setting the fields: the selected scheme's
    /// colours and the size that fits the camera.
    void OnValidate();

    /// Puts scheme |index| mod count on the quad's material: top colour from the first colour key, bottom
    /// from the last, the centre. Logs "Background color list is empty!" and changes nothing without schemes.
    void SetBackgroundColor(int backgroundIndex);
    /// Scales the quad to the camera's view plus the margin. A camera that fills the window sees more than
    /// the design area when the window's shape differs from it; the quad then covers all it sees.
    void SetArenaResolutioSen();

    void LateUpdate() override;

    /// The scale that covers a view of half-height `orthographicSize` on a screen of `screenWidth` ×
    /// `screenHeight` pixels, with the margin: (2s·W/H + margin, 2s + margin, 1).
    static engine::Vector3 ArenaScale(float orthographicSize, float screenWidth, float screenHeight);
    /// The scheme `backgroundIndex` selects among `count` (count > 0): |index| mod count.
    static int SchemeIndex(int backgroundIndex, int count);

private:
    /// The window size the quad was last sized for (0 × 0: none known).
    int m_SizedForWidth = -1, m_SizedForHeight = -1;
    void WindowSize(int& width, int& height) const;
};
