/*
 * Turns a string into lines placed in a box, then into one texture drawn as a tinted quad. SetText
 * and SetStyle mark both the layout and the texture stale. EnsureLayout wraps and measures, Layout
 * places the lines for a given box, and Draw runs both before it decides whether to rasterise
 * again. Drawing at the same pixel size on the same backend reuses the texture, even when the box
 * has only moved.
 */
#include "engine/render/TextLabel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Painter.h"

namespace engine {

void TextLabel::SetText(std::string_view text) {
    if (text == m_Text) return;
    m_Text.assign(text);
    m_LayoutDirty = true;
    m_TextureDirty = true;
}

void TextLabel::SetStyle(const TextStyle& style) {
    if (style == m_Style) return;
    m_Style = style;
    m_LayoutDirty = true;
    m_TextureDirty = true;
}

void TextLabel::EnsureLayout(float width) {
    // Without wrapping the cache key is 0 whatever the box width, so resizing the box keeps the
    // cached lines.
    float wrapWidth = m_Style.wrap ? width : 0.0f;
    if (!m_LayoutDirty && wrapWidth == m_LayoutWidth) return;
    // A new wrap width can move the line breaks, so the pixels go stale too. PreferredSize with a
    // width other than the box's therefore costs a wrapping label a fresh texture at the next
    // Draw.
    if (wrapWidth != m_LayoutWidth) m_TextureDirty = true;
    m_LayoutDirty = false;
    m_LayoutWidth = wrapWidth;
    m_LayoutBox = {};
    FontLibrary& fonts = FontLibrary::Instance();
    std::vector<FontLibrary::LineRange> ranges;
    fonts.WrapLines(m_Text, m_Style.size, wrapWidth, m_Style.font, ranges);
    m_Lines.resize(ranges.size());
    float lineHeight = fonts.LineHeight(m_Style.size, m_Style.font) * m_Style.lineSpacing;
    float widest = 0.0f;
    for (size_t i = 0; i < ranges.size(); ++i) {
        Line& l = m_Lines[i];
        l.begin = ranges[i].begin;
        l.end = ranges[i].end;
        l.text.assign(m_Text, l.begin, l.end - l.begin);
        l.rect.width = fonts.MeasureWidth(l.text, m_Style.size, m_Style.font);
        l.rect.height = lineHeight;
        widest = std::max(widest, l.rect.width);
    }
    m_Size = {widest, lineHeight * static_cast<float>(m_Lines.size())};
    // No box of normal width equals -1, so the next Layout call cannot return early with lines
    // that have sizes but stale positions.
    m_LayoutBox.width = -1;  // positions are placed by Layout(box)
}

Vector2 TextLabel::PreferredSize(float width) {
    EnsureLayout(width);
    return m_Size;
}

const std::vector<TextLabel::Line>& TextLabel::Layout(const Rect& box) {
    EnsureLayout(box.width);
    if (m_LayoutBox.x == box.x && m_LayoutBox.y == box.y && m_LayoutBox.width == box.width &&
        m_LayoutBox.height == box.height)
        return m_Lines;
    m_LayoutBox = box;
    float top = box.y + box.height;
    // `top` is the upper edge of the text block, with y up. For a box from 0 to 100 and text 40
    // high, Middle gives 70, so the text spans 30 to 70, and Bottom gives 40.
    if (m_Style.alignV == TextAlignV::Middle) top = box.y + (box.height + m_Size.y) * 0.5f;
    else if (m_Style.alignV == TextAlignV::Bottom) top = box.y + m_Size.y;
    for (size_t i = 0; i < m_Lines.size(); ++i) {
        Rect& r = m_Lines[i].rect;
        r.y = top - r.height * static_cast<float>(i + 1);
        if (m_Style.alignH == TextAlignH::Left) r.x = box.x;
        else if (m_Style.alignH == TextAlignH::Center) r.x = box.x + (box.width - r.width) * 0.5f;
        else r.x = box.x + box.width - r.width;
    }
    return m_Lines;
}

void TextLabel::Draw(Painter& painter, const Rect& box, const Affine2& model, Color color) {
    if (m_Text.empty() || color.a <= 0.0f) return;
    const Affine2 toWindow = painter.view() * model;
    const float scale = toWindow.LinearScale();
    // The font is rasterised at its on-screen size: style size 48 at scale 0.5 gives 24 pixels.
    const int px = static_cast<int>(std::lround(m_Style.size * scale));
    if (px < 1) return;
    // Must come before the texture check below, because laying out at a new wrap width sets
    // m_TextureDirty.
    const std::vector<Line>& lines = Layout(box);
    if (lines.empty()) return;
    RenderBackend& backend = painter.backend();
    FontLibrary& fonts = FontLibrary::Instance();

    const int skip = static_cast<int>(std::lround(fonts.LineHeight(static_cast<float>(px), m_Style.font) * m_Style.lineSpacing));
    if (m_TextureDirty || px != m_TexturePixelSize || !m_Texture.ValidFor(backend)) {
        m_TextureDirty = false;
        m_TexturePixelSize = px;
        m_Texture.Reset();
        // Rasterise every line, then lay them into one white texture aligned as the label is.
        int width = 0;
        int lineHeightPx = 0;
        for (const Line& l : lines)
            if (fonts.RasterizeLine(l.text, px, m_Style.font, m_LineImage)) {
                width = std::max(width, m_LineImage.width());
                lineHeightPx = std::max(lineHeightPx, m_LineImage.height());
            }
        if (width == 0) return;
        // The last line needs its full image height, not just the line step: three lines with a
        // step of 20 and a tallest image of 24 need 64 rows.
        int height = skip * static_cast<int>(lines.size() - 1) + lineHeightPx;
        m_Composite.Resize(width, height);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (!fonts.RasterizeLine(lines[i].text, px, m_Style.font, m_LineImage)) continue;
            int x0 = 0;
            if (m_Style.alignH == TextAlignH::Center) x0 = (width - m_LineImage.width()) / 2;
            else if (m_Style.alignH == TextAlignH::Right) x0 = width - m_LineImage.width();
            int y0 = skip * static_cast<int>(i);
            for (int y = 0; y < m_LineImage.height() && y0 + y < height; ++y)
                std::memcpy(m_Composite.data() + static_cast<size_t>(y0 + y) * m_Composite.pitch() + static_cast<size_t>(x0) * 4,
                            m_LineImage.data() + static_cast<size_t>(y) * m_LineImage.pitch(),
                            static_cast<size_t>(m_LineImage.pitch()));
        }
        TextureId id = backend.CreateTexture(width, height, m_Composite.data());
        if (!id) return;
        m_Texture = Texture(backend, id, width, height);
        ++m_RasterizeCount;
    }
    if (!m_Texture.id()) return;

