/*
 * Loads JSON content files, checks their values and gathers faults and warnings in one report.
 * ContentLoader reads a file under its limits, has ParseJsonText turn it into a document and keeps
 * that under the shown name, so later requests reuse it. Root and FileRoot wrap the document in a
 * ContentReader, whose Object, Array, Elements and Members make child readers sharing the file
 * name and report. Readers hold plain pointers into the loader's documents and report, so the
 * loader must outlive them. Typed reads mark their keys, so WarnUnknownKeys belongs after an
 * object's last read.
 */
#include "engine/content/ContentLoader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <version>

#include "engine/content/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Printable.h"

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// nlohmann reports a syntax error at a byte offset; people read lines and columns.
void LineAndColumn(std::string_view text, std::size_t offset, std::size_t& line, std::size_t& column) {
    line = 1;
    column = 1;
    if (offset > text.size()) offset = text.size();
    for (std::size_t i = 0; i + 1 < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

// A stream keeps messages short: 0.5 prints as "0.5", where std::to_string would give "0.500000".
// It shows six significant digits, so a long number appears rounded.
std::string NumberText(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// The article is part of the name because callers put it straight into "is ..., expected ...".
// Whole and fractional numbers share one name.
std::string TypeName(const Json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "a boolean";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a text";
    if (v.is_array()) return "an array";
    return "an object";
}

// A regular file of at most `limit` bytes read whole: one open, one fstat, one read into a string of its size.
// False for anything else (missing, not a regular file, too large, unreadable), which the caller tells apart.
// A FIFO is opened without waiting for a writer and then refused as not regular.
bool ReadWhole(const std::filesystem::path& path, std::size_t limit, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    // The size is checked before the string is resized, so an oversized file costs no memory. The
    // checks look at the open descriptor, so they concern the very file that is read, even if the
    // path is replaced meanwhile.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) <= limit;
    if (ok) {
        out.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        while (got < out.size()) {
            const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            // A signal can interrupt the read before any byte arrives; that is no failure, so it
            // is tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                ok = false;
                break;
            }
            // The file became shorter after fstat. The resize below then cuts the string to the
            // bytes really read; without it the text would end in NUL bytes.
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        out.resize(got);
    }
    ::close(fd);
    return ok;
}

}  // namespace

namespace {
// An object's members in their order, reachable by place (the ordered map's own [] looks up by key).
const Json::object_t::Container& MembersOf(const Json& object) { return object.get_ref<const Json::object_t&>(); }
}  // namespace

// A flat scan without recursion, so its own cost does not grow with the depth. Brackets inside
// strings do not count: [{"a":"]]"}] gives 2. The text need not be valid JSON.
int JsonNestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // An escape covers just the next character. After two backslashes the flag is clear
            // again, so a quote that follows them ends the string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > deepest) deepest = depth;
                break;
            case ']':
            case '}':
                // Stray closing brackets stop at zero; a negative depth would hide the same number
                // of real levels opened later.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

// Text that is too large or holds a NUL byte skips the fast reader, and the nlohmann path words
// the refusal. A repeated key is final here and is not parsed a second time. On an empty result
// `error` holds the predicate of a sentence, to which File adds the file's name.
std::optional<Json> ParseJsonText(std::string_view text, const ContentLimits& limits, std::string& error) {
    // Our own reader takes well-formed text in one pass; whatever it declines (a syntax error above all) goes
    // through nlohmann, so every message stays the one nlohmann's parse gives.
    if (text.size() <= limits.maxBytes && text.find('\0') == std::string_view::npos) {
        Json parsed;
        std::string repeated;
        switch (JsonReader::Read(text, limits.maxDepth, parsed, repeated)) {
            case JsonReader::Outcome::Parsed: return parsed;
            case JsonReader::Outcome::Repeated: error = repeated + " is written twice"; return std::nullopt;
            case JsonReader::Outcome::Declined: break;
        }
    }
    return ParseJsonTextByNlohmann(text, limits, error);
}

std::optional<Json> ParseJsonTextByNlohmann(std::string_view text, const ContentLimits& limits, std::string& error) {
    // The parser may take a NUL byte for the end of the text and let whatever follows it pass unread.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        // The found position counts from zero and LineAndColumn from one, hence the added one.
        std::size_t line = 0, column = 0;
        LineAndColumn(text, nul + 1, line, column);
        error = "is not valid JSON: line " + std::to_string(line) + ", column " + std::to_string(column) +
                ": a NUL byte";
        return std::nullopt;
    }
    if (text.size() > limits.maxBytes) {
        error = "is too large (" + std::to_string(text.size()) + " bytes, at most " + std::to_string(limits.maxBytes) +
                ")";
        return std::nullopt;
    }
    // Measured ahead of the parse, so a text beyond the limit never becomes a document. A depth
    // equal to the limit is still accepted.
    if (int depth = JsonNestingDepth(text); depth > limits.maxDepth) {
        error = "nests too deeply (" + std::to_string(depth) + " levels, at most " + std::to_string(limits.maxDepth) +
                ")";
        return std::nullopt;
    }
    try {
        // A key written twice in one object would silently keep only one of its values, and which one is
        // the parser's choice; the first repeat is reported with its key path instead.
        struct Frame {
            bool isArray = false;
            // Starts at -1 because countElement runs as each element begins, which makes the first
            // one 0.
            int index = -1;
            std::string key;
            // Kept per open object: the same key in two different objects is no repeat.
            std::set<std::string, std::less<>> keys;
        };
        std::vector<Frame> frames;
        std::string repeated;
        // Joins the keys and indices of the enclosing frames and leaves out the innermost, whose
        // key is passed as `last`. In {"a":[{"b":1,"b":2}]} the outer object gives "a", the array
        // "[0]", and the result is "a[0].b".
        auto pathOf = [&frames](std::string_view last) {
            std::string path;
            for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
                if (frames[i].isArray) path += "[" + std::to_string(frames[i].index) + "]";
                else path += (path.empty() ? "" : ".") + frames[i].key;
            }
            return path + (path.empty() ? "" : ".") + std::string(last);
        };
        auto countElement = [&frames] {
            if (!frames.empty() && frames.back().isArray) ++frames.back().index;
        };
        Json::parser_callback_t watch = [&](int, Json::parse_event_t event, Json& parsed) {
            switch (event) {
                case Json::parse_event_t::object_start:
                case Json::parse_event_t::array_start:
                    // Counted before the push, while the parent is still the last frame, since a
                    // nested container is itself an element of the parent array. After the push
                    // the new frame would be counted instead.
                    countElement();
                    frames.push_back(Frame{event == Json::parse_event_t::array_start, -1, {}, {}});
                    break;
                case Json::parse_event_t::key:
                    if (!frames.empty()) {
                        Frame& frame = frames.back();
                        frame.key = parsed.get<std::string>();
                        // insert reports false when the key is already in this object. Only the
                        // first repeat is kept; the parse still runs on to the end.
                        if (!frame.keys.insert(frame.key).second && repeated.empty()) repeated = pathOf(frame.key);
                    }
                    break;
                case Json::parse_event_t::value: countElement(); break;
                case Json::parse_event_t::object_end:
                case Json::parse_event_t::array_end:
                    if (!frames.empty()) frames.pop_back();
                    break;
            }
            // Returning false would make nlohmann drop the value from the result.
            return true;
        };
        Json parsed = Json::parse(text.begin(), text.end(), watch);
        // Looked at only after a complete parse, so a syntax error further on is reported in place
        // of the repeat.
        if (!repeated.empty()) {
            error = repeated + " is written twice";
            return std::nullopt;
        }
        return parsed;
    } catch (const Json::parse_error& e) {
        std::size_t line = 0, column = 0;
        LineAndColumn(text, e.byte, line, column);
        std::string what = e.what();
        // nlohmann's text repeats its own position; keep the part after "parse error ...: ".
        if (auto p = what.find(": syntax error"); p != std::string::npos) what = what.substr(p + 2);
        // What the parser quotes of the text may be any bytes at all.
        error = "is not valid JSON: line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                Printable(what, 400);
    } catch (const std::exception& e) {
        // Other failures, such as a number too large for a double, carry no byte offset, so no
        // line or column is given.
        error = std::string("is not valid JSON: ") + Printable(e.what(), 400);
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------------------------

ContentReader::ContentReader(const Json* value, std::string file, std::string path, ContentReport* report)
    : ContentReader(value, std::make_shared<const std::string>(std::move(file)), std::move(path), report) {}

// A null value is allowed and makes a silent reader: its reads return fallbacks and report
// nothing. Only an object gets flags, so a null m_Read also means "not an object". Copies of a
// reader share the flags, and a key read through one counts as read in the others.
ContentReader::ContentReader(const Json* value, std::shared_ptr<const std::string> file, std::string path,
                             ContentReport* report)
    : m_Value(value), m_File(std::move(file)), m_Path(std::move(path)), m_Report(report) {
    // Keys are marked by place rather than kept by name: reading a document then copies no key.
    if (m_Value && m_Value->is_object()) {
#if defined(__cpp_lib_shared_ptr_arrays) && __cpp_lib_shared_ptr_arrays >= 201707L
        m_Read = std::make_shared<bool[]>(m_Value->size(), false);  // the flags and their count in one allocation
#else
        // The empty parentheses set every flag to false; without them the flags would start with
        // indeterminate values.
        m_Read = std::shared_ptr<bool[]>(new bool[m_Value->size()]());
#endif
    }
}

ContentReader ContentReader::Child(const Json* value, std::string path) const {
    return ContentReader(value, m_File, std::move(path), m_Report);
}

// Returns the key's place, or the member count when it is absent. The 0 for a non-object is no
// valid place, so Find tests m_Read before calling this.
std::size_t ContentReader::MarkRead(std::string_view key) {
    if (!m_Read) return 0;
    const auto& members = MembersOf(*m_Value);
    for (std::size_t i = 0; i < members.size(); ++i)
        if (members[i].first == key) {
            m_Read[i] = true;
            return i;
        }
    return members.size();
}

// Both made in one allocation at most: every value read has its path built this way.
std::string ContentReader::KeyPath(std::string_view key) const {
    if (m_Path.empty()) return std::string(key);
    std::string path;
    path.reserve(m_Path.size() + 1 + key.size());
    path += m_Path;
    path += '.';
    path += key;
    return path;
}

std::string ContentReader::IndexPath(std::size_t index) const {
    // Ample room for any 64-bit index, which has at most 20 digits. An index of 3 under "tracks"
    // becomes "tracks[3]".
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    std::string path;
    path.reserve(m_Path.size() + 2 + static_cast<std::size_t>(end - digits));
    path += m_Path;
    path += '[';
    path.append(digits, end);
    path += ']';
    return path;
}

// Does not mark the key, so one that is only asked about still draws the unknown key warning
// unless it is read or accepted.
bool ContentReader::Has(std::string_view key) const {
    return m_Value && m_Value->is_object() && m_Value->find(key) != m_Value->end();
}

void ContentReader::Problem(std::string_view what) const {
    std::string line = *m_File + ": ";
    line += m_Path.empty() ? std::string("(document)") : m_Path;
    line += " ";
    line += what;
    m_Report->problems.push_back(std::move(line));
}

void ContentReader::ProblemAt(std::string_view key, std::string_view what) const {
    m_Report->problems.push_back(*m_File + ": " + KeyPath(key) + " " + std::string(what));
}

void ContentReader::Warning(std::string_view what) const {
    m_Report->AddWarning(*m_File + ": " + (m_Path.empty() ? std::string("(document)") : m_Path) + " " + std::string(what));
}

// For a key that is known but deliberately not read; it only keeps WarnUnknownKeys quiet.
void ContentReader::Accept(std::string_view key) { MarkRead(key); }

// Covers this object's own keys alone; each child reader has its own flags and needs its own call.
void ContentReader::WarnUnknownKeys() const {
    if (!m_Read) return;
    const auto& members = MembersOf(*m_Value);
    for (std::size_t i = 0; i < members.size(); ++i)
        if (!m_Read[i]) m_Report->AddWarning(*m_File + ": " + KeyPath(members[i].first) + " is not a known key");
}

// The common entry of the typed reads. It marks the key before its type is checked, so a value of
// the wrong type is one problem and not an unknown key as well. An absent key is a problem only
// when it is not optional.
const Json* ContentReader::Find(std::string_view key, bool optional, const char* expected) {
    if (!m_Read) {
        // The parent was already reported (missing or of the wrong type); one fault, one message.
        return nullptr;
    }
    const std::size_t at = MarkRead(key);
    const auto& members = MembersOf(*m_Value);
    if (at == members.size()) {
        if (!optional) ProblemAt(key, std::string("is missing (expected ") + expected + ")");
        return nullptr;
    }
    return &members[at].second;
}

// Checks run in the order type, finiteness, range, int limits, and the first failure is the only
// one reported. With `integral`, 4.0 passes as a whole number and 4.5 does not.
std::optional<double> ContentReader::Number(std::string_view key, bool optional, bool integral, Range range) {
    const Json* v = Find(key, optional, integral ? "a whole number" : "a number");
    if (!v) return std::nullopt;
    if (!v->is_number() || (integral && !v->is_number_integer() &&
                            !(v->is_number_float() && std::floor(v->get<double>()) == v->get<double>()))) {
        ProblemAt(key, std::string("is ") + TypeName(*v) + ", expected " + (integral ? "a whole number" : "a number"));
        return std::nullopt;
    }
    double d = v->get<double>();
    if (!std::isfinite(d)) {
        ProblemAt(key, "is not a finite number");
        return std::nullopt;
    }
    // The minimum can be exclusive, the maximum is always inclusive. With an exclusive minimum of
    // 0, a value of 0 is refused with "is 0, must be above 0".
    if (range.min && (d < *range.min || (range.minExclusive && d == *range.min))) {
        ProblemAt(key, "is " + NumberText(d) + ", must be " + (range.minExclusive ? "above " : "at least ") +
                           NumberText(*range.min));
        return std::nullopt;
    }
    if (range.max && d > *range.max) {
        ProblemAt(key, "is " + NumberText(d) + ", must be at most " + NumberText(*range.max));
        return std::nullopt;
    }
    // Int and OptionalInt cast the result to int, which is undefined for a double outside its
    // range, so this must stay ahead of the return. Every 32-bit int is exact in a double.
    if (integral && (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())) {
        ProblemAt(key, "is out of range");
        return std::nullopt;
    }
    return d;
}

// The fallback is returned whenever Number gives nothing, whether the key was missing or its value
// refused. It is not checked against the range itself.
float ContentReader::Float(std::string_view key, float fallback, Range range) {
    auto d = Number(key, false, false, range);
    return d ? static_cast<float>(*d) : fallback;
}
int ContentReader::Int(std::string_view key, int fallback, Range range) {
    auto d = Number(key, false, true, range);
    return d ? static_cast<int>(*d) : fallback;
}
// Optional forgives only an absent key; a value that is present but wrong is still a problem.
float ContentReader::OptionalFloat(std::string_view key, float fallback, Range range) {
    auto d = Number(key, true, false, range);
    return d ? static_cast<float>(*d) : fallback;
}
int ContentReader::OptionalInt(std::string_view key, int fallback, Range range) {
    auto d = Number(key, true, true, range);
    return d ? static_cast<int>(*d) : fallback;
}

std::optional<bool> ContentReader::ReadBool(std::string_view key, bool optional) {
    const Json* v = Find(key, optional, "true or false");
    if (!v) return std::nullopt;
    if (!v->is_boolean()) {
        ProblemAt(key, "is " + TypeName(*v) + ", expected true or false");
        return std::nullopt;
    }
    return v->get<bool>();
}
bool ContentReader::Bool(std::string_view key, bool fallback) { return ReadBool(key, false).value_or(fallback); }
// An absent key gives the fallback quietly, while a number or a text in its place is reported
// first.
bool ContentReader::OptionalBool(std::string_view key, bool fallback) {
    return ReadBool(key, true).value_or(fallback);
}

std::optional<std::string> ContentReader::ReadString(std::string_view key, bool optional, bool allowEmpty) {
    const Json* v = Find(key, optional, "a text");
    if (!v) return std::nullopt;
    if (!v->is_string()) {
        ProblemAt(key, "is " + TypeName(*v) + ", expected a text");
        return std::nullopt;
    }
    std::string s = v->get<std::string>();
    // Emptiness is tested by length alone, so a text of spaces passes.
    if (s.empty() && !allowEmpty) {
        ProblemAt(key, "is empty");
        return std::nullopt;
    }
    return s;
}
std::string ContentReader::String(std::string_view key, std::string fallback, bool allowEmpty) {
    auto s = ReadString(key, false, allowEmpty);
    return s ? std::move(*s) : std::move(fallback);
}
std::string ContentReader::OptionalString(std::string_view key, std::string fallback, bool allowEmpty) {
    auto s = ReadString(key, true, allowEmpty);
    return s ? std::move(*s) : std::move(fallback);
}

// Returns the place of the text in `names`, so their order must match the values the caller casts
// it to. The match is exact, including case.
int ContentReader::Enum(std::string_view key, const std::vector<std::string_view>& names, int fallback, bool optional) {
    const Json* v = Find(key, optional, "a name");
    if (!v) return fallback;
    if (v->is_string()) {
        const auto& s = v->get_ref<const std::string&>();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == s) return static_cast<int>(i);
    }
    // Reached both for an unknown name and for a value that is no text; the message quotes the
    // first and names the type of the second.
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) list += (i ? ", " : "") + std::string(names[i]);
    ProblemAt(key, "is " + (v->is_string() ? "\"" + v->get<std::string>() + "\"" : TypeName(*v)) + ", expected one of " +
                       list);
    return fallback;
}

