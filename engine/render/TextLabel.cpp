/*
 * Breaks a text into lines, places them in a box and draws them as one texture that is tinted when
 * drawn. Work is cached in stages: setters mark layout and texture stale, EnsureLayout wraps and
 * measures, LaidOut places the lines, and Draw rasterises again only when it must. All of this
 * happens at the size in m_Laid, which is the style's size raised to a floor; Layout and
 * PreferredSize convert to and from the caller's units.
 */
#include "engine/render/TextLabel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Painter.h"

namespace engine {

// Setting the same text again keeps the layout and texture and does not call back, so it is cheap
// to do every frame.
void TextLabel::SetText(std::string_view text) {
    if (text == m_Text) return;
    m_Text.assign(text);
    m_LayoutDirty = true;
    m_TextureDirty = true;
    // Comes last, so a callback that measures the label already gets the new text.
    Changed();
}

void TextLabel::SetStyle(const TextStyle& style) {
    if (style == m_Style) return;
    m_Style = style;
    m_Laid = style;
    // LayoutScale reads m_Style, so the new style must be stored first. With size 0.5 and a floor
    // of 16 the scale is 32 and the text is laid out at 16.
    m_Laid.size = style.size * LayoutScale();
    m_LayoutDirty = true;
    m_TextureDirty = true;
    Changed();
}

// This and the setters below change a copy and pass it to SetStyle, which alone compares, updates
// m_Laid and marks things stale.
void TextLabel::SetFontSize(float size) {
    TextStyle s = m_Style;
    s.size = size;
    SetStyle(s);
}

void TextLabel::SetFontStyle(FontStyle font) {
    TextStyle s = m_Style;
    s.font = font;
    SetStyle(s);
}

void TextLabel::SetAlignment(TextAlignH h, TextAlignV v) {
    TextStyle s = m_Style;
    s.alignH = h;
    s.alignV = v;
    SetStyle(s);
}

void TextLabel::SetWrap(bool wrap) {
    TextStyle s = m_Style;
    s.wrap = wrap;
    SetStyle(s);
}

void TextLabel::SetLineSpacing(float spacing) {
    TextStyle s = m_Style;
    s.lineSpacing = spacing;
    SetStyle(s);
}

void TextLabel::SetLayoutFloor(float size) {
    if (size == m_LayoutFloor) return;
    m_LayoutFloor = size;
    m_Laid.size = m_Style.size * LayoutScale();
    m_LayoutDirty = true;
    m_TextureDirty = true;
}

// How many times larger than its style the text is laid out: size 4 with a floor of 16 gives 4,
// size 20 gives 1. A size of zero or less also gives 1, which avoids dividing by it.
float TextLabel::LayoutScale() const {
    const float size = m_Style.size;
    return size > 0.0f && size < m_LayoutFloor ? m_LayoutFloor / size : 1.0f;
}

void TextLabel::Changed() {
    if (m_OnChange) m_OnChange();
}

// `width` is in laid-out units. Without wrapping it counts as 0, so a changing box width does not
// cause a new layout.
void TextLabel::EnsureLayout(float width) {
    float wrapWidth = m_Laid.wrap ? width : 0.0f;
    if (!m_LayoutDirty && wrapWidth == m_LayoutWidth) return;
    // Lines may break elsewhere at another width, so the drawn texture no longer fits.
    if (wrapWidth != m_LayoutWidth) m_TextureDirty = true;
    m_LayoutDirty = false;
    m_LayoutWidth = wrapWidth;
    m_LayoutBox = {};
    FontLibrary& fonts = FontLibrary::Instance();
    std::vector<FontLibrary::LineRange> ranges;
    fonts.WrapLines(m_Text, m_Laid.size, wrapWidth, m_Laid.font, ranges);
    m_Lines.resize(ranges.size());
    float lineHeight = fonts.LineHeight(m_Laid.size, m_Laid.font) * m_Laid.lineSpacing;
    float widest = 0.0f;
    for (size_t i = 0; i < ranges.size(); ++i) {
        Line& l = m_Lines[i];
        l.begin = ranges[i].begin;
        l.end = ranges[i].end;
        l.text.assign(m_Text, l.begin, l.end - l.begin);
        l.rect.width = fonts.MeasureWidth(l.text, m_Laid.size, m_Laid.font);
        l.rect.height = lineHeight;
        widest = std::max(widest, l.rect.width);
    }
    m_Size = {widest, lineHeight * static_cast<float>(m_Lines.size())};
    // A box of zero or more width cannot equal this, so the next LaidOut places the new lines even
    // in the same box.
    m_LayoutBox.width = -1;  // positions are placed by Layout(box)
}

// Shares its cache with drawing: measuring wrapped text at a width other than the box's makes the
// next Draw wrap and rasterise again.
Vector2 TextLabel::PreferredSize(float width) {
    const float k = LayoutScale();
    EnsureLayout(width * k);
    return m_Size * (1.0f / k);
}

// The returned lines belong to the label and hold until the next layout. At a scale other than 1
// they are a converted copy, since Draw needs the originals.
const std::vector<TextLabel::Line>& TextLabel::Layout(const Rect& local) {
    const float k = LayoutScale();
    if (k == 1.0f) return LaidOut(local);
    const std::vector<Line>& laid = LaidOut({local.x * k, local.y * k, local.width * k, local.height * k});
    m_LocalLines = laid;
    for (Line& l : m_LocalLines) l.rect = {l.rect.x / k, l.rect.y / k, l.rect.width / k, l.rect.height / k};
    return m_LocalLines;
}

// Places the lines for `box`, y pointing up, and does nothing when the box is the same as last
// time.
const std::vector<TextLabel::Line>& TextLabel::LaidOut(const Rect& box) {
    EnsureLayout(box.width);
    if (m_LayoutBox.x == box.x && m_LayoutBox.y == box.y && m_LayoutBox.width == box.width &&
        m_LayoutBox.height == box.height)
        return m_Lines;
    m_LayoutBox = box;
    float top = box.y + box.height;
    // For a box from 0 to 100 and text 40 high, the top is at 70 in the middle case, 40 at the
    // bottom and 100 otherwise.
    if (m_Laid.alignV == TextAlignV::Middle) top = box.y + (box.height + m_Size.y) * 0.5f;
    else if (m_Laid.alignV == TextAlignV::Bottom) top = box.y + m_Size.y;
    for (size_t i = 0; i < m_Lines.size(); ++i) {
        Rect& r = m_Lines[i].rect;
        // A rectangle's y is its lower edge, so the first line lies one height below the top.
        r.y = top - r.height * static_cast<float>(i + 1);
        if (m_Laid.alignH == TextAlignH::Left) r.x = box.x;
        else if (m_Laid.alignH == TextAlignH::Center) r.x = box.x + (box.width - r.width) * 0.5f;
        else r.x = box.x + box.width - r.width;
    }
    return m_Lines;
}

void TextLabel::Draw(Painter& painter, const Rect& local, const Affine2& localModel, Color color) {
    if (m_Text.empty() || color.a <= 0.0f) return;
    // Laid out larger than its local units (small world text): drawn that much smaller.
    const float k = LayoutScale();
    const Rect box = k == 1.0f ? local : Rect{local.x * k, local.y * k, local.width * k, local.height * k};
    // The box grows by k and the model shrinks by k, so the text covers the same place while
    // layout works at the larger size.
    const Affine2 model = k == 1.0f ? localModel : localModel * Affine2::Scaling({1.0f / k, 1.0f / k});
    const Affine2 toWindow = painter.view() * model;
    const float scale = toWindow.LinearScale();
    // The font size in window pixels, so text is rasterised at the size it is seen; 16 at a scale
    // of 1.5 gives 24. Below one pixel nothing is drawn.
    const int px = static_cast<int>(std::lround(m_Laid.size * scale));
    if (px < 1) return;
    const std::vector<Line>& lines = LaidOut(box);
    if (lines.empty()) return;
    RenderBackend& backend = painter.backend();
    FontLibrary& fonts = FontLibrary::Instance();

    const int skip = static_cast<int>(std::lround(fonts.LineHeight(static_cast<float>(px), m_Laid.font) * m_Laid.lineSpacing));
    // Moving the label or changing its colour keeps the texture; a zoom that changes the rounded
    // pixel size does not.
    if (m_TextureDirty || px != m_TexturePixelSize || !m_Texture.ValidFor(backend)) {
        m_TextureDirty = false;
        m_TexturePixelSize = px;
        m_Texture.Reset();
        // Rasterise every line, then lay them into one white texture aligned as the label is.
        int width = 0;
        int lineHeightPx = 0;
        for (const Line& l : lines)
            if (fonts.RasterizeLine(l.text, px, m_Laid.font, m_LineImage)) {
                width = std::max(width, m_LineImage.width());
                lineHeightPx = std::max(lineHeightPx, m_LineImage.height());
            }
        if (width == 0) return;
        // The last line needs its full image height, not just the step: three lines with a step of
        // 20 and a height of 24 take 64 rows.
        int height = skip * static_cast<int>(lines.size() - 1) + lineHeightPx;
        m_Composite.Resize(width, height);
        for (size_t i = 0; i < lines.size(); ++i) {
            // A line that gives no image still keeps its place, because rows are counted by line
            // index.
            if (!fonts.RasterizeLine(lines[i].text, px, m_Laid.font, m_LineImage)) continue;
            // The texture is as wide as the widest line, so the offset is never negative: a 60
            // pixel line in 100 is centred at 20.
            int x0 = 0;
            if (m_Laid.alignH == TextAlignH::Center) x0 = (width - m_LineImage.width()) / 2;
            else if (m_Laid.alignH == TextAlignH::Right) x0 = width - m_LineImage.width();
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
    const float h = static_cast<float>(m_Texture.height()) / scale;
    float top = lines.front().rect.y + lines.front().rect.height;
    float x = box.x;
    if (m_Laid.alignH == TextAlignH::Center) x = box.x + (box.width - w) * 0.5f;
    else if (m_Laid.alignH == TextAlignH::Right) x = box.x + box.width - w;
    Rect quad{x, top - h, w, h};
    // Unrotated text is put on whole pixels so that glyphs stay sharp.
    if (std::fabs(toWindow.b) < 1e-6f && std::fabs(toWindow.c) < 1e-6f) {
        // Rounds the upper left corner in the window and brings the shift back into model units. A
        // corner at 10.3, 20.6 moves to 10, 21, and the size is already whole pixels, so the other
        // edges follow.
        Vector2 corner = toWindow.Apply({quad.x, quad.y + quad.height});
        Vector2 snapped{std::round(corner.x), std::round(corner.y)};
        Vector2 delta = toWindow.Inverse().ApplyVector(snapped - corner);
        quad.x += delta.x;
        quad.y += delta.y;
    }
    painter.DrawTexture(m_Texture, quad, model, color);
}

}  // namespace engine
