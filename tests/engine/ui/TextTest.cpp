/*
 * Draws labels and images offscreen and reads the pixels back to check alignment, link colours,
 * fill and alpha; further tests cover link markup and finding a link under a point. The drawing
 * fixture attaches an offscreen backend to the scene, and each rendering returns an image that is
 * searched for bright or coloured pixels. Design y grows upwards at full scale while image rows
 * count downwards at half scale, so positions are converted between the two before they are
 * compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;

namespace {

/// Renders the scene into a 540 × 960 image (the default window: half the design resolution).
class UiDraw : public uitest::UiScene {
protected:
    // The base set-up comes first because the backend is attached to its scene. If no backend can
    // be made, the assertion ends the set-up before a null one is handed over, and the test body
    // is skipped.
    void SetUp() override {
        UiScene::SetUp();
        auto backend = SdlRenderBackend::CreateOffscreen(540, 960);
        ASSERT_TRUE(backend);
        scene().System<RenderSystem>().AttachBackend(std::move(backend));
    }
    // An ASSERT cannot be used in a function that returns a value, so a failed rendering is
    // recorded and the test carries on with whatever the image holds.
    Image Render() {
        Image img;
        EXPECT_TRUE(scene().System<RenderSystem>().RenderToImage(img));
        return img;
    }
    /// Bounds of the pixels brighter than the black background, in window pixels.
    struct Ink {
        // The bounds start inverted, so the first pixel found sets all four. With no ink they stay
        // that way, and only the count is meaningful.
        int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, count = 0;
    };
    // Only the red channel is compared, so pure green or blue does not count as ink. The bounds
    // include the outermost pixels found.
    static Ink FindInk(const Image& img) {
        Ink ink;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.GetPixel(x, y).r > 96) {
                    ink.x0 = std::min(ink.x0, x);
                    ink.y0 = std::min(ink.y0, y);
                    ink.x1 = std::max(ink.x1, x);
                    ink.y1 = std::max(ink.y1, y);
                    ++ink.count;
                }
        return ink;
    }
};

TEST_F(UiDraw, ALabelDrawsInsideItsRectangleWithItsAlignment) {
    ASSERT_TRUE(FontLibrary::Instance().Available()) << "the DejaVu fonts (fonts-dejavu-core) are missing";
    // Design rectangle x 240..840, y 810..1110 → window pixels x 120..420, y 405..555 at scale 0.5.
    auto& label = Box("Label", {540, 960}, {600, 300}).gameObject().AddComponent<Text>();
    // The box brings its own image; it is made clear so that only the letters count as ink.
    label.gameObject().GetComponent<UiImage>()->SetColor(Color::Clear());
    label.label().SetFontSize(56);
    label.SetText("Tap to throw the bubble at the piece of its own colour");

    struct Case {
        TextAlignH h;
        TextAlignV v;
    };
    // Three pairings are enough to use each horizontal and each vertical alignment once.
    for (Case c : {Case{TextAlignH::Left, TextAlignV::Top}, Case{TextAlignH::Right, TextAlignV::Bottom},
                   Case{TextAlignH::Center, TextAlignV::Middle}}) {
        SCOPED_TRACE(static_cast<int>(c.h));
        label.label().SetAlignment(c.h, c.v);
        Ink ink = FindInk(Render());
        // Without ink the bounds below would be the inverted starting values, so the test stops
        // here.
        ASSERT_GT(ink.count, 500);
        EXPECT_GE(ink.x0, 120);
        EXPECT_LE(ink.x1, 420);
        EXPECT_GE(ink.y0, 405);
        EXPECT_LE(ink.y1, 555);
        // The limit is 84 − 10 = 74, more than the 56 of two lines; the 10 allows for the blank
        // space above and below the letters.
        EXPECT_GT(ink.y1 - ink.y0, 3 * 28 - 10);  // wrapped: at least three lines of 28 window pixels
        if (c.h == TextAlignH::Left) {
            EXPECT_LE(ink.x0, 126);
        }
        if (c.h == TextAlignH::Right) {
            EXPECT_GE(ink.x1, 412);
        }
        if (c.v == TextAlignV::Top) {
            EXPECT_LE(ink.y0, 405 + 12);
        }
        if (c.v == TextAlignV::Bottom) {
            EXPECT_GE(ink.y1, 555 - 12);
        }
        // The rectangle's middle column is (120 + 420) / 2 = 270.
        if (c.h == TextAlignH::Center) {
            EXPECT_LE(std::abs((ink.x0 + ink.x1) / 2 - 270), 6);
        }
    }
}

// Renders the same label twice, first with the default link look and then with a link colour set,
// and counts green and white pixels inside the link and in the words before it.
TEST_F(UiDraw, LinkedWordsAreDrawnInTheLinkColourUnderlinedAndStillFoundUnderThePointer) {
    ASSERT_TRUE(FontLibrary::Instance().Available());
    auto& label = Place("Body", {540, 960}, {1000, 200}).AddComponent<Text>();
    label.label().SetFontSize(64);
    label.SetColor(Color::White());
    label.SetText("Read our <link=\"https://example.com/privacy\">privacy policy</link> now");
    const Color green{0, 1, 0, 1};
    RectTransform& rt = label.rectTransform();
    // Window pixels of a local point: design pixels at half scale, rows counted from the top.
    auto toWindow = [&](Vector2 local) {
        // Halves the design position and flips y: a design y of 1920 becomes row 0, and 960
        // becomes row 480.
        Vector2 d = canvas->WorldToDesign(rt.TransformPoint({local.x, local.y, 0}));
        return std::pair{static_cast<int>(d.x * 0.5f), static_cast<int>((1920.0f - d.y) * 0.5f)};
    };
    // The limits leave a gap between the two colours, so blended pixels at the edges of letters
    // may count as neither.
    auto isGreen = [](Color32 c) { return c.g > 150 && c.r < 90 && c.b < 90; };
    auto isWhite = [](Color32 c) { return c.r > 150 && c.g > 150 && c.b > 150; };
    struct Count {
        int green = 0, white = 0;
    };
    auto countIn = [&](const Image& img, const Rect& r) {
        // Because rows run downwards, the rectangle's minimum corner gives the last row and its
        // maximum corner the first.
        auto [x0, y1] = toWindow(r.min());
        auto [x1, y0] = toWindow(r.max());
        Count n;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                n.green += isGreen(img.GetPixel(x, y));
                n.white += isWhite(img.GetPixel(x, y));
            }
        return n;
    };

    std::vector<Rect> rects;
    // A single rectangle means the link stays on one line, which the pixel counts and the
    // underline search below rely on.
    label.GetLinkRects(0, rects);
    ASSERT_EQ(rects.size(), 1u);
    const Rect link = rects[0];
    const auto& line = label.Lines().front();
    // Ends 6 units short of the link so that its edge pixels are not counted with the words before
    // it.
    const Rect before{line.rect.x, line.rect.y, link.x - line.rect.x - 6, line.rect.height};  // "Read our"

    // By default a link looks like the rest of the text.
    Image plain = Render();
    EXPECT_EQ(countIn(plain, link).green, 0);
    EXPECT_GT(countIn(plain, link).white, 100);

    label.SetLinkColor(green);
    Image shown = Render();
    Count inLink = countIn(shown, link), inBefore = countIn(shown, before);
    EXPECT_GT(inLink.green, 100) << "the linked words take the link colour";
    EXPECT_LT(inLink.white, inLink.green / 10) << "and only that colour";
    EXPECT_GT(inBefore.white, 100);
    EXPECT_EQ(inBefore.green, 0) << "the words before the link keep the text colour";
    // The underline: a green row across the link below the letters, where the plain text had nothing.
    int underlineRow = -1;
    auto [lx0, ly1] = toWindow(link.min());
    auto [lx1, ly0] = toWindow(link.max());
    // Searches from the link's bottom row up to its middle and stops at the first row that is more
    // than nine tenths green. Letters leave gaps between them, so a row that full is the
    // underline: a link 200 pixels wide needs over 180.
    for (int y = ly1; y > (ly0 + ly1) / 2 && underlineRow < 0; --y) {
        int run = 0;
        for (int x = lx0; x <= lx1; ++x) run += isGreen(shown.GetPixel(x, y));
        if (run > (lx1 - lx0) * 9 / 10) underlineRow = y;
    }
    EXPECT_GE(underlineRow, 0) << "no row of the link is underlined";

    // Drawn as a link, it is still found under the pointer.
    EXPECT_EQ(label.FindIntersectingLink(canvas->WorldToDesign(rt.TransformPoint({link.center().x, link.center().y, 0}))), 0);
    EXPECT_EQ(label.FindIntersectingLink(canvas->WorldToDesign(rt.TransformPoint({before.center().x, before.center().y, 0}))), -1);
}

TEST_F(UiDraw, TheLabelTextureIsMadeAgainOnlyWhenTheTextChanges) {
    ASSERT_TRUE(FontLibrary::Instance().Available());
    auto& label = Place("Label", {540, 960}, {600, 200}).AddComponent<Text>();
    label.SetText("SCORE 10");
    Render();
    Render();
    label.SetColor({1, 0.5f, 0, 1});
    label.SetText("SCORE 10");  // the same text
    Render();
    // Two renderings, a new colour and an equal string still leave a single rasterization, so the
    // colour can change without remaking the texture.
    EXPECT_EQ(label.rasterizeCount(), 1);
    label.SetText("SCORE 20");
    Render();
    EXPECT_EQ(label.rasterizeCount(), 2);
}

TEST_F(UiDraw, AnImageShowsItsFillAndItsGroupsAlpha) {
    auto& group = Place("Group", {540, 960}, {1080, 1920}).AddComponent<CanvasGroup>();
    auto& bar = Box("Bar", {540, 960}, {800, 100}, &group.transform());  // window x 70..470, y 455..505
    bar.SetColor({1, 0, 0, 1});
    bar.SetType(UiImage::Type::Filled);
    // A quarter of the 400 window pixels is 100, so the fill ends at x 170, between the two
    // columns sampled below.
    bar.SetFillAmount(0.25f);
    Image img = Render();
    EXPECT_GT(img.GetPixel(100, 480).r, 240);  // inside the first quarter
    EXPECT_LT(img.GetPixel(200, 480).r, 10);   // past it
    group.SetAlpha(0.5f);
    bar.SetFillAmount(1);
    img = Render();
    // Half of 255 over black is about 128. Column 400 was empty at the quarter fill, so this also
    // shows that the bar is now full.
    EXPECT_NEAR(img.GetPixel(400, 480).r, 128, 3);
    group.SetAlpha(0);
    EXPECT_EQ(FindInk(Render()).count, 0);
}

using UiTextLinks = uitest::UiScene;

// Parsing is static and needs no scene, hence the plain TEST without a fixture.
TEST(UiTextMarkup, LinkTagsAreHiddenAndTheirRangesKept) {
    struct Case {
        std::string markup, shown;
        std::vector<std::pair<std::string, std::string>> links;  // id, shown words
    };
    // An id may stand in double quotes, single quotes or none. A link left open runs to the end of
    // the text, while a stray closing tag or an unfinished opening one stays visible as ordinary
    // text.
    const std::vector<Case> cases{
        {"no links", "no links", {}},
        {"see <link=\"https://a.example/t\">terms</link>.", "see terms.", {{"https://a.example/t", "terms"}}},
        {"<link='x'>one</link> and <link=y>two</link>", "one and two", {{"x", "one"}, {"y", "two"}}},
        {"open <link=z>to the end", "open to the end", {{"z", "to the end"}}},
        {"stray </link> and <link= unfinished", "stray </link> and <link= unfinished", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        std::string shown;
        std::vector<Text::Link> links;
        Text::ParseLinks(c.markup, shown, links);
        EXPECT_EQ(shown, c.shown);
        // The loop indexes both lists with the same i, so differing sizes must stop the test here.
        ASSERT_EQ(links.size(), c.links.size());
        for (size_t i = 0; i < links.size(); ++i) {
            EXPECT_EQ(links[i].id, c.links[i].first);
            // The range counts in the shown text, not the markup, and its end is exclusive:
            // "terms" in "see terms." is 4 to 9.
            EXPECT_EQ(shown.substr(links[i].begin, links[i].end - links[i].begin), c.links[i].second);
        }
    }
}

TEST_F(UiTextLinks, APositionOverLinkWordsFindsThatLinkOnEveryLineItSpans) {
    ASSERT_TRUE(FontLibrary::Instance().Available());
    // Narrow enough that the longer link breaks over two lines.
    auto& label = Place("Body", {540, 960}, {420, 600}).AddComponent<Text>();
    label.label().SetFontSize(48);
    label.label().SetAlignment(TextAlignH::Left, TextAlignV::Top);
    label.SetText("Read our <link=\"https://example.com/terms\">terms</link> and the "
                  "<link=https://example.com/privacy>privacy policy of this game</link> first.");
    Frames(1);
    RectTransform& rt = label.rectTransform();
    auto toDesign = [&](Vector2 local) { return canvas->WorldToDesign(rt.TransformPoint({local.x, local.y, 0})); };

    std::vector<Rect> rects;
    label.GetLinkRects(1, rects);
    // If the longer link fitted on one line, the loop below would pass without testing a link that
    // spans lines.
    EXPECT_GE(rects.size(), 2u);
    for (int link = 0; link < 2; ++link) {
        // The vector still holds the previous link's rectangles, so the checks pass only if the
        // call replaces them instead of appending.
        label.GetLinkRects(link, rects);
        ASSERT_FALSE(rects.empty());
        for (const Rect& r : rects) EXPECT_EQ(label.FindIntersectingLink(toDesign(r.center())), link);
    }
    // "Read" at the start of the first line, and a point below all text, are no link.
    const auto& first = label.Lines().front();
    EXPECT_EQ(label.FindIntersectingLink(toDesign({first.rect.x + 10, first.rect.center().y})), -1);
    // The text is aligned to the top, so a point 5 units above the bottom edge of the 600-unit
    // rectangle lies below the last line.
    EXPECT_EQ(label.FindIntersectingLink(toDesign({0, rt.rect().y + 5})), -1);
}

}  // namespace
