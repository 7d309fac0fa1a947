#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Affine2.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ComposedSprite.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

namespace engine {

class Material;

/// Turns shapes, strips and textured quads into batched triangles for a backend. Coordinates given to it are
/// in the current space (world units or design pixels, y up); the view maps that space to window pixels.
/// Each drawing call takes a model map (local → space); pass Affine2::Identity() for space coordinates.
/// Vertex and index buffers are reused across frames, so steady frames allocate nothing.
/// Shapes get a one-pixel alpha feather on their edges, except unturned rectangles (flat or gradient),
/// which are filled as whole pixels (edges rounded to the nearest pixel) because that is far cheaper for
/// the software renderer; unturned textures are copied the same way.
class Painter {
public:
    explicit Painter(RenderBackend& backend);

    RenderBackend& backend() const { return *m_Backend; }
    /// Sends what follows to another backend (a recorder), after flushing what is pending.
    void SetBackend(RenderBackend& backend);
    /// Tells the backend the current clip again (after something else changed it).
    void ReapplyClip() { ApplyClip(); }

    /// Space → window pixels. Flushes pending triangles.
    void SetView(const Affine2& spaceToWindow);
    const Affine2& view() const { return m_View; }

    /// A shape filling its sprite's box, tinted by `color` (and the material's colours, see Material).
    void DrawSprite(const Sprite& sprite, const Affine2& model, Color color, const Material* material = nullptr);
    /// The same shape filling `box` (local coordinates) instead of its own box, e.g. a UI image's rectangle.
    void DrawSprite(const Sprite& sprite, const Rect& box, const Affine2& model, Color color,
                    const Material* material = nullptr);
    /// Every piece of a composition, in order, each tinted by its colour × `color` (and the material's).
    void DrawComposed(const ComposedSprite& composed, const Affine2& model, Color color,
                      const Material* material = nullptr);
    /// The composition's box stretched over `box` (local coordinates), e.g. a UI image's rectangle.
    void DrawComposed(const ComposedSprite& composed, const Rect& box, const Affine2& model, Color color,
                      const Material* material = nullptr);
    void FillRect(const Rect& rect, const Affine2& model, Color color);
    /// A texture stretched over `box`; `uv` chooses the part of the texture (0..1, v down).
    void DrawTexture(const Texture& texture, const Rect& box, const Affine2& model, Color tint,
                     const Rect& uv = {0, 0, 1, 1});
    /// A ribbon through `count` centre points with a width and colour per point (trails). Points closer
    /// than a hair are skipped. The ribbon gets feathered sides.
    void DrawRibbon(const Vector2* points, const float* widths, const Color* colors, int count, const Affine2& model);

    /// Restricts drawing to an axis-aligned rectangle of the current space (intersected with the one before).
    void PushClip(const Rect& rectInSpace);
    void PopClip();

    /// Sends pending triangles to the backend.
    void Flush();

    /// Counters since the last ResetStats (for benchmarks and tests).
    struct Stats {
        int batches = 0;
        int triangles = 0;
    };
    const Stats& stats() const { return m_Stats; }
    void ResetStats() { m_Stats = {}; }

private:
    struct Loop {
        int begin, count;
    };
    void Use(TextureId texture);
    int AddVertex(Vector2 windowPos, Color color, Vector2 uv = {});
    void AddTriangle(int i0, int i1, int i2);
    /// `gradientCenter` < 0: no gradient; otherwise a rectangle gets a row at that height.
    void TessellateOutline(const Sprite& sprite, const Rect& box, float pixelScale, float gradientCenter);
    void EmitShape(const Sprite& sprite, const Rect& box, const Affine2& toWindow, Color tint,
                   const Material* material);
    /// Axis-aligned rectangles go to the backend as pixel fills (one per row for a gradient): far cheaper
    /// for a software rasteriser than triangles over the same area. False when the map turns the box.
    bool FillAxisAligned(const Rect& box, const Affine2& toWindow, Color tint, bool gradient, Color bottom, Color top,
                         float center);
    void EmitFeather(int firstVertex, const Loop& loop);
    void ApplyClip();

    RenderBackend* m_Backend;
    Affine2 m_View;
    TextureId m_Texture;
    std::vector<RenderVertex> m_Vertices;
    std::vector<int> m_Indices;
    // Scratch for tessellation: outline points in local space and the loops they form.
    std::vector<Vector2> m_Outline;
    std::vector<Loop> m_Loops;
    enum class FillMode : uint8_t;
    FillMode m_FillMode{};
    Vector2 m_FanCenter;
    std::vector<Vector2> m_WindowPoints;
    std::vector<Vector2> m_Normals;
    std::vector<PixelRect> m_Clips;
    Stats m_Stats;
    // The last opaque gradient filled, as the texture of its rows and what it was made from: a background
    // that stays the same is one copy per frame, not a fill per row.
    struct GradientKey {
        PixelRect rows;
        Color bottom, top, tint;
        float center = 0, y0 = 0, height = 0;
        Affine2 inverse;
        bool operator==(const GradientKey&) const = default;
    };
    GradientKey m_GradientKey;
    Texture m_Gradient;
    Image m_GradientPixels;
};

}  // namespace engine
