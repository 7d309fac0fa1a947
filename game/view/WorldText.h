#pragma once

#include "engine/core/Math.h"
#include "engine/render/IColorTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel.h"

#include <string>
#include <string_view>

/// A text drawn in the world pass at its object's transform, in world units: the floating bonus points.
/// It is the game's own small world label; everything that writes one goes through SetText, so another
/// world text component can take its place without touching its users.
class WorldText : public engine::Renderer, public engine::IColorTarget {
public:
    void SetText(std::string_view text) { m_Label.SetText(text); }
    const std::string& text() const { return m_Label.text(); }
    /// `size` is in local units of the object (world units at scale 1).
    void SetStyle(const engine::TextStyle& style) { m_Label.SetStyle(style); }
    const engine::TextStyle& style() const { return m_Label.style(); }
    /// The box the text is laid out in, centred on the object, in local units.
    void SetBoxSize(engine::Vector2 size) { m_BoxSize = size; }
    engine::Vector2 boxSize() const { return m_BoxSize; }

    engine::Color color() const { return m_Color; }
    void SetColor(engine::Color c) override { m_Color = c; }
    engine::Color GetColor() const override { return m_Color; }

    void Render(engine::Painter& painter) override;

private:
    engine::TextLabel m_Label;
    engine::Vector2 m_BoxSize{8.0f, 3.0f};
    engine::Color m_Color = engine::Color::White();
};
