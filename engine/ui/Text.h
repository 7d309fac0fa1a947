#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/TextLabel.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

/// A UI label: DejaVu Sans through SDL_ttf, laid out in its rectangle with its alignment and wrapping,
/// rasterised once and cached until the text, the style or the rectangle's width change (colour and alpha
/// are free). The text may carry links, `<link="https://…">shown words</link>` (quotes optional): the tags
/// are not shown, the words are, and FindIntersectingLink tells which link a pointer position is over.
class Text : public Graphic, public ILayoutElement {
public:
    struct Link {
        std::string id;     // what the tag names (an address)
        size_t begin = 0;   // first byte in displayText()
        size_t end = 0;     // one past the last byte
    };

    Text();

    /// The text as set, link tags included.
    const std::string& text() const { return m_Text; }
    void SetText(std::string_view text);
    /// The text as shown: link tags removed.
    const std::string& displayText() const { return m_Label.text(); }
    const std::vector<Link>& links() const { return m_Links; }

    /// How the text is set: size (design pixels), font, alignment, wrapping, line spacing. Change it through
    /// `label()` (`text.label().SetFontSize(40)`); the layout around it follows.
    const TextStyle& style() const { return m_Label.style(); }
    /// Design pixels (height of the em square).
    float fontSize() const { return style().size; }
    /// The label that sets and draws the text: its style setters are the text's. Set the text itself with
    /// SetText, which reads the link markup.
    TextLabel& label() { return m_Label; }

    /// Colour of linked words and of the line drawn under them. Fully transparent (the default) draws links
    /// like the rest of the text.
    Color linkColor() const { return m_LinkColor; }
    void SetLinkColor(Color color) { m_LinkColor = color; }

    /// The index in links() of the link under a design position, or -1.
    int FindIntersectingLink(Vector2 designPosition);
    /// The rectangles (local coordinates, one per line it spans) a link covers as laid out now.
    void GetLinkRects(int index, std::vector<Rect>& out);
    /// Size the text needs when wrapped at `width` design pixels (<= 0: no wrapping).
    Vector2 PreferredSize(float width) { return m_Label.PreferredSize(width); }
    float PreferredHeightFor(float width) override { return m_Label.PreferredSize(width).y; }

    /// The lines as drawn in the current rectangle.
    const std::vector<TextLabel::Line>& Lines();
    /// Times the label texture was rasterised (the cache shows in it).
    int rasterizeCount() const { return m_Label.rasterizeCount(); }

    void DrawGraphic(Painter& painter, const Affine2& model, float groupAlpha) override;

    /// Splits `<link=…>…</link>` markup into the shown text and its links. Unclosed links end with the text;
    /// a stray closing tag or an unfinished opening tag is shown as it is.
    static void ParseLinks(std::string_view text, std::string& display, std::vector<Link>& links);

private:
    void MarkLayout();

    std::string m_Text;
    std::string m_Display;
    std::vector<Link> m_Links;
    TextLabel m_Label;
    Color m_LinkColor = Color::Clear();
    std::vector<Rect> m_LinkRects;  // reused while drawing links, so steady frames allocate nothing
};

}  // namespace engine
