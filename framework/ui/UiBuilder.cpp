/*
 * Builds the framework's plain widgets in code, from single labels and pictures up to buttons,
 * panels and score cards. Place and Stretch create the objects, Label, Picture and Composed put
 * one graphic on them, and the larger builders combine these. Siblings draw in the order they are
 * created, so shadows and backgrounds come before what lies on them. A widget's shades and ink are
 * mostly derived from one base colour through Shade and LabelColorFor. Nothing is kept between
 * calls: the result lives in the scene, and the caller gets a reference to go on configuring.
 */
#include "framework/ui/UiBuilder.h"

#include "engine/ui/Localize.h"
#include "engine/ui/UiComposedImage.h"
#include "framework/ui/FitLabel.h"
#include "framework/ui/ScoreUI.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace TarvelFramework {

namespace {

/// Makes a stretched child fill its parent less `inset` pixels on each side, shifted by `shift`.
void Inset(engine::GameObject& o, engine::Vector2 inset, engine::Vector2 shift) {
    // On stretched anchors the size delta is added to the parent's size, so an inset of 6 becomes
    // -12, which is 6 off each side. The object must already be stretched; with point anchors the
    // same value would be a negative size.
    engine::RectTransform& rt = *o.rectTransform();
    rt.SetSizeDelta({-2.0f * inset.x, -2.0f * inset.y});
    rt.SetAnchoredPosition(shift);
}

}  // namespace

float UiBuilder::RelativeLuminance(engine::Color c) { return engine::Color::RelativeLuminance(c); }

float UiBuilder::ContrastRatio(engine::Color a, engine::Color b) { return engine::Color::ContrastRatio(a, b); }

// Picks whichever of the two label colours contrasts more with the fill; a tie goes to TEXT. Pass
// the fill's base colour, as the buttons do, not one of its gradient shades.
engine::Color UiBuilder::LabelColorFor(engine::Color fill) {
    return ContrastRatio(TEXT, fill) >= ContrastRatio(TEXT_DARK, fill) ? TEXT : TEXT_DARK;
}

// Factors up to 1 multiply the channels: 0.8 at factor 0.55 gives 0.44. Above 1 the colour moves
// towards white by the excess, so 0.5 at 1.22 gives 0.5 + 0.5 * 0.22 = 0.61. This lifts channels
// that are 0 too and keeps channels within 0 to 1 from passing 1; from factor 2 on the result is
// white. Alpha is kept.
engine::Color UiBuilder::Shade(engine::Color c, float factor) {
    if (factor <= 1.0f) return {c.r * factor, c.g * factor, c.b * factor, c.a};
    const float t = std::min(factor - 1.0f, 1.0f);
    return {c.r + (1.0f - c.r) * t, c.g + (1.0f - c.g) * t, c.b + (1.0f - c.b) * t, c.a};
}

