/*
 * Turns text with link tags into a drawn label whose linked words can be coloured and hit-tested.
 * SetText splits the markup into plain text, which goes to the label, and byte ranges, which stay
 * here. GetLinkRects maps those ranges onto the laid-out lines, and both the hit test and the
 * drawing take their rectangles from it, so what reacts to a pointer matches what is highlighted.
 * Changes reported by the label reach the surrounding layout through MarkLayout.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiSettings.h"

namespace engine {

Text::Text() {
    // Comes before the callback is installed, so this change cannot reach MarkLayout, which needs
    // the game object.
    m_Label.SetFontSize(UiSettings::DEFAULT_FONT_SIZE);
    // Set before the text is on an object: every later change of text or style marks the layout.
    m_Label.SetOnChange([this] { MarkLayout(); });
}

// Links do not nest: while one is open, another opening tag is copied as text. For "a", an opening
// tag, "bc", a closing tag and "d", the display is "abcd" and the link covers bytes [1, 3).
void Text::ParseLinks(std::string_view text, std::string& display, std::vector<Link>& links) {
    display.clear();
    links.clear();
    constexpr std::string_view kOpen = "<link=";
    constexpr std::string_view kClose = "</link>";
    bool open = false;
    size_t i = 0;
    while (i < text.size()) {
        // Both marks start with '<': the text up to the next one is copied as it is.
        const size_t mark = std::min(text.find('<', i), text.size());
        display.append(text, i, mark - i);
        i = mark;
        if (i == text.size()) break;
        if (!open && text.compare(i, kOpen.size(), kOpen) == 0) {
            size_t close = text.find('>', i + kOpen.size());
            if (close != std::string_view::npos) {
                std::string_view id = text.substr(i + kOpen.size(), close - i - kOpen.size());
                // Only a matching pair of quotes is stripped. The size check keeps a lone quote
                // from counting as both ends of a pair.
                if (id.size() >= 2 && (id.front() == '"' || id.front() == '\'') && id.back() == id.front())
                    id = id.substr(1, id.size() - 2);
                links.push_back({std::string(id), display.size(), display.size()});
                open = true;
                i = close + 1;
                continue;
            }
        }
        if (open && text.compare(i, kClose.size(), kClose) == 0) {
            links.back().end = display.size();
            open = false;
            i += kClose.size();
            continue;
        }
        // No usable tag starts here, so one byte is copied to move past the '<' and the scan
        // resumes behind it.
        display += text[i++];
    }
    if (open) links.back().end = display.size();
}

void Text::SetText(std::string_view text) {
    if (text == m_Text) return;
    m_Text = text;
    ParseLinks(m_Text, m_Display, m_Links);
    m_Label.SetText(m_Display);
}

void Text::MarkLayout() {
    if (RectTransform* rt = gameObject().rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

const std::vector<TextLabel::Line>& Text::Lines() { return m_Label.Layout(rectTransform().rect()); }

void Text::GetLinkRects(int index, std::vector<Rect>& out) {
    out.clear();
    if (index < 0 || index >= static_cast<int>(m_Links.size())) return;
    const Link& link = m_Links[static_cast<size_t>(index)];
    FontLibrary& fonts = FontLibrary::Instance();
    const TextStyle& st = style();
    for (const auto& line : Lines()) {
        // Cuts the link to this line. A link [4, 12) over lines [0, 8) and [9, 15) yields 4 to 8,
        // then 9 to 12, which is 0 to 3 within the second line.
        size_t s = std::max(link.begin, line.begin), e = std::min(link.end, line.end);
        if (s >= e) continue;
        // Offsets into the line's own text; spaces dropped at a break lie outside [begin, end).
        size_t a = std::min(s - line.begin, line.text.size()), b = std::min(e - line.begin, line.text.size());
        std::string_view lineText = line.text;
        float x0 = line.rect.x + fonts.MeasureWidth(lineText.substr(0, a), st.size, st.font);
        float x1 = line.rect.x + fonts.MeasureWidth(lineText.substr(0, b), st.size, st.font);
        out.push_back({x0, line.rect.y, x1 - x0, line.rect.height});
    }
}

int Text::FindIntersectingLink(Vector2 designPosition) {
    if (m_Links.empty()) return -1;
    // Link rectangles are in local coordinates, so the pointer is converted once, before the loop.
    Vector3 local = rectTransform().InverseTransformPoint(Canvas::DesignToWorldFor(transform(), designPosition));
    std::vector<Rect> rects;
    for (int i = 0; i < static_cast<int>(m_Links.size()); ++i) {
        GetLinkRects(i, rects);
        for (const Rect& r : rects)
            if (r.Contains({local.x, local.y})) return i;
    }
    return -1;
}

void Text::DrawGraphic(Painter& painter, const Affine2& model, float groupAlpha) {
    Color c = DrawColor(groupAlpha);
    if (c.a <= 0.0f || m_Label.text().empty()) return;
    const Rect box = rectTransform().rect();
    m_Label.Draw(painter, box, model, c);
    if (m_Links.empty() || m_LinkColor.a <= 0.0f) return;
    // The linked words are drawn again in the link colour, clipped to their own rectangles, and underlined,
    // so a reader can see what a tap on them opens.
    Color link = m_LinkColor;
    // Multiplied by the text's final alpha, so links fade along with the words around them.
    link.a *= c.a;
    // Six percent of the font size, but at least 2: size 20 gives 2, size 50 gives 3.
    const float thickness = std::max(2.0f, style().size * 0.06f);
    for (int i = 0; i < static_cast<int>(m_Links.size()); ++i) {
        GetLinkRects(i, m_LinkRects);
        for (const Rect& r : m_LinkRects) {
            // All four corners are needed because under a rotated model two opposite ones would
            // not bound the rectangle.
            Vector2 corners[4] = {model.Apply(r.min()), model.Apply({r.x, r.y + r.height}), model.Apply(r.max()),
                                  model.Apply({r.x + r.width, r.y})};
            painter.PushClip(Rect::Enclosing(corners, 4));
            m_Label.Draw(painter, box, model, link);
            painter.PopClip();
            painter.FillRect({r.x, r.y + r.height * 0.1f, r.width, thickness}, model, link);
        }
    }
}

}  // namespace engine
