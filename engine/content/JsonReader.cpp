#include "engine/content/JsonReader.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <unordered_set>
#include <utility>
#include <vector>
#include <version>

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// Up to this many members an object's keys are compared one by one for a repeat; past it they go into a set,
// so a hostile object of a million keys is not a million squared comparisons.
constexpr std::size_t kKeysComparedInTurn = 32;
// The reader recurses once per level; text deeper than this is left to the fallback, which refuses it by its
// depth before it parses (or parses it iteratively).
constexpr int kDeepestRead = 256;

// What each byte is to the reader, looked up once per byte: whitespace between tokens, and inside a string a
// byte that ends the plain run (the quote, a backslash, a control character, anything past ASCII).
constexpr unsigned char SPACE = 1, STRING_STOP = 2;
constexpr std::array<unsigned char, 256> CLASSES = [] {
    std::array<unsigned char, 256> classes{};
    for (int c = 0; c < 0x20; ++c) classes[static_cast<std::size_t>(c)] = STRING_STOP;
    for (int c = 0x80; c < 0x100; ++c) classes[static_cast<std::size_t>(c)] = STRING_STOP;
    classes['"'] = classes['\\'] = STRING_STOP;
    for (const char c : {' ', '\n', '\r', '\t'}) classes[static_cast<unsigned char>(c)] |= SPACE;
    return classes;
}();
bool Is(char c, unsigned char what) { return (CLASSES[static_cast<unsigned char>(c)] & what) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The length of the well-formed UTF-8 sequence at `at` (which starts with a byte of 0x80 or above), or 0. The
// ranges are Unicode's: no overlong forms, no surrogates, nothing past U+10FFFF.
std::size_t Utf8Length(const unsigned char* at, const unsigned char* end) {
    const unsigned char lead = at[0];
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead == 0xE0) length = 3, low = 0xA0;
    else if (lead >= 0xE1 && lead <= 0xEC) length = 3;
    else if (lead == 0xED) length = 3, high = 0x9F;
    else if (lead >= 0xEE && lead <= 0xEF) length = 3;
    else if (lead == 0xF0) length = 4, low = 0x90;
    else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
    else if (lead == 0xF4) length = 4, high = 0x8F;
    else return 0;
    if (static_cast<std::size_t>(end - at) < length) return 0;
    if (at[1] < low || at[1] > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (at[i] < 0x80 || at[i] > 0xBF) return 0;
    return length;
}

void AppendUtf8(std::string& s, std::uint32_t cp) {
    if (cp < 0x80) {
        s.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// A decimal without an exponent whose digits make a whole number below 2^53 and that has at most 22 digits
// after the point ("0.25", "-1.5"): that whole number and the power of ten are both exact doubles, so their
// quotient, rounded once, is the correctly rounded value strtod gives. False for anything else.
bool ShortDecimal(const char* at, const char* end, double& out) {
    static constexpr double POWERS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const bool negative = *at == '-';
    if (negative) ++at;
    std::uint64_t digits = 0;
    int decimals = -1;  // digits after the point, once it is passed
    for (; at != end; ++at) {
        if (*at == '.') {
            decimals = 0;
            continue;
        }
        if (!IsDigit(*at)) return false;  // an exponent
        digits = digits * 10 + static_cast<std::uint64_t>(*at - '0');
        if (digits >= (std::uint64_t{1} << 53)) return false;
        if (decimals >= 0 && ++decimals > 22) return false;
    }
    if (decimals < 0) return false;
    const double value = static_cast<double>(digits) / POWERS[decimals];
    out = negative ? -value : value;
    return true;
}

// Any other number as a correctly rounded double, as strtod gives it; false out of range (nlohmann's
// infinity is left to it).
bool Decimal(const char* at, const char* end, double& out) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const auto [stop, ec] = std::from_chars(at, end, out);
    return ec == std::errc() && stop == end;
#else
    // A library without from_chars for doubles (the browser build's): strtod as nlohmann calls it, with the
    // point written as the locale's.
    std::string token(at, end);
    const char point = *std::localeconv()->decimal_point;
    for (char& c : token)
        if (c == '.') c = point;
    char* stop = nullptr;
    errno = 0;
    out = std::strtod(token.c_str(), &stop);
    return errno == 0 && stop == token.c_str() + token.size();
#endif
}

class Reader {
public:
    Reader(std::string_view text, int maxDepth, std::string& repeatedPath)
        : m_At(text.data()), m_End(text.data() + text.size()),
          m_MaxDepth(maxDepth < kDeepestRead ? maxDepth : kDeepestRead), m_Repeated(repeatedPath) {
        // One scratch list per level, kept for the next container at that level: members and elements are
        // collected there and moved into a container of their exact size once it is closed.
        const std::size_t levels = static_cast<std::size_t>(m_MaxDepth > 0 ? m_MaxDepth : 0) + 1;
        m_Members.resize(levels);
        m_Elements.resize(levels);
        m_Frames.reserve(levels);
    }

    bool Document(Json& out) {
        SkipSpace();
        if (!Value(out)) return false;
        SkipSpace();
        return m_At == m_End;
    }

private:
    // Where the reader is, for naming a repeated key: an array's element or an object's member.
    struct Frame {
        bool isArray;
        std::size_t index;
        const std::string* key;
    };

    void SkipSpace() {
        while (m_At != m_End && Is(*m_At, SPACE)) ++m_At;
    }

    bool Value(Json& out) {
        if (m_At == m_End) return false;
        switch (*m_At) {
            case '{': return Object(out);
            case '[': return Array(out);
            case '"': {
                std::string s;
                if (!String(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't':
                if (!Literal("true", 4)) return false;
                out = true;
                return true;
            case 'f':
                if (!Literal("false", 5)) return false;
                out = false;
                return true;
            case 'n':
                if (!Literal("null", 4)) return false;
                out = nullptr;
                return true;
            default: return Number(out);
        }
    }

    bool Literal(const char* word, std::size_t length) {
        if (static_cast<std::size_t>(m_End - m_At) < length || std::memcmp(m_At, word, length) != 0) return false;
        m_At += length;
        return true;
    }

    bool Object(Json& out) {
        if (++m_Depth > m_MaxDepth) return false;
        ++m_At;
        auto& members = m_Members[static_cast<std::size_t>(m_Depth)];
        members.clear();
        std::unordered_set<std::string> keys;  // only for objects past kKeysComparedInTurn members
        m_Frames.push_back(Frame{false, 0, nullptr});
        SkipSpace();
        if (m_At != m_End && *m_At == '}') {
            ++m_At;
        } else {
            for (;;) {
                if (m_At == m_End || *m_At != '"') return false;
                std::string key;
                if (!String(key)) return false;
                if (m_Repeated.empty()) CheckRepeat(members, keys, key);
                SkipSpace();
                if (m_At == m_End || *m_At != ':') return false;
                ++m_At;
                SkipSpace();
                members.emplace_back(std::move(key), Json());
                m_Frames.back().key = &members.back().first;
                if (!Value(members.back().second)) return false;
                bool closed = false;
                if (!AfterItem('}', closed)) return false;
                if (closed) break;
            }
        }
        m_Frames.pop_back();
        out = Json::object();
        auto& object = out.get_ref<Json::object_t&>();
        object.reserve(members.size());
        for (auto& member : members) object.emplace_back(std::move(member.first), std::move(member.second));
        members.clear();
        --m_Depth;
        return true;
    }

    // After a member or an element: past the comma and the space after it, or past the closing bracket with
    // `closed` set; false at anything else.
    bool AfterItem(char close, bool& closed) {
        SkipSpace();
        if (m_At == m_End) return false;
        if (*m_At == close) {
            ++m_At;
            closed = true;
            return true;
        }
        if (*m_At != ',') return false;
        ++m_At;
        SkipSpace();
        return true;
    }

    void CheckRepeat(const std::vector<std::pair<std::string, Json>>& members, std::unordered_set<std::string>& keys,
                     const std::string& key) {
        bool repeated = false;
        if (members.size() < kKeysComparedInTurn) {
            for (const auto& member : members)
                if (member.first == key) {
                    repeated = true;
                    break;
                }
        } else {
            if (keys.empty())
                for (const auto& member : members) keys.insert(member.first);
            repeated = !keys.insert(key).second;
        }
        if (!repeated) return;
        // The path is built only now, for the message: the enclosing levels, then the key itself.
        std::string path;
        for (std::size_t i = 0; i + 1 < m_Frames.size(); ++i) {
            if (m_Frames[i].isArray) {
                path += '[';
                path += std::to_string(m_Frames[i].index);
                path += ']';
            } else {
                if (!path.empty()) path += '.';
                path += *m_Frames[i].key;
            }
        }
        if (!path.empty()) path += '.';
        path += key;
        m_Repeated = std::move(path);
    }

    bool Array(Json& out) {
        if (++m_Depth > m_MaxDepth) return false;
        ++m_At;
        auto& elements = m_Elements[static_cast<std::size_t>(m_Depth)];
        elements.clear();
        m_Frames.push_back(Frame{true, 0, nullptr});
        SkipSpace();
        if (m_At != m_End && *m_At == ']') {
            ++m_At;
        } else {
            for (;;) {
                m_Frames.back().index = elements.size();
                elements.emplace_back();
                if (!Value(elements.back())) return false;
                bool closed = false;
                if (!AfterItem(']', closed)) return false;
                if (closed) break;
            }
        }
        m_Frames.pop_back();
        out = Json::array();
        auto& array = out.get_ref<Json::array_t&>();
        array.reserve(elements.size());
        for (auto& element : elements) array.push_back(std::move(element));
        elements.clear();
        --m_Depth;
        return true;
    }

    bool String(std::string& s) {
        ++m_At;
        // Most strings are plain ASCII without escapes: found whole, copied once.
        const char* start = m_At;
        while (m_At != m_End && !Is(*m_At, STRING_STOP)) ++m_At;
        s.assign(start, m_At);
        if (m_At != m_End && *m_At == '"') {
            ++m_At;
            return true;
        }
        while (m_At != m_End) {
            const auto c = static_cast<unsigned char>(*m_At);
            if (c == '"') {
                ++m_At;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                if (!Escape(s)) return false;
            } else if (c < 0x80) {
                s.push_back(static_cast<char>(c));
                ++m_At;
            } else {
                const auto* at = reinterpret_cast<const unsigned char*>(m_At);
                const std::size_t length = Utf8Length(at, reinterpret_cast<const unsigned char*>(m_End));
                if (length == 0) return false;
                s.append(m_At, length);
                m_At += length;
            }
        }
        return false;
    }

    // At a backslash inside a string.
    bool Escape(std::string& s) {
        if (m_End - m_At < 2) return false;
        const char c = m_At[1];
        m_At += 2;
        switch (c) {
            case '"': s.push_back('"'); return true;
            case '\\': s.push_back('\\'); return true;
            case '/': s.push_back('/'); return true;
            case 'b': s.push_back('\b'); return true;
            case 'f': s.push_back('\f'); return true;
            case 'n': s.push_back('\n'); return true;
            case 'r': s.push_back('\r'); return true;
            case 't': s.push_back('\t'); return true;
            case 'u': break;
            default: return false;
        }
        int cp = Hex4();
        if (cp < 0) return false;
        if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A high surrogate stands only before a low one.
            if (m_End - m_At < 2 || m_At[0] != '\\' || m_At[1] != 'u') return false;
            m_At += 2;
            const int low = Hex4();
            if (low < 0xDC00 || low > 0xDFFF) return false;
            AppendUtf8(s, 0x10000u + ((static_cast<std::uint32_t>(cp) - 0xD800u) << 10) +
                              (static_cast<std::uint32_t>(low) - 0xDC00u));
            return true;
        }
        AppendUtf8(s, static_cast<std::uint32_t>(cp));
        return true;
    }

    int Hex4() {
        if (m_End - m_At < 4) return -1;
        int value = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexValue(m_At[i]);
            if (digit < 0) return -1;
            value = value * 16 + digit;
        }
        m_At += 4;
        return value;
    }

    bool Number(Json& out) {
        const char* start = m_At;
        bool whole = true;
        const bool negative = *m_At == '-';
        if (negative) ++m_At;
        if (m_At == m_End) return false;
        if (*m_At == '0') {
            ++m_At;
        } else if (*m_At >= '1' && *m_At <= '9') {
            while (m_At != m_End && IsDigit(*m_At)) ++m_At;
        } else {
            return false;
        }
        if (m_At != m_End && *m_At == '.') {
            whole = false;
            ++m_At;
            if (m_At == m_End || !IsDigit(*m_At)) return false;
            while (m_At != m_End && IsDigit(*m_At)) ++m_At;
        }
        if (m_At != m_End && (*m_At == 'e' || *m_At == 'E')) {
            whole = false;
            ++m_At;
            if (m_At != m_End && (*m_At == '+' || *m_At == '-')) ++m_At;
            if (m_At == m_End || !IsDigit(*m_At)) return false;
            while (m_At != m_End && IsDigit(*m_At)) ++m_At;
        }
        // nlohmann tries a whole number as signed (with a minus) or unsigned 64 bits and takes it as a double
        // when it does not fit; that rare case is left to it.
        if (whole && negative) {
            std::int64_t v = 0;
            const auto [end, ec] = std::from_chars(start, m_At, v);
            if (ec != std::errc() || end != m_At) return false;
            out = static_cast<Json::number_integer_t>(v);
        } else if (whole) {
            std::uint64_t v = 0;
            const auto [end, ec] = std::from_chars(start, m_At, v);
            if (ec != std::errc() || end != m_At) return false;
            out = static_cast<Json::number_unsigned_t>(v);
        } else {
            double v = 0.0;
            if (!ShortDecimal(start, m_At, v) && !Decimal(start, m_At, v)) return false;
            out = static_cast<Json::number_float_t>(v);
        }
        return true;
    }

    const char* m_At;
    const char* m_End;
    int m_MaxDepth;
    int m_Depth = 0;
    std::string& m_Repeated;
    std::vector<Frame> m_Frames;
    std::vector<std::vector<std::pair<std::string, Json>>> m_Members;
    std::vector<std::vector<Json>> m_Elements;
};

}  // namespace

bool JsonReader::Identical(const Json& a, const Json& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case Json::value_t::object: {
            const Json::object_t::Container& x = a.get_ref<const Json::object_t&>();
            const Json::object_t::Container& y = b.get_ref<const Json::object_t&>();
            if (x.size() != y.size()) return false;
            for (std::size_t i = 0; i < x.size(); ++i)
                if (x[i].first != y[i].first || !Identical(x[i].second, y[i].second)) return false;
            return true;
        }
        case Json::value_t::array: {
            if (a.size() != b.size()) return false;
            for (std::size_t i = 0; i < a.size(); ++i)
                if (!Identical(a[i], b[i])) return false;
            return true;
        }
        case Json::value_t::number_float: {
            const double x = a.get<double>(), y = b.get<double>();
            return std::memcmp(&x, &y, sizeof x) == 0;
        }
        default: return a == b;
    }
}

JsonReader::Outcome JsonReader::Read(std::string_view text, int maxDepth, Json& out, std::string& repeatedPath) {
    repeatedPath.clear();
    Reader reader(text, maxDepth, repeatedPath);
    if (!reader.Document(out)) return Outcome::Declined;
    return repeatedPath.empty() ? Outcome::Parsed : Outcome::Repeated;
}

}  // namespace engine