    // The texture's pixels map one to one onto window pixels.
    const float w = static_cast<float>(m_Texture.width()) / scale;
    // Dividing by the scale undoes the view and model scaling: 96 texture pixels at scale 2 become
    // 48 local units.
    const float h = static_cast<float>(m_Texture.height()) / scale;
    float top = lines.front().rect.y + lines.front().rect.height;
    float x = box.x;
    if (m_Style.alignH == TextAlignH::Center) x = box.x + (box.width - w) * 0.5f;
    else if (m_Style.alignH == TextAlignH::Right) x = box.x + box.width - w;
    Rect quad{x, top - h, w, h};
    // Unrotated text is put on whole pixels so that glyphs stay sharp.
    if (std::fabs(toWindow.b) < 1e-6f && std::fabs(toWindow.c) < 1e-6f) {
        Vector2 corner = toWindow.Apply({quad.x, quad.y + quad.height});
        Vector2 snapped{std::round(corner.x), std::round(corner.y)};
        // The rounding offset is found in window pixels and taken back to local units as a vector,
        // so translation plays no part. A corner at x 10.3 moves by -0.3 pixels, which at scale 2
        // is -0.15 units.
        Vector2 delta = toWindow.Inverse().ApplyVector(snapped - corner);
        quad.x += delta.x;
        quad.y += delta.y;
    }
    painter.DrawTexture(m_Texture, quad, model, color);
}

}  // namespace engine