ContentReader ContentReader::Object(std::string_view key, bool optional) {
    const Json* v = Find(key, optional, "an object");
    if (v && !v->is_object()) {
        ProblemAt(key, "is " + TypeName(*v) + ", expected an object");
        v = nullptr;
    }
    // For a missing or mistyped object the child wraps null, so even its required keys report
    // nothing and yield fallbacks. Callers can read on without testing for it.
    return Child(v, KeyPath(key));
}

// Returns the number of elements visited, which is 0 for an absent or mistyped array. `minCount`
// is not applied to an absent optional array.
std::size_t ContentReader::Array(std::string_view key, const std::function<void(ContentReader&)>& each,
                                 std::size_t minCount, bool optional) {
    const Json* v = Find(key, optional, "an array");
    if (!v) return 0;
    if (!v->is_array()) {
        ProblemAt(key, "is " + TypeName(*v) + ", expected an array");
        return 0;
    }
    ContentReader array = Child(v, KeyPath(key));
    return array.Elements(each, minCount);
}

std::size_t ContentReader::Elements(const std::function<void(ContentReader&)>& each, std::size_t minCount) {
    if (!m_Value) return 0;
    if (!m_Value->is_array()) {
        Problem("is " + TypeName(*m_Value) + ", expected an array");
        return 0;
    }
    // Too few entries is a problem but not a stop: those present are still visited, so their own
    // faults show in the same run.
    if (m_Value->size() < minCount) {
        if (m_Value->empty()) Problem("is empty");
        else Problem("has " + std::to_string(m_Value->size()) + " entries, needs at least " + std::to_string(minCount));
    }
    std::size_t i = 0;
    for (const Json& element : *m_Value) {
        // The reader lives only for this call, so a callback that wants unknown keys reported must
        // call WarnUnknownKeys on it before returning.
        ContentReader r = Child(&element, IndexPath(i));
        each(r);
        ++i;
    }
    return i;
}