engine::GameObject& UiBuilder::Place(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                                     engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject& o = scene.CreateUIObject(std::string(name), &parent);
    engine::RectTransform& rt = *o.rectTransform();
    // Both anchors are the same point, so the size delta is the object's actual size and the
    // position is an offset from that point of the parent. With the anchor {0.5, 1}, a y of -290
    // lies 290 below the top edge.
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

// Call this last, once the text, size and bold style are set, because the fit depends on them. A
// 100 point label may shrink to 50, no further.
void UiBuilder::FitOneLine(engine::Text& label) {
    const float size = label.fontSize();  // read first: the fitter fits (and sizes the font) as it is added
    auto& fit = label.gameObject().AddComponent<FitLabel>();
    fit.m_FontSize = size;
    fit.m_MinFontSize = size * 0.5f;
    // Adding the component already fitted once, before the two limits above were set, so the fit
    // is repeated with them.
    fit.Fit();
}

engine::Text& UiBuilder::Label(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                               engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, float fontSize,
                               std::string_view term, std::string_view text) {
    engine::GameObject& o = Place(scene, name, parent, anchor, position, size);
    auto& label = o.AddComponent<engine::Text>();
    label.label().SetFontSize(fontSize);
    label.SetColor(TEXT);
    // Labels let presses through to what lies under them; otherwise the text on a button would
    // catch the press itself.
    label.SetRaycastTarget(false);
    // A term takes precedence and `text` is then ignored. Callers with a changing value, such as
    // the score numbers, pass an empty term, so no Localize component is there to write over it.
    if (!term.empty()) o.AddComponent<engine::Localize>().SetTerm(term);
    else label.SetText(text);
    return label;
}

engine::Text& UiBuilder::Title(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                               engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, float fontSize,
                               std::string_view term, std::string_view text) {
    // The shadow is a sibling drawn first, so the title's own object keeps its name and its text.
    engine::Text& shadow = Label(scene, std::string(name) + "Shadow", parent, anchor,
                                 {position.x, position.y - fontSize * 0.07f}, size, fontSize, term, text);
    shadow.label().SetFontStyle(engine::FontStyle::Bold);
    shadow.SetColor({0.05f, 0.02f, 0.12f, 0.75f});
    // Shadow and title get the same box, size, style and text before each is fitted, so they
    // shrink alike and stay aligned. The shadow lies 7 below a 100 point title. Only the front
    // label is returned: text set on it later does not reach the shadow.
    FitOneLine(shadow);
    engine::Text& title = Label(scene, name, parent, anchor, position, size, fontSize, term, text);
    title.label().SetFontStyle(engine::FontStyle::Bold);
    title.SetColor(ACCENT);
    FitOneLine(title);
    return title;
}

engine::UiImage& UiBuilder::Panel(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                                  engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                  engine::Color color) {
    engine::GameObject& o = Place(scene, name, parent, anchor, position, size);
    auto& image = o.AddComponent<engine::UiImage>();
    // The panel's own image is the rim; its face lies a few pixels inside, so the rim shows as a light edge
    // that parts the panel from whatever is behind it.
    image.SetSprite(engine::Sprite::RoundedBox(size, 44.0f));
    // The rim follows the alpha of the requested colour, so a translucent panel does not get a
    // solid edge.
    image.SetColor(PANEL_RIM.WithAlpha(color.a));
    engine::GameObject& face = Stretch(scene, "Face", &o.transform());
    Inset(face, {6, 6}, {0, 0});
    auto& faceImage = face.AddComponent<engine::UiImage>();
    engine::Sprite sprite = engine::Sprite::RoundedBox(size, 40.0f);
    sprite.gradient = true;
    sprite.gradientTop = Shade(color, 1.08f);
    sprite.gradientBottom = Shade(color, 0.8f);
    faceImage.SetSprite(sprite);
    // A white tint leaves the gradient's colours as they are, since the face's colour is already
    // in the sprite.
    faceImage.SetColor({1, 1, 1, color.a});
    faceImage.SetRaycastTarget(false);
    return image;
}

// The size delta adds to the stretched size. On a 1080 by 1920 parent the backdrop becomes 9720 by
// 2340; at the entrance's starting scale of 0.92 its height is still about 2153, more than the
// 1920 it has to cover. A lower START_SCALE in ScreenEntrance would need a larger height here.
engine::UiImage& UiBuilder::Backdrop(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                                     engine::Color top, engine::Color bottom) {
    engine::GameObject& o = Stretch(scene, name, &parent);
    // Larger than its screen, so it still covers the edges while the screen's entrance scales it down, and
    // far wider, so that on a canvas that fills a landscape window it reaches across the bars (the gradient
    // runs top to bottom: the width changes no colour).
    o.rectTransform()->SetSizeDelta({8.0f * 1080.0f, 420});
    auto& image = o.AddComponent<engine::UiImage>();
    // GradientQuad takes the bottom colour first, the reverse of this method's own parameter
    // order.
    image.SetSprite(engine::Sprite::GradientQuad({1080, 1920}, bottom, top, 0.55f));
    image.SetColor(engine::Color::White());
    return image;
}

// `top` is the card's distance below the parent's top edge, and the other heights are offsets from
// it: with 400 the card sits at -400, the caption at -292, the number at -390 and the best row at
// -500. The labels are siblings of the panel, not its children, so moving the panel alone leaves
// them behind. The ScoreUI goes on `owner`, whose enabling then refreshes the numbers.
ScoreUI& UiBuilder::ScoreCard(engine::Scene& scene, engine::GameObject& owner, engine::Transform& parent, float top,
                              engine::Color color) {
    const engine::Vector2 anchor{0.5f, 1.0f};
    Panel(scene, "ScoreCard", parent, anchor, {0, -top}, {720, 300}, color);
    Label(scene, "ScoreCaption", parent, anchor, {0, 108 - top}, {600, 60}, 44, "SCORE").SetColor(TEXT_MUTED);
    auto& score = owner.AddComponent<ScoreUI>();
    score.m_ScoreKey = "SCORE";
    score.m_CurrentValue.m_TextValue = &Label(scene, "ScoreValue", parent, anchor, {0, 10 - top}, {640, 136}, 110, {}, "0");
    score.m_CurrentValue.m_TextValue->label().SetFontStyle(engine::FontStyle::Bold);
    // Caption and number share this parent so that ScoreUI can hide the whole row with one
    // SetActive while there is no best score.
    engine::GameObject& best = Place(scene, "Best", parent, anchor, {0, -100 - top}, {640, 70});
    Label(scene, "BestCaption", best.transform(), {0.5f, 0.5f}, {-90, 0}, {260, 70}, 46, "BEST").SetColor(ACCENT);
    score.m_BestValue.m_TextValue =
        &Label(scene, "BestValue", best.transform(), {0.5f, 0.5f}, {100, 0}, {260, 70}, 50, {}, "0");
    score.m_BestValue.m_TextValue->SetColor(ACCENT);
    score.m_BestScoreObject = &best;
    return score;
}

engine::UiImage& UiBuilder::Picture(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                                    engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                    const engine::Sprite& sprite, engine::Color color) {
    engine::GameObject& o = Place(scene, name, parent, anchor, position, size);
    auto& image = o.AddComponent<engine::UiImage>();
    image.SetSprite(sprite);
    image.SetColor(color);
    // Pictures are decoration and let presses through, so one laid over a button does not block
    // it.
    image.SetRaycastTarget(false);
    return image;
}

// Works like Picture for a sprite made of several parts, but returns the object, so a caller can
// move or hide it as one.
engine::GameObject& UiBuilder::Composed(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                                        engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                        const engine::ComposedSprite& picture, engine::Color tint) {
    engine::GameObject& o = Place(scene, name, parent, anchor, position, size);
    auto& image = o.AddComponent<engine::UiComposedImage>();
    image.SetComposedSprite(picture);
    image.SetColor(tint);
    image.SetRaycastTarget(false);
    return o;
}

namespace {

/// The lip and the shaded face of a button on `o`; returns the face (the graphic the
/// button tints when pressed or disabled).
engine::UiImage& ButtonBody(engine::Scene& scene, engine::GameObject& o, engine::Vector2 size, engine::Color color,
                            bool round) {
    // Corners are half the height up to a limit of 56: a button 100 high gets 50 and fully rounded
    // ends, one 130 high gets 56 and a short straight side.
    const float radius = round ? size.y * 0.5f : std::min(size.y * 0.5f, 56.0f);
    auto& lip = o.AddComponent<engine::UiImage>();
    lip.SetSprite(round ? engine::Sprite::Circle(size.x) : engine::Sprite::RoundedBox(size, radius));
    lip.SetColor(UiBuilder::Shade(color, 0.55f));
    // The lip is 7% of the height, kept between 5 and 12: 130 gives 9.1, while 60 would give 4.2
    // and is raised to 5.
    const float lipHeight = std::clamp(size.y * 0.07f, 5.0f, 12.0f);
    engine::GameObject& face = UiBuilder::Stretch(scene, "Face", &o.transform());
    engine::RectTransform& rt = *face.rectTransform();
    // The face is shorter than the button by the lip and moved up by half of that, so the top
    // edges meet and the darker lip shows along the bottom.
    rt.SetSizeDelta({0.0f, -lipHeight});
    rt.SetAnchoredPosition({0.0f, lipHeight * 0.5f});
    auto& faceImage = face.AddComponent<engine::UiImage>();
    engine::Sprite sprite = round ? engine::Sprite::Circle(size.x) : engine::Sprite::RoundedBox(size, radius);
    sprite.gradient = true;
    sprite.gradientTop = UiBuilder::Shade(color, 1.22f);
    sprite.gradientBottom = color;
    sprite.gradientCenter = 0.45f;
    faceImage.SetSprite(sprite);
    faceImage.SetColor(engine::Color::White().WithAlpha(color.a));
    // The face lies over the lip but takes no presses; they are left to the lip image on the
    // button's own object.
    faceImage.SetRaycastTarget(false);
    return faceImage;
}

}  // namespace

engine::Button& UiBuilder::MakeButton(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                                      engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                      std::string_view term, engine::Color color, std::string_view text) {
    engine::GameObject& o = Place(scene, name, parent, anchor, position, size);
    engine::UiImage& face = ButtonBody(scene, o, size, color, false);
    auto& button = o.AddComponent<engine::Button>();
    // The pressed and disabled tints go to the face, so the lip keeps its colour.
    button.SetTargetGraphic(&face);
    // This is half the lip height from ButtonBody, limits included (0.035 of the height, 2.5 to
    // 6), which centres the label on the raised face instead of on the whole button. Change the
    // two together.
    const float lift = std::clamp(size.y * 0.035f, 2.5f, 6.0f);
    engine::Text& label = Label(scene, "Label", o.transform(), {0.5f, 0.5f}, {0, lift}, {size.x - 24, size.y},
                                size.y * 0.40f, term, text);
    label.label().SetFontStyle(engine::FontStyle::Bold);
    label.SetColor(LabelColorFor(color));
    // The fit comes after the bold style, which widens the text. The label box is 24 narrower than
    // the button, so a long word shrinks before it reaches the edges.
    FitOneLine(label);
    return button;
}

engine::Button& UiBuilder::MakeIconButton(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                                          engine::Vector2 anchor, engine::Vector2 position, float diameter,
                                          const engine::ComposedSprite& icon, engine::Color color) {
    engine::GameObject& o = Place(scene, name, parent, anchor, position, {diameter, diameter});
    engine::UiImage& face = ButtonBody(scene, o, {diameter, diameter}, color, true);
    auto& button = o.AddComponent<engine::Button>();
    button.SetTargetGraphic(&face);
    // The icon takes 58% of the diameter and is raised a little towards the middle of the face: on
    // a button of 100 it is 58 wide and sits 3 above the centre.
    Composed(scene, "Icon", o.transform(), {0.5f, 0.5f}, {0, diameter * 0.03f}, {diameter * 0.58f, diameter * 0.58f},
             icon, LabelColorFor(color));
    return button;
}

engine::GameObject& UiBuilder::Badge(engine::Scene& scene, engine::Button& button, std::string_view term,
                                     engine::Color color) {
    const engine::Vector2 size{150, 64};
    // Hangs on the button's top right corner as its child, so it moves and hides with the button.
    // With this size the offset is 52.5 to the left and 9.6 up, which lets the badge stick out
    // over the edge.
    engine::GameObject& badge =
        Place(scene, "Badge", button.transform(), {1.0f, 1.0f}, {-size.x * 0.35f, size.y * 0.15f}, size);
    auto& image = badge.AddComponent<engine::UiImage>();
    image.SetSprite(engine::Sprite::RoundedBox(size, size.y * 0.5f));
    image.SetColor(color);
    // A tap on the badge goes through to the button under it.
    image.SetRaycastTarget(false);
    const engine::Color ink = LabelColorFor(color);
    // Measured from the badge's left edge, the icon covers 21 to 51 and the label box 54 to 144 of
    // the 150. A wider icon or label needs both positions worked out again.
    Composed(scene, "Play", badge.transform(), {0.0f, 0.5f}, {36, 0}, {30, 30}, PlayIcon(30), ink);
    // The label keeps to the right of the icon, however long its word is.
    engine::Text& label = Label(scene, "Label", badge.transform(), {0.5f, 0.5f}, {24, 0}, {90, size.y}, 36, term);
    label.label().SetFontStyle(engine::FontStyle::Bold);
    label.SetColor(ink);
    FitOneLine(label);
    // The tilt is on the badge itself, so the icon and label turn with it.
    badge.transform().SetLocalEulerAngles({0, 0, -8});
    return badge;
}

engine::GameObject& UiBuilder::Sign(engine::Scene& scene, engine::Transform& parent, engine::Vector2 position,
                                    float diameter, engine::Color color, std::string_view glyph,
                                    const engine::ComposedSprite& picture) {
    // The lighter rim is the sign's root and the disc lies on it at 88%: a diameter of 200 leaves
    // a disc of 176 and a rim 12 wide.
    engine::UiImage& rim = Picture(scene, "Sign", parent, {0.5f, 1.0f}, position, {diameter, diameter},
                                   engine::Sprite::Circle(diameter), Shade(color, 1.35f));
    engine::GameObject& sign = rim.gameObject();
    Picture(scene, "Disc", sign.transform(), {0.5f, 0.5f}, {0, 0}, {diameter * 0.88f, diameter * 0.88f},
            engine::Sprite::Circle(diameter), color);
    const engine::Color ink = LabelColorFor(color);
    // The picture wins when both are given; `glyph` is drawn only if the picture is empty.
    if (!picture.empty()) {
        Composed(scene, "Picture", sign.transform(), {0.5f, 0.5f}, {diameter * 0.04f, 0},
                 {diameter * 0.5f, diameter * 0.5f}, picture, ink);
    } else {
        engine::Text& label = Label(scene, "Glyph", sign.transform(), {0.5f, 0.5f}, {0, diameter * 0.02f},
                                    {diameter, diameter}, diameter * 0.6f, {}, glyph);
        label.label().SetFontStyle(engine::FontStyle::Bold);
        label.SetColor(ink);
    }
    return sign;
}

engine::ComposedSprite UiBuilder::GearIcon(float size) {
    engine::ComposedSprite gear({size, size});
    const float tooth = size * 0.2f;
    // Eight teeth around a disc, with a hole the button's face shows through as a darker ring.
    for (int i = 0; i < 4; ++i)
        gear.Add(engine::Sprite::RoundedBox({tooth, size * 0.96f}, tooth * 0.25f), {0, 0}, engine::Color::White(),
                 45.0f * static_cast<float>(i));
    // Each of the four bars runs through the centre and forms two opposite teeth, so turns of 0,
    // 45, 90 and 135 degrees give eight. At size 100 the bars reach 48 from the centre and the
    // disc 37, so the teeth stand out by 11.
    gear.Add(engine::Sprite::Circle(size * 0.74f), {0, 0});
    gear.Add(engine::Sprite::Circle(size * 0.32f), {0, 0}, {0.0f, 0.0f, 0.0f, 0.45f});
    return gear;
}

engine::ComposedSprite UiBuilder::PlayIcon(float size) {
    engine::ComposedSprite play({size, size});
    // The triangle's apex is at its top; turned a quarter clockwise it points right.
    play.Add(engine::Sprite::TriangleShape({size * 0.9f, size * 0.78f}), {size * 0.06f, 0}, engine::Color::White(),
             -90.0f);
    // At size 100 the turned triangle is 78 wide and 90 high. The shift of 6 makes it span -33 to
    // 45 around the centre, which offsets the visual weight of its broad left side.
    return play;
}

}  // namespace TarvelFramework
