#include "framework/ui/UiBuilder.h"

#include "engine/ui/Localize.h"

#include <string>

namespace TarvelFramework {

engine::GameObject& UiBuilder::Place(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                                     engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject& o = scene.CreateUIObject(std::string(name), &parent);
    engine::RectTransform& rt = *o.rectTransform();
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return o;
}

engine::GameObject& UiBuilder::Stretch(engine::Scene& scene, std::string_view name, engine::Transform* parent) {
    engine::GameObject& o = scene.CreateUIObject(std::string(name), parent);
    o.rectTransform()->StretchToParent();
    return o;
}

engine::Text& UiBuilder::Label(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                               engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, float fontSize,
                               std::string_view term, std::string_view text) {
    engine::GameObject& o = Place(scene, name, parent, anchor, position, size);
    auto& label = o.AddComponent<engine::Text>();
    label.SetFontSize(fontSize);
    label.SetColor(TEXT);
    label.SetRaycastTarget(false);
    if (!term.empty()) o.AddComponent<engine::Localize>().SetTerm(term);
    else label.SetText(text);
    return label;
}

engine::UiImage& UiBuilder::Panel(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                                  engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                  engine::Color color) {
    engine::GameObject& o = Place(scene, name, parent, anchor, position, size);
    auto& image = o.AddComponent<engine::UiImage>();
    image.SetSprite(engine::Sprite::RoundedBox(size, 40.0f));
    image.SetColor(color);
    return image;
}

engine::Button& UiBuilder::MakeButton(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                                      engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                      std::string_view term, engine::Color color, std::string_view text) {
    engine::GameObject& o = Place(scene, name, parent, anchor, position, size);
    auto& image = o.AddComponent<engine::UiImage>();
    image.SetSprite(engine::Sprite::RoundedBox(size, size.y * 0.5f));
    image.SetColor(color);
    auto& button = o.AddComponent<engine::Button>();
    Label(scene, "Label", o.transform(), {0.5f, 0.5f}, {0, 0}, size, size.y * 0.42f, term, text);
    return button;
}

}  // namespace TarvelFramework
