/*
 * Checks text from measurement to pixels. The first tests ask the shared font library for widths,
 * line heights and wrapped lines, and compare its widths with those of fonts opened straight
 * through SDL_ttf. The later ones draw a label through an overlay into the fixture's image and
 * scan it for where the text landed, count how often the label rasterises, or read its line
 * rectangles without drawing. Boxes are given in design units with y up, while the scanned pixels
 * count y downwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#if RINGSHOT_SDL_AT_RUNTIME
#include <SDL.h>
#include <SDL_ttf.h>
#endif

#include "engine/render/FontLibrary.h"
#include "engine/render/IOverlayDrawer.h"
#include "engine/render/Painter.h"
#include "engine/render/TextLabel.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

TEST(RenderFonts, MeasuresAndWrapsWithTheDejaVuFont) {
    FontLibrary& fonts = FontLibrary::Instance();
    ASSERT_TRUE(fonts.Available()) << fonts.FontPath(FontStyle::Regular) << " missing (fonts-dejavu-core)";
    float w = fonts.MeasureWidth("LEVEL 12", 40);
    EXPECT_GT(w, 100);
    // Widths need not scale exactly with the size: the slack is 4% of w, so 2% of the doubled
    // width.
    EXPECT_NEAR(fonts.MeasureWidth("LEVEL 12", 80), 2 * w, 0.04f * w);
    EXPECT_GT(fonts.MeasureWidth("LEVEL 12", 40, FontStyle::Bold), w);
    EXPECT_NEAR(fonts.LineHeight(40), 40 * 1.16f, 4.0f);

    // The limit is one pixel more than "Tap to throw" needs, so those three words just fit and the
    // next one has to wrap.
    const float width = fonts.MeasureWidth("Tap to throw", 40) + 1;
    struct Case {
        std::string text;
        float maxWidth;
        std::vector<std::string> lines;
    };
    // The table fixes the wrapping rules: a newline forces a break, inner double spaces stay, an
    // empty paragraph or an empty text still gives one empty line, and a limit of 0 turns wrapping
    // off. A word wider than the limit is split between letters, so ten Ms at a width for four
    // come out as 4, 4 and 2.
    const std::vector<Case> cases = {
        {"Tap to throw the bubble", width, {"Tap to throw", "the bubble"}},
        {"Tap to throw", width, {"Tap to throw"}},
        {"Tap  to\nthrow", width, {"Tap  to", "throw"}},
        {"one\n\ntwo", width, {"one", "", "two"}},
        {"", width, {""}},
        {"Tap to throw the bubble", 0, {"Tap to throw the bubble"}},
        {"MMMMMMMMMM", fonts.MeasureWidth("MMMM", 40) + 1, {"MMMM", "MMMM", "MM"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        fonts.WrapLines(c.text, 40, c.maxWidth, FontStyle::Regular, lines);
        EXPECT_EQ(lines, c.lines) << c.text;
        if (c.maxWidth > 0) {
            for (const auto& l : lines) EXPECT_LE(fonts.MeasureWidth(l, 40), c.maxWidth) << l;
        }
    }
}

#if RINGSHOT_SDL_AT_RUNTIME
// The fonts the library opens share their file's layout tables among sizes; a font opened from a stream of its
// own gets HarfBuzz's own face. Both must shape alike: kerning ("AV", "TA", "Wa") and accents included, at any
// size, whichever size came first.
TEST(RenderFonts, EverySizeOfAFontFileShapesAsAFontOpenedOnItsOwn) {
    FontLibrary& fonts = FontLibrary::Instance();
    ASSERT_TRUE(fonts.Available());
    const std::vector<std::string> texts = {"AVATAR WAVE", "Nível concluído!", "¡Toca para lanzar!", "LEVEL 12 +250",
                                            "Wa To Ty"};
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
        std::ifstream in(fonts.FontPath(style), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty()) << fonts.FontPath(style);
        for (int px : {150, 13, 40, 57}) {
            // SDL_RWFromConstMem reads the bytes in place, so the string must outlive the font;
            // the 1 lets closing the font free the stream too.
            TTF_Font* own = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, px);
            ASSERT_NE(own, nullptr);
            for (const std::string& text : texts) {
                int w = 0, h = 0;
                ASSERT_EQ(TTF_SizeUTF8(own, text.c_str(), &w, &h), 0);
                // Compared with no tolerance: both sides must come to the same whole number of
                // pixels.
                EXPECT_EQ(fonts.MeasureWidth(text, static_cast<float>(px), style), static_cast<float>(w))
                    << text << " at " << px << " px";
            }
            TTF_CloseFont(own);
        }
    }
}
#endif

// Hands its public label, box and colour over anew at each draw, so a test can change them between
// frames without adding the overlay again.
class LabelOverlay : public IOverlayDrawer {
public:
    int OverlayOrder() const override { return 0; }
    void DrawOverlay(Painter& p) override { label.Draw(p, box, Affine2::Identity(), color); }
    TextLabel label;
    Rect box{200, 800, 680, 300};
    Color color = Color::White();
};

class RenderText : public rendertest::RenderScene {
protected:
    /// Window-pixel bounds of everything brighter than the background.
    struct Bounds {
        // Inverted limits: the first ink pixel replaces all four, and right stays at -1 when
        // nothing was drawn.
        int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    };
    Bounds InkBounds() {
        Draw();
        Bounds b;
        // A pixel is judged by its red channel alone; values up to 100 count as background, which
        // also drops the faintest edges of the glyphs.
        for (int y = 0; y < m_Image.height(); ++y)
            for (int x = 0; x < m_Image.width(); ++x)
                if (m_Image.GetPixel(x, y).r > 100) {
                    b.left = std::min(b.left, x);
                    b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y);
                    b.bottom = std::max(b.bottom, y);
                }
        return b;
    }
    LabelOverlay m_Overlay;
};

TEST_F(RenderText, DrawsInsideItsBoxWhereTheAlignmentSays) {
    render().AddOverlay(m_Overlay);
    m_Overlay.label.SetText("Wave 3 of 5 - well done");
    // The box in window pixels (scale 0.5, design y up): x 100..440, y 410..560.
    const int boxLeft = 100, boxRight = 440, boxTop = 410, boxBottom = 560;
    struct Case {
        const char* name;
        TextAlignH h;
        TextAlignV v;
    };
    const Case cases[] = {
        {"upper left", TextAlignH::Left, TextAlignV::Top},     {"centre", TextAlignH::Center, TextAlignV::Middle},
        {"lower right", TextAlignH::Right, TextAlignV::Bottom}, {"upper right", TextAlignH::Right, TextAlignV::Top},
    };
    // One label is restyled for each case, so a layout kept from the previous alignment would show
    // up as misplaced ink.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Overlay.label.SetStyle({.size = 60, .alignH = c.h, .alignV = c.v});
        Bounds b = InkBounds();
        ASSERT_GE(b.right, 0) << "no text drawn";
        EXPECT_GE(b.left, boxLeft);
        EXPECT_LE(b.right, boxRight);
        EXPECT_GE(b.top, boxTop);
        EXPECT_LE(b.bottom, boxBottom);
        // Two lines at this size: the label wraps inside the box.
        EXPECT_EQ(m_Overlay.label.Layout(m_Overlay.box).size(), 2u);
        const int slack = 12;  // side bearing and the space under the last line
        if (c.h == TextAlignH::Left) {
            EXPECT_LE(b.left - boxLeft, slack);
        }
        if (c.h == TextAlignH::Right) {
            EXPECT_LE(boxRight - b.right, slack);
        }
        if (c.h == TextAlignH::Center) {
            EXPECT_NEAR((b.left + b.right) / 2.0, (boxLeft + boxRight) / 2.0, 3);
        }
        if (c.v == TextAlignV::Top) {
            EXPECT_LE(b.top - boxTop, slack);
        }
        if (c.v == TextAlignV::Bottom) {
            EXPECT_LE(boxBottom - b.bottom, slack);
        }
        // Looser than the sideways check: the text has no descenders, so the middle of its ink
        // need not be the middle of its lines.
        if (c.v == TextAlignV::Middle) {
            EXPECT_NEAR((b.top + b.bottom) / 2.0, (boxTop + boxBottom) / 2.0, 6);
        }
    }
}

TEST_F(RenderText, RasterisesOnlyWhenTextStyleOrScaleChange) {
    render().AddOverlay(m_Overlay);
    TextLabel& label = m_Overlay.label;
    label.SetText("SCORE 120");
    label.SetStyle({.size = 50});
    // The first draw rasterises and the second reuses the result, so the count is 1 after both.
    Draw();
    Draw();
    EXPECT_EQ(label.rasterizeCount(), 1);
    m_Overlay.color = Color{1, 0, 0, 0.5f};  // tint and alpha are free
    Draw();
    label.SetText("SCORE 120");  // the same text again
    Draw();
    EXPECT_EQ(label.rasterizeCount(), 1);
    label.SetText("SCORE 125");
    Draw();
    EXPECT_EQ(label.rasterizeCount(), 2);
    label.SetStyle({.size = 50, .font = FontStyle::Bold});
    Draw();
    EXPECT_EQ(label.rasterizeCount(), 3);
    AttachOffscreen(1080, 1920);  // twice the window pixels: sharper glyphs
    Draw();
    EXPECT_EQ(label.rasterizeCount(), 4);
    Draw();
    EXPECT_EQ(label.rasterizeCount(), 4);
}

TEST_F(RenderText, LineRectanglesCoverTheTextOfEachLineForHitTests) {
    TextLabel label;
    label.SetText("Read our privacy policy here");
    label.SetStyle({.size = 40, .alignH = TextAlignH::Left, .alignV = TextAlignV::Top});
    const Rect box{0, 0, 300, 400};
    const auto& lines = label.Layout(box);
    // At least two lines are needed, as the last check reads lines[1].
    ASSERT_GE(lines.size(), 2u);
    std::string joined;
    for (const auto& l : lines) {
        // begin and end are offsets into the whole text, end exclusive.
        EXPECT_EQ(label.text().substr(l.begin, l.end - l.begin), l.text);
        EXPECT_LE(l.rect.x + l.rect.width, box.width + 0.01f);
        EXPECT_EQ(l.rect.x, 0.0f);
        // The space at a wrap belongs to neither line, so it is put back here to rebuild the text.
        joined += (joined.empty() ? "" : " ") + l.text;
    }
    EXPECT_EQ(joined, label.text());
    EXPECT_NEAR(lines[0].rect.y + lines[0].rect.height, 400.0f, 0.01f);  // the first line at the top
    EXPECT_LT(lines[1].rect.y, lines[0].rect.y);                          // the next one below it
}

}  // namespace
