/*
 * Opens fonts on demand and uses them to measure, wrap and rasterise UTF-8 text. Measuring and
 * rasterising both get their font from Font, which keeps a limited number open and closes the one
 * unused for longest; wrapping is built on repeated measuring. The open fonts, the scratch string
 * and the range buffer are shared by these calls without a lock, so they must not run at the same
 * time on several threads.
 */
#include "engine/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {
// The style's slot in m_Missing and m_Reported.
int Index(FontStyle s) { return s == FontStyle::Bold ? 1 : 0; }

// Length in bytes of the UTF-8 sequence that starts with `c` (1 for stray continuation bytes).
size_t Utf8Length(unsigned char c) {
    // Tested from the highest lead byte down: 0xE2 fails the first test and passes the second,
    // giving 3.
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}
}  // namespace

FontLibrary& FontLibrary::Instance() {
    static FontLibrary instance;
    return instance;
}

FontLibrary::FontLibrary() {
    if (TTF_WasInit() || TTF_Init() == 0) m_Started = true;
    else Log::Error(std::string("Fonts: SDL_ttf did not start: ") + TTF_GetError());
    for (FontStyle s : {FontStyle::Regular, FontStyle::Bold}) {
        std::error_code ec;
        // With the error_code overload a file system error counts as a missing file instead of
        // throwing.
        m_Missing[Index(s)] = !std::filesystem::is_regular_file(FontPath(s), ec);
    }
}

FontLibrary::~FontLibrary() {
    // Fonts have to be closed before TTF_Quit shuts the library down.
    for (auto& f : m_Fonts) TTF_CloseFont(f.font);
    m_Fonts.clear();
    if (m_Started) TTF_Quit();
}

std::string FontLibrary::FontPath(FontStyle style) const {
    return std::string(RenderSettings::kFontDirectory) +
           (style == FontStyle::Bold ? RenderSettings::kBoldFontFile : RenderSettings::kRegularFontFile);
}

void FontLibrary::Reset() {
    // m_Missing is kept, so a missing file is reported again but not looked for again.
    m_Reported[0] = m_Reported[1] = false;
}

// Looks only at the flags and opens nothing. Each style logs its failure once until Reset.
bool FontLibrary::Available(FontStyle style) {
    int i = Index(style);
    if (m_Started && !m_Missing[i]) return true;
    if (!m_Reported[i]) {
        m_Reported[i] = true;
        if (!m_Started) Log::Error("Fonts: SDL_ttf is not available; text is not drawn");
        else
            Log::Error("Fonts: " + FontPath(style) +
                       " not found; install the Debian package fonts-dejavu-core. Text is not drawn");
    }
    return false;
}

// The pointer is good only until a later call pushes this font out of the cache and closes it, so
// callers fetch it anew for each use and do not store it.
TTF_Font* FontLibrary::Font(int pixelSize, FontStyle style) {
    if (pixelSize < 1 || !Available(style)) return nullptr;
    for (auto it = m_Fonts.begin(); it != m_Fonts.end(); ++it)
        if (it->size == pixelSize && it->style == style) {
            // splice relinks the node without copying it, which keeps the list in order of last
            // use.
            if (it != m_Fonts.begin()) m_Fonts.splice(m_Fonts.begin(), m_Fonts, it);
            return m_Fonts.front().font;
        }
    TTF_Font* font = TTF_OpenFont(FontPath(style).c_str(), pixelSize);
    if (!font) {
        Log::Error("Fonts: cannot open " + FontPath(style) + ": " + TTF_GetError());
        // From now on each size of this style gives null without another attempt to open the file.
        m_Missing[Index(style)] = true;
        return nullptr;
    }
    m_Fonts.push_front({pixelSize, style, font});
    // The new font is already at the front, so with a limit of at least 1 the one closed here is
    // an older one.
    if (static_cast<int>(m_Fonts.size()) > RenderSettings::kMaxOpenFonts) {
        TTF_CloseFont(m_Fonts.back().font);
        m_Fonts.pop_back();
    }
    return font;
}

// Measures at a whole pixel size and scales the result: size 20.4 is measured at 20, and a width
// of 100 there becomes 102. Returns 0 without a font.
float FontLibrary::MeasureWidth(std::string_view text, float size, FontStyle style) {
    if (text.empty()) return 0.0f;
    int px = std::max(1, static_cast<int>(std::lround(size)));
    TTF_Font* font = Font(px, style);
    if (!font) return 0.0f;
    // A string_view need not end in a zero byte, which SDL_ttf expects; the member string keeps
    // its capacity between calls.
    m_Scratch.assign(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, m_Scratch.c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w) * size / static_cast<float>(px);
}

