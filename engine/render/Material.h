#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Named colour and float properties that renderers read when they draw. A renderer's shared material may
/// be used by many renderers; `Renderer::material()` gives it a copy of its own. Properties read here:
///   "_Color"        main colour, multiplies the renderer's colour;
///   "_OpacityBG"    a second multiplier (UI images with their own material tween it);
///   "_ColorTop", "_ColorBottom", "_Center"   a vertical gradient from bottom to top, halfway mix at the
///                   centre (fraction of the height), drawn instead of the flat colour.
class Material {
public:
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kOpacityBG = "_OpacityBG";
    static constexpr std::string_view kColorTop = "_ColorTop";
    static constexpr std::string_view kColorBottom = "_ColorBottom";
    static constexpr std::string_view kCenter = "_Center";

    Material() = default;
    explicit Material(std::string name) : m_Name(std::move(name)) {}

    const std::string& name() const { return m_Name; }

    void SetColor(std::string_view property, Color value);
    /// The property's value, or `fallback` when it was never set.
    Color GetColor(std::string_view property, Color fallback = Color::White()) const;
    bool HasColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property, float fallback = 0.0f) const;
    bool HasFloat(std::string_view property) const;

    /// "_Color".
    Color color() const { return GetColor(kColor); }
    void SetColor(Color value) { SetColor(kColor, value); }

    /// A new material with the same name and properties.
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

private:
    template <class T>
    struct Property {
        std::string name;
        T value;
    };
    std::string m_Name;
    std::vector<Property<Color>> m_Colors;
    std::vector<Property<float>> m_Floats;
};

}  // namespace engine
