#pragma once

#include <string>
#include <string_view>

#include "engine/render/IColorTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel.h"

namespace engine {

/// Text on a scene object, drawn in the world pass by sorting layer and order like a sprite: the "+20" that
/// flies off the ring. The font size and the box are in the object's local units (world units for a plain
/// object); the text is laid out in a box of `boxSize` whose `pivot` sits at the object's origin, wrapped at
/// the box width when the style wraps and the width is above 0, and overflows around the alignment point
/// otherwise (a box of 0 × 0 centres a single line on the origin). Rasterised once and cached as a UI
/// label is (colour and alpha are free; moving, turning or fading costs nothing, a new size on screen or
/// new text renders it again). On a UI object it draws with its canvas, in design pixels.
class TextRenderer : public Renderer, public IColorTarget {
public:
    TextRenderer();

    const std::string& text() const { return m_Label.text(); }
    void SetText(std::string_view text) { m_Label.SetText(text); }
    /// Sizes in local units. Change it through `label()` (`text.label().SetFontSize(0.6f)`).
    const TextStyle& style() const { return m_Label.style(); }
    /// Local units (world units on a plain object): the height of the em square.
    float fontSize() const { return style().size; }
    /// The label that sets and draws the text; its style setters are this renderer's.
    TextLabel& label() { return m_Label; }

    /// Local units.
    Vector2 boxSize() const { return m_BoxSize; }
    void SetBoxSize(Vector2 size) { m_BoxSize = size; }
    /// Fractions of the box that sit at the object's origin.
    Vector2 pivot() const { return m_Pivot; }
    void SetPivot(Vector2 pivot) { m_Pivot = pivot; }

    Color color() const { return m_Color; }
    void SetColor(Color c) override { m_Color = c; }
    Color GetColor() const override { return m_Color; }

    /// Times the text was rasterised (the cache shows in it).
    int rasterizeCount() const { return m_Label.rasterizeCount(); }

    void Render(Painter& painter) override;

private:
    TextLabel m_Label;
    Vector2 m_BoxSize{0, 0};
    Vector2 m_Pivot{0.5f, 0.5f};
    Color m_Color = Color::White();
};

}  // namespace engine
