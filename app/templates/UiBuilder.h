#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace app {

/// Builders for the UI of screens and popups. Positions and sizes are in design pixels of the 1080 × 1920
/// canvas, y up; `anchor` is a point of the parent in 0..1 (0.5, 1 is the middle of its top edge).
class UiBuilder {
public:
    /// A UI object of `size` whose pivot sits `pos` away from the anchor point of its parent.
    static engine::GameObject& Place(engine::Scene& scene, const char* name, engine::Transform& parent,
                                     engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size);
    /// The root of a screen or popup: stretched over its parent (a canvas), or a root of its own.
    static engine::GameObject& ScreenRoot(engine::Scene& scene, const char* name, engine::Transform* parent = nullptr);
    /// A label that does not take pointer events, `fontSize` design pixels high.
    static engine::Text& Label(engine::Scene& scene, const char* name, engine::Transform& parent, engine::Vector2 anchor,
                               engine::Vector2 pos, engine::Vector2 size, float fontSize);

    /// How a button looks and sounds.
    struct ButtonLook {
        const char* term = "OK";     ///< localisation term of its label
        engine::Color color = engine::Color::White();
        engine::AudioClipPtr click;  ///< played on each click; none when empty
    };
    /// A rounded button with a localised label that plays its click sound. Listeners are the caller's.
    static engine::Button& MakeButton(engine::Scene& scene, const char* name, engine::Transform& parent,
                                      engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size,
                                      const ButtonLook& look);
};

}  // namespace app