float FontLibrary::LineHeight(float size, FontStyle style) {
    int px = std::max(1, static_cast<int>(std::lround(size)));
    TTF_Font* font = Font(px, style);
    // Without a font, layout still gets a usable spacing: 24 for size 20.
    if (!font) return size * 1.2f;
    return static_cast<float>(TTF_FontLineSkip(font)) * size / static_cast<float>(px);
}

// Fills each line greedily, one paragraph at a time. If "aa bb" fits but "aa bb cc" does not, the
// ranges are {0, 5} and {6, 8}, without the space between them. Without a font every width is 0,
// so only '\n' breaks lines.
void FontLibrary::WrapLines(std::string_view text, float size, float maxWidth, FontStyle style,
                            std::vector<LineRange>& out) {
    out.clear();
    size_t paraBegin = 0;
    // The <= lets empty text give one blank line, and "a\n" give {0, 1} and {2, 2}.
    while (paraBegin <= text.size()) {
        size_t paraEnd = text.find('\n', paraBegin);
        if (paraEnd == std::string_view::npos) paraEnd = text.size();
        if (maxWidth <= 0.0f) {
            out.push_back({paraBegin, paraEnd});
        } else {
            size_t lineBegin = paraBegin, lineEnd = paraBegin;  // current line, without trailing spaces
            size_t pos = paraBegin;
            // Tells a paragraph that gave no line, which gets a blank one, from one whose last
            // piece was already added by the word-breaking code.
            const size_t linesBefore = out.size();
            bool lineEmpty = true;
            while (pos < paraEnd) {
                size_t wordBegin = pos;
                while (wordBegin < paraEnd && text[wordBegin] == ' ') ++wordBegin;
                if (wordBegin >= paraEnd) break;
                size_t wordEnd = wordBegin;
                while (wordEnd < paraEnd && text[wordEnd] != ' ') ++wordEnd;
                if (lineEmpty) lineBegin = wordBegin;
                // The whole line is measured again with each word, so the spaces between words
                // count too.
                if (MeasureWidth(text.substr(lineBegin, wordEnd - lineBegin), size, style) <= maxWidth) {
                    lineEnd = wordEnd;
                    lineEmpty = false;
                    pos = wordEnd;
                    continue;
                }
                if (!lineEmpty) {
                    out.push_back({lineBegin, lineEnd});
                    lineEmpty = true;
                    // Goes back to the word that did not fit, which is then tried as the first of
                    // the next line.
                    pos = wordBegin;
                    continue;
                }
                // A word wider than a whole line: break it between characters.
                size_t cut = wordBegin;
                size_t next = cut + Utf8Length(static_cast<unsigned char>(text[cut]));
                while (next <= wordEnd &&
                       MeasureWidth(text.substr(wordBegin, next - wordBegin), size, style) <= maxWidth) {
                    cut = next;
                    // Stops at the word's end before the next line reads a character beyond it.
                    if (next >= wordEnd) break;
                    next += Utf8Length(static_cast<unsigned char>(text[next]));
                }
                // Not even one character fits. One is taken anyway, or pos would never advance;
                // the min keeps a cut-off UTF-8 sequence inside the word.
                if (cut == wordBegin) cut = std::min(wordEnd, wordBegin + Utf8Length(static_cast<unsigned char>(text[wordBegin])));
                out.push_back({wordBegin, cut});
                // The rest of the word is treated as a new word, so following words can join its
                // last piece on a line.
                pos = cut;
                lineEmpty = true;
            }
            // The last partial line; an empty paragraph still takes a (blank) line.
            if (!lineEmpty) out.push_back({lineBegin, lineEnd});
            else if (out.size() == linesBefore) out.push_back({paraBegin, paraBegin});
        }
        if (paraEnd >= text.size()) break;
        paraBegin = paraEnd + 1;
    }
}

void FontLibrary::WrapLines(std::string_view text, float size, float maxWidth, FontStyle style,
                            std::vector<std::string>& out) {
    // `text` must not view a string held in `out`, which is cleared before the ranges are copied
    // from `text`.
    WrapLines(text, size, maxWidth, style, m_Ranges);
    out.clear();
    for (const LineRange& r : m_Ranges) out.emplace_back(text.substr(r.begin, r.end - r.begin));
}

// `out` is left untouched when this returns false.
bool FontLibrary::RasterizeLine(std::string_view text, int pixelSize, FontStyle style, Image& out) {
    if (text.empty()) return false;
    TTF_Font* font = Font(pixelSize, style);
    if (!font) return false;
    m_Scratch.assign(text);
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, m_Scratch.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return false;
    // RGBA32 means the bytes r, g, b, a in memory on any platform, the order Image uses.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return false;
    out.Resize(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because the surface's rows may be longer than the image's.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * out.pitch(),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(out.pitch()));
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace engine
