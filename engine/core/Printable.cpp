/*
 * Decodes UTF-8 one sequence at a time, both to validate text and to make it printable.
 * SequenceLength does the checking for both public functions, which step through the input by the
 * length it returns.
 */
#include "engine/core/Printable.h"

#include <cstdio>

namespace engine {

namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0 when it is not one.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    std::size_t n;
    unsigned min;
    unsigned code;
    if ((c & 0xE0) == 0xC0) n = 2, min = 0x80, code = c & 0x1F;
    else if ((c & 0xF0) == 0xE0) n = 3, min = 0x800, code = c & 0x0F;
    else if ((c & 0xF8) == 0xF0) n = 4, min = 0x10000, code = c & 0x07;
    else return 0;
    // Must come before the loop, which would otherwise read past the end of a truncated sequence.
    if (i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80 decodes to 0, below 0x80.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = SequenceLength(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string Printable(std::string_view text, std::size_t maxBytes) {
    std::string out;
    const std::size_t end = text.size() < maxBytes ? text.size() : maxBytes;
    for (std::size_t i = 0; i < end;) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Looks at the whole text, not the cut one, so a character that starts before the cut is
        // kept whole.
        const std::size_t n = SequenceLength(text, i);
        if (n == 0 || c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
            // Skips one byte only, so a valid character right after a bad byte is still
            // recognised.
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    if (end < text.size()) out += "...";
    return out;
}

}  // namespace engine
