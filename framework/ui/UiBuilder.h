#pragma once

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/ComposedSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <string_view>

namespace TarvelFramework {

class ScoreUI;

/// The few building blocks the framework's screen and window templates are laid out with: placed
/// rectangles, labels, panels and buttons. Positions and sizes are design pixels; anchors are normalised in
/// the parent's rectangle. Every colour of a template comes from here, so the screens and windows share one
/// look: deep indigo backdrops, opaque panels with a light rim, bright warm buttons for the answer a player
/// is invited to give and calmer blue ones for the other.
struct UiBuilder {
    /// The colours of the framework's own templates.
    static constexpr engine::Color PANEL{0.17f, 0.15f, 0.36f, 1.0f};
    static constexpr engine::Color PANEL_RIM{0.42f, 0.38f, 0.78f, 1.0f};
    static constexpr engine::Color BLOCKER{0.02f, 0.01f, 0.08f, 0.72f};
    static constexpr engine::Color POSITIVE{1.0f, 0.62f, 0.16f, 1.0f};
    static constexpr engine::Color NEUTRAL{0.33f, 0.42f, 0.86f, 1.0f};
    static constexpr engine::Color TEXT{1.0f, 1.0f, 1.0f, 1.0f};
    /// Labels on light fills.
    static constexpr engine::Color TEXT_DARK{0.16f, 0.08f, 0.22f, 1.0f};
    /// Secondary text on the dark backdrops (captions, "BEST").
    static constexpr engine::Color TEXT_MUTED{0.74f, 0.72f, 0.92f, 1.0f};
    /// Gold: titles, best scores, stars.
    static constexpr engine::Color ACCENT{1.0f, 0.84f, 0.30f, 1.0f};
    /// The badge of an offer paid for by watching a video.
    static constexpr engine::Color REWARD{0.24f, 0.84f, 0.46f, 1.0f};
    /// Words of a text that open an address when tapped.
    static constexpr engine::Color LINK{0.45f, 0.82f, 1.0f, 1.0f};
    /// A screen's full backdrop, top and bottom of its gradient.
    static constexpr engine::Color BACKDROP_TOP{0.20f, 0.13f, 0.42f, 1.0f};
    static constexpr engine::Color BACKDROP_BOTTOM{0.06f, 0.04f, 0.16f, 1.0f};

    /// WCAG relative luminance of a colour's sRGB channels (alpha ignored).
    static float RelativeLuminance(engine::Color c);
    /// WCAG contrast ratio of two opaque colours, 1 (none) to 21 (black on white).
    static float ContrastRatio(engine::Color a, engine::Color b);
    /// TEXT or TEXT_DARK, whichever stands out more from `fill`.
    static engine::Color LabelColorFor(engine::Color fill);
    /// `c` darkened (factor < 1) or lightened towards white (factor > 1), alpha kept.
    static engine::Color Shade(engine::Color c, float factor);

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
    /// A bold title in ACCENT with a dark drop shadow under it (a child "Shadow" label that follows the text).
    static engine::Text& Title(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                               engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, float fontSize,
                               std::string_view term = {}, std::string_view text = {});
    /// A rounded panel image with a light rim ("Rim", behind it). Returns the panel's own image.
    static engine::UiImage& Panel(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                                  engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                  engine::Color color = PANEL);
    /// A backdrop over the whole of `parent` that hides the world behind a screen: a vertical gradient
    /// from `top` to `bottom`. It takes the pointer, so taps on empty parts of the screen stop there.
    static engine::UiImage& Backdrop(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                                     engine::Color top = BACKDROP_TOP, engine::Color bottom = BACKDROP_BOTTOM);
    /// A picture that does not take the pointer.
    static engine::UiImage& Picture(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                                    engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                    const engine::Sprite& sprite, engine::Color color);
    /// A picture made of several shapes that does not take the pointer.
    static engine::GameObject& Composed(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                                        engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                        const engine::ComposedSprite& picture, engine::Color tint = TEXT);
    /// A rounded button with a centred bold label (a term, or plain text when `term` is empty): a face
    /// shaded from a lighter top to `color`, standing on a darker lip, the label in whichever of white or
    /// dark ink reads better on it. The button's own image (the whole rectangle) takes the pointer.
    static engine::Button& MakeButton(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                                      engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                      std::string_view term, engine::Color color, std::string_view text = {});
    /// A round button showing `icon` (drawn in the label colour for `color`) instead of a label.
    static engine::Button& MakeIconButton(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                                          engine::Vector2 anchor, engine::Vector2 position, float diameter,
                                          const engine::ComposedSprite& icon, engine::Color color);
    /// A small pill in a button's top right corner ("▶ AD" on a rewarded offer) showing the translation of
    /// `term`, shrunk to one line.
    static engine::GameObject& Badge(engine::Scene& scene, engine::Button& button, std::string_view term,
                                     engine::Color color);
    /// Keeps `label` on one line within its rectangle, shrinking it (to half its size at most) when its text
    /// is too long, as a longer translation may be.
    static void FitOneLine(engine::Text& label);

    /// A round sign at the top of a window: a disc of `color` with a rim and one bold character on it
    /// ("!", "?"), or `picture` instead of the character when it is not empty.
    static engine::GameObject& Sign(engine::Scene& scene, engine::Transform& parent, engine::Vector2 position,
                                    float diameter, engine::Color color, std::string_view glyph,
                                    const engine::ComposedSprite& picture = {});

    /// The end screens' score card: a panel of `color` centred `top` design pixels below the top of
    /// `parent`, with the run's score under a "SCORE" caption and the best one beside "BEST" under it,
    /// shown by a ScoreUI added to `owner`. Returns that ScoreUI.
    static ScoreUI& ScoreCard(engine::Scene& scene, engine::GameObject& owner, engine::Transform& parent, float top,
                              engine::Color color);

    /// A gear, drawn in white (tint it), in a box of `size`.
    static engine::ComposedSprite GearIcon(float size);
    /// A play triangle pointing right, in white, in a box of `size`.
    static engine::ComposedSprite PlayIcon(float size);
};

}  // namespace TarvelFramework
