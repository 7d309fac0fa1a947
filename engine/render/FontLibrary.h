#pragma once

#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class FontStyle : uint8_t { Regular, Bold };

/// The game's fonts (DejaVu Sans from /usr/share/fonts/truetype/dejavu/, found by path) over SDL_ttf.
/// A documented single instance. Sizes are pixel heights of the em square in whatever pixels the caller
/// works in (design pixels for layout, window pixels for rasterising); fractional sizes are measured at the
/// nearest whole size and scaled. Works without any video driver. When the font files are missing it says
/// so once in the log (naming the path and the package fonts-dejavu-core) and measures and draws nothing.
class FontLibrary {
public:
    static FontLibrary& Instance();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// SDL_ttf started and the font of this style opened.
    bool Available(FontStyle style = FontStyle::Regular);
    std::string FontPath(FontStyle style) const;

    /// Width of one line of UTF-8 text.
    float MeasureWidth(std::string_view text, float size, FontStyle style = FontStyle::Regular);
    /// Distance from one baseline to the next.
    float LineHeight(float size, FontStyle style = FontStyle::Regular);
    /// Breaks `text` into lines no wider than `maxWidth`: at '\n' always, else between words; a word that is
    /// wider than the line on its own is broken between characters. `maxWidth` <= 0 breaks at '\n' only.
    /// Spaces at a break are dropped.
    void WrapLines(std::string_view text, float size, float maxWidth, FontStyle style, std::vector<std::string>& out);
    /// The same, as byte ranges [begin, end) of `text` (spaces at a break excluded).
    struct LineRange {
        size_t begin = 0, end = 0;
    };
    void WrapLines(std::string_view text, float size, float maxWidth, FontStyle style, std::vector<LineRange>& out);
    /// Renders one line in white with its coverage as alpha into `out` (resized to the line's pixels,
    /// height = the font's line height). False for an empty line or without fonts.
    bool RasterizeLine(std::string_view text, int pixelSize, FontStyle style, Image& out);

    /// Back to how a fresh process starts, as far as anyone can tell: a missing font is reported again. The
    /// open fonts stay open (a cache of files that do not change while the program runs).
    void Reset();

private:
    FontLibrary();
    TTF_Font* Font(int pixelSize, FontStyle style);

    struct OpenFont {
        int size;
        FontStyle style;
        TTF_Font* font;
    };
    std::list<OpenFont> m_Fonts;  // most recently used first
    bool m_Started = false;
    bool m_Missing[2] = {false, false};
    bool m_Reported[2] = {false, false};
    std::string m_Scratch;
    std::vector<LineRange> m_Ranges;
};

}  // namespace engine
