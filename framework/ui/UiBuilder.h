#pragma once

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <string_view>

namespace TarvelFramework {

/// The few building blocks the framework's screen and window templates are laid out with: placed
/// rectangles, labels, panels and buttons. Positions and sizes are design pixels; anchors are normalised in
/// the parent's rectangle. The look is deliberately plain.
struct UiBuilder {
    /// The colours of the framework's own templates.
    static constexpr engine::Color PANEL{0.13f, 0.12f, 0.26f, 0.96f};
    static constexpr engine::Color BLOCKER{0.0f, 0.0f, 0.0f, 0.55f};
    static constexpr engine::Color POSITIVE{0.98f, 0.45f, 0.40f, 1.0f};
    static constexpr engine::Color NEUTRAL{0.35f, 0.40f, 0.60f, 1.0f};
    static constexpr engine::Color TEXT{1.0f, 1.0f, 1.0f, 1.0f};

    /// A UI object under `parent`, anchored at one point.
    static engine::GameObject& Place(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                                     engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);
    /// A UI object that fills its parent's rectangle.
    static engine::GameObject& Stretch(engine::Scene& scene, std::string_view name, engine::Transform* parent);
    /// A label that does not take the pointer. With a term, a Localize binding shows its translation;
    /// otherwise it shows `text` as it stands.
    static engine::Text& Label(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                               engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, float fontSize,
                               std::string_view term = {}, std::string_view text = {});
    /// A rounded panel image.
    static engine::UiImage& Panel(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                                  engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                  engine::Color color = PANEL);
    /// A rounded button with a centred label (a term, or plain text when `term` is empty).
    static engine::Button& MakeButton(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                                      engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                      std::string_view term, engine::Color color, std::string_view text = {});
};

}  // namespace TarvelFramework
