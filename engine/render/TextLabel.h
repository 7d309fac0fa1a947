#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Affine2.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Image.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Painter;

enum class TextAlignH : uint8_t { Left, Center, Right };
enum class TextAlignV : uint8_t { Top, Middle, Bottom };

/// How a label is set. `size` is in local units of the box it is drawn in (design pixels for UI text).
struct TextStyle {
    float size = 48.0f;
    FontStyle font = FontStyle::Regular;
    TextAlignH alignH = TextAlignH::Center;
    TextAlignV alignV = TextAlignV::Middle;
    /// Wrap at the box width (otherwise only at '\n').
    bool wrap = true;
    /// Multiplier of the font's line height.
    float lineSpacing = 1.0f;
    bool operator==(const TextStyle&) const = default;
};

/// One text label: lays its text out in a box, rasterises it once into a texture and draws that texture,
/// tinted, until the text, the style, the box width or the on-screen scale change. Colour and alpha changes
/// cost nothing (the texture is white and tinted when drawn). Owned by a UI Text component; move-only.
///
///   TextLabel label;  label.SetText("LEVEL 3");  label.SetStyle({.size = 64});
///   label.Draw(painter, rect, Affine2::FromTransform(rt), Color::White());   // in DrawOverlay
class TextLabel {
public:
    TextLabel() = default;
    TextLabel(TextLabel&&) = default;
    TextLabel& operator=(TextLabel&&) = default;

    void SetText(std::string_view text);
    const std::string& text() const { return m_Text; }
    void SetStyle(const TextStyle& style);
    const TextStyle& style() const { return m_Style; }
    /// Local units (design pixels for UI text): the height of the em square.
    void SetFontSize(float size);
    void SetFontStyle(FontStyle font);
    void SetAlignment(TextAlignH h, TextAlignV v);
    void SetWrap(bool wrap);
    void SetLineSpacing(float spacing);

    /// Font metrics come from a face opened at the size in pixels, far too coarse at a size of a world unit
    /// or less: below `size` local units the label is laid out that many times larger and drawn that much
    /// smaller (world text sets this; 0, the default, never does). Lines and sizes read in local units.
    void SetLayoutFloor(float size);
    /// Called after every change of text or style (the UI text marks its layout with it).
    void SetOnChange(std::function<void()> onChange) { m_OnChange = std::move(onChange); }

    /// One laid-out line: its text, where it sits in the box (local units, y up) and which bytes of text()
    /// it shows (for link hit tests).
    struct Line {
        std::string text;
        Rect rect;
        size_t begin = 0, end = 0;
    };
    /// The lines as drawn in `box` (laid out again only when something changed).
    const std::vector<Line>& Layout(const Rect& box);
    /// Width and height the text needs when wrapped at `width` (<= 0: no wrapping).
    Vector2 PreferredSize(float width);

    /// Draws inside `box` (local coordinates) mapped by `model` into the painter's current space.
    /// Text wider than the box when not wrapped, or taller than it, overflows around the alignment point.
    void Draw(Painter& painter, const Rect& box, const Affine2& model, Color color);

    /// Times the texture was rasterised (tests check the cache with it).
    int rasterizeCount() const { return m_RasterizeCount; }

private:
    void EnsureLayout(float width);
    /// Layout in the label's own (possibly larger) layout units.
    const std::vector<Line>& LaidOut(const Rect& box);
    /// How much larger than its local units the label is laid out (see SetLayoutFloor).
    float LayoutScale() const;
    void Changed();

    std::string m_Text;
    TextStyle m_Style;
    TextStyle m_Laid;  // m_Style at the size it is laid out at
    float m_LayoutFloor = 0.0f;
    std::function<void()> m_OnChange;
    std::vector<Line> m_LocalLines;  // m_Lines in local units, when laid out larger
    // Layout cache.
    std::vector<Line> m_Lines;
    std::vector<std::string> m_Scratch;
    float m_LayoutWidth = -1;
    bool m_LayoutDirty = true;
    Vector2 m_Size;
    Rect m_LayoutBox{};
    // Texture cache.
    Texture m_Texture;
    int m_TexturePixelSize = 0;
    float m_TextureWidth = -1;
    bool m_TextureDirty = true;
    int m_RasterizeCount = 0;
    Image m_LineImage, m_Composite;
};

}  // namespace engine