// For objects whose keys are data, such as identifiers; members are visited in the order they are
// written.
void ContentReader::Members(const std::function<void(const std::string&, ContentReader&)>& each) {
    if (!m_Value) return;
    if (!m_Value->is_object()) {
        Problem("is " + TypeName(*m_Value) + ", expected an object");
        return;
    }
    auto& members = MembersOf(*m_Value);
    for (std::size_t i = 0; i < members.size(); ++i) {
        // Any key is acceptable here, so all are marked. The index is valid because a reader on an
        // object always has one flag per member.
        m_Read[i] = true;
        ContentReader r = Child(&members[i].second, KeyPath(members[i].first));
        each(members[i].first, r);
    }
}

// ---------------------------------------------------------------------------------------------------------------

ContentLoader::ContentLoader(std::filesystem::path root, std::string shownRoot, ContentLimits limits)
    : m_Root(std::move(root)), m_ShownRoot(std::move(shownRoot)), m_Limits(limits) {}

// The result is both the name in messages and the key of the document cache. A shown root of
// "content" turns "sounds.json" into "content/sounds.json".
std::string ContentLoader::Shown(std::string_view relative) const {
    return m_ShownRoot.empty() ? std::string(relative) : m_ShownRoot + "/" + std::string(relative);
}

bool ContentLoader::Exists(std::string_view relative) const {
    std::error_code ec;
    // The error code form does not throw for file system errors; a path that cannot be examined
    // counts as absent.
    return std::filesystem::is_regular_file(m_Root / std::filesystem::path(std::string(relative)), ec);
}

