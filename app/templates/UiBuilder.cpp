/*
 * Creates UI objects at fixed places in their parent. Place does the positioning for Label and
 * MakeButton, and MakeButton puts a Label inside itself, so a change to either helper reaches the
 * buttons too.
 */
#include "app/templates/UiBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace app {

using namespace engine;

GameObject& UiBuilder::Place(Scene& scene, const char* name, Transform& parent, Vector2 anchor, Vector2 pos,
                             Vector2 size) {
    GameObject& o = scene.CreateUIObject(name, &parent);
    RectTransform& rt = *o.rectTransform();
    // Both anchors share one point, so the size delta is the object's actual size and does not
    // grow with the parent.
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return o;
}

GameObject& UiBuilder::ScreenRoot(Scene& scene, const char* name, Transform* parent) {
    GameObject& root = scene.CreateUIObject(name, parent);
    root.rectTransform()->StretchToParent();
    return root;
}

Text& UiBuilder::Label(Scene& scene, const char* name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size,
                       float fontSize) {
    GameObject& o = Place(scene, name, parent, anchor, pos, size);
    auto& text = o.AddComponent<Text>();
    text.SetFontSize(fontSize);
    // Without this, a label lying over a button would catch the pointer in its place.
    text.SetRaycastTarget(false);
    return text;
}

Button& UiBuilder::MakeButton(Scene& scene, const char* name, Transform& parent, Vector2 anchor, Vector2 pos,
                              Vector2 size, const ButtonLook& look) {
    GameObject& o = Place(scene, name, parent, anchor, pos, size);
    auto& image = o.AddComponent<UiImage>();
    // A corner radius of half the height gives fully round ends.
    image.SetSprite(Sprite::RoundedBox(size, size.y * 0.5f));
    image.SetColor(look.color);
    auto& button = o.AddComponent<Button>();
    auto& source = o.AddComponent<AudioSource>();
    // The clip is captured by value, which keeps it alive with the listener. The source is
    // captured by reference and sits on the button's own object.
    if (AudioClipPtr click = look.click) button.onClick.AddListener([&source, click] { source.PlayOneShot(click, 0.8f); });
    Text& label = Label(scene, "Label", o.transform(), {0.5f, 0.5f}, {0, 0}, size, size.y * 0.42f);
    label.gameObject().AddComponent<Localize>().SetTerm(look.term);
    return button;
}

}  // namespace app
