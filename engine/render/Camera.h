#pragma once

#include "engine/core/Component.h"
#include "engine/core/DesignSpace.h"
#include "engine/core/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/RenderSettings.h"

namespace engine {

/// An orthographic camera looking down the z axis at its object's position. Its view always has the design
/// aspect (1080 : 1920, letterboxed into the window), `orthographicSize` world units from the centre to the
/// top edge. With the default size 9.6 one world unit is 100 design pixels.
class Camera : public Component {
public:
    float orthographicSize() const { return m_OrthographicSize; }
    /// World units, half the view height. Must be > 0.
    void SetOrthographicSize(float size);
    Color backgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(Color c) { m_BackgroundColor = c; }
    /// Off by default: the bars a window has beside (or above and below) the letterboxed design area show
    /// the letterbox colour. On: the camera's view reaches into them at the same scale, so they show the
    /// camera's background and whatever world renderers lie there (a background quad sized with
    /// `VisibleSize`). Screen-space UI stays inside the design area either way.
    bool fillsWindow() const { return m_FillsWindow; }
    void SetFillsWindow(bool fills) { m_FillsWindow = fills; }
    /// World width and height that a window of `windowWidth` × `windowHeight` pixels shows: the design
    /// view (`viewSize`) when the camera does not fill the window or the size is unknown (0), else the view
    /// widened (or heightened) by the window's bars.
    Vector2 VisibleSize(int windowWidth, int windowHeight) const;

    /// Width / height of the view (the design aspect).
    static constexpr float aspect() { return DesignSpace::kWidth / DesignSpace::kHeight; }
    /// View width and height in world units.
    Vector2 viewSize() const { return {2.0f * m_OrthographicSize * aspect(), 2.0f * m_OrthographicSize}; }
    /// Design pixels per world unit (100 at the default size).
    float designPixelsPerUnit() const { return DesignSpace::kHeight / (2.0f * m_OrthographicSize); }

    /// World point → design position (origin bottom-left, y up).
    Vector2 WorldToDesign(Vector3 world) const;
    /// Design position → world point on the z = 0 plane.
    Vector3 DesignToWorld(Vector2 design) const;
    Affine2 WorldToDesignMatrix() const;

    /// The scene's main camera: the first enabled camera tagged "MainCamera", else the first enabled one.
    static Camera* main();

    void OnEnable() override;
    void OnDisable() override;

private:
    float m_OrthographicSize = RenderSettings::kDefaultOrthographicSize;
    Color m_BackgroundColor = RenderSettings::kDefaultCameraBackground;
    bool m_FillsWindow = false;
};

}  // namespace engine