const Json* ContentLoader::Document(std::string_view relative, bool optional) {
    return File(m_Root / std::filesystem::path(std::string(relative)), Shown(relative), optional);
}

// Looked up by `shown` and not by `path`, so two different files must never be given the same
// shown name: the second would receive the first one's document.
const Json* ContentLoader::File(const std::filesystem::path& path, const std::string& shown, bool optional) {
    if (auto it = m_Documents.find(shown); it != m_Documents.end()) return it->second.get();
    // A file that failed is neither opened nor reported again.
    if (m_Failed.count(shown)) return nullptr;
    auto fail = [&](std::string what) {
        // An empty text records the failure without a problem, which is how an absent optional
        // file stays quiet.
        m_Failed.emplace(shown);
        if (!what.empty()) m_Report.problems.push_back(shown + ": " + what);
        return nullptr;
    };
    std::string text;
    if (!ReadWhole(path, m_Limits.maxBytes, text)) {
        // Not an ordinary readable file: found out again the slow way, which tells which case it is.
        std::error_code ec;
        // `optional` excuses only this case. An optional file that exists but is too large,
        // unreadable or malformed is still a problem.
        if (!std::filesystem::is_regular_file(path, ec)) return fail(optional ? "" : "is missing");
        auto size = std::filesystem::file_size(path, ec);
        if (ec) return fail("cannot be read");
        if (size > m_Limits.maxBytes)
            return fail("is too large (" + std::to_string(size) + " bytes, at most " +
                        std::to_string(m_Limits.maxBytes) + ")");
        std::ifstream in(path, std::ios::binary);
        if (!in) return fail("cannot be read");
        // Reached when the file could be opened after all on the second try; its text then goes
        // through the same parse, which checks the size again.
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string error;
    auto parsed = ParseJsonText(text, m_Limits, error);
    if (!parsed) return fail(error);
    // Held by pointer so the document keeps its address while the map grows; readers and callers
    // keep raw pointers to it.
    auto owned = std::make_unique<Json>(std::move(*parsed));
    const Json* result = owned.get();
    m_Documents.emplace(shown, std::move(owned));
    return result;
}

// Never touches the disk: null means not loaded yet or failed, and nothing is reported.
const Json* ContentLoader::Parsed(std::string_view relative) const {
    const auto it = m_Documents.find(Shown(relative));
    return it == m_Documents.end() ? nullptr : it->second.get();
}

// A file that could not be loaded gives a reader on null, so its fault is not followed by a
// missing key message for each read.
ContentReader ContentLoader::FileRoot(const std::filesystem::path& path, const std::string& shown, bool optional) {
    return ContentReader(File(path, shown, optional), shown, "", &m_Report);
}

ContentReader ContentLoader::Root(std::string_view relative, bool optional) {
    return ContentReader(Document(relative, optional), Shown(relative), "", &m_Report);
}

// The count of logged warnings persists between calls, so each call logs only what was added
// since. That relies on warnings being appended and never removed or reordered.
void ContentLoader::LogWarnings() {
    for (; m_WarningsLogged < m_Report.warnings.size(); ++m_WarningsLogged)
        Log::Warning(PrintableLine(m_Report.warnings[m_WarningsLogged]));
}

// Lines are compared whole, with file and key path, so the same fault at two places gives two
// warnings.
void ContentReport::AddWarning(std::string line) {
    // The same content read twice (checked, then used) warns once.
    for (const std::string& known : warnings)
        if (known == line) return;
    warnings.push_back(std::move(line));
}

std::string PrintableLine(std::string_view line) { return Printable(line, 2000); }

}  // namespace engine
