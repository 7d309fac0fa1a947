#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

/// Limits every content or data document is held to before it is parsed. A file past them is one problem,
/// never a crash: deep nesting would otherwise overflow the stack in the parser's callers (copies, walks).
struct ContentLimits {
    /// Bytes of JSON text.
    std::size_t maxBytes = 8u * 1024u * 1024u;
    /// Nesting of arrays and objects (the document's top level counts as 1).
    int maxDepth = 64;
};

/// Problems and warnings of a load, in the order they were found. Problems make the content unusable (the
/// program exits with status 2); warnings (unknown keys) are written to the log and the content is used.
/// Every line reads "<file>: <key path> <what is wrong>", e.g.
/// "content/progression.json: m_Levels[3].m_LevelVariations is empty".
struct ContentReport {
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
    bool ok() const { return problems.empty(); }
    /// Adds a warning unless the very same line is there already.
    void AddWarning(std::string line);
};

/// A problem or warning line as it is shown: keys and values of a file may hold any bytes, and whatever is
/// not UTF-8 (or is a control character) is written as \xNN.
std::string PrintableLine(std::string_view line);

/// Parses JSON text under the limits. On failure `error` says why, with the line and column of a syntax
/// error ("line 3, column 14: ..."), and the result is empty. Never throws.
std::optional<nlohmann::ordered_json> ParseJsonText(std::string_view text, const ContentLimits& limits,
                                                    std::string& error);

/// The same with nlohmann's parser alone, which `ParseJsonText` falls back to for whatever its own reader
/// declines (every error message is this one's). For comparing the two; nothing else needs it.
std::optional<nlohmann::ordered_json> ParseJsonTextByNlohmann(std::string_view text, const ContentLimits& limits,
                                                              std::string& error);

/// How deep the arrays and objects of a JSON text nest (strings are skipped), counted without parsing, so a
/// hostile file is refused before anything recursive touches it.
int JsonNestingDepth(std::string_view text);

/// Bounds of a number read from content.
struct ContentRange {
    std::optional<double> min;  ///< inclusive unless minExclusive
    std::optional<double> max;  ///< inclusive
    bool minExclusive = false;  ///< min itself is refused (a speed must be above 0)

    // Designated initialisers that leave a member out warn under -Wextra; these read better anyway.
    static ContentRange AtLeast(double min) { return {min, std::nullopt, false}; }
    static ContentRange Above(double min) { return {min, std::nullopt, true}; }
    static ContentRange AtMost(double max) { return {std::nullopt, max, false}; }
    static ContentRange Between(double min, double max) { return {min, max, false}; }
};

/// A typed, path-aware view of one JSON value inside a document. Reads report what is wrong under the
/// value's key path; every key read (or `Accept`ed) is remembered so `WarnUnknownKeys` can name the rest.
///
///     ContentReader root = loader.Root("settings.json");
///     settings.m_Speed = root.Float("m_Speed", 1.0f, ContentRange::Above(0.0));
///     root.Array("m_Waves", [&](ContentReader& wave) { waves.push_back(ReadWave(wave)); });
///     root.WarnUnknownKeys();
///
/// A missing required key, a wrong type or a value out of range is a problem and the fallback is returned,
/// so a reader can go on and collect every problem of the file in one pass.
class ContentReader {
public:
    using Range = ContentRange;

    ContentReader(const nlohmann::ordered_json* value, std::string file, std::string path, ContentReport* report);

    /// "content/<file>" as problems name it.
    const std::string& file() const { return *m_File; }
    /// The key path of this value ("m_Levels[3].m_LevelVariations"); empty for the document's root.
    const std::string& path() const { return m_Path; }
    const nlohmann::ordered_json& json() const { return *m_Value; }
    bool IsObject() const { return m_Value && m_Value->is_object(); }
    bool IsArray() const { return m_Value && m_Value->is_array(); }
    bool Has(std::string_view key) const;

    /// Required values: a problem when missing or wrong. The fallback is returned then.
    float Float(std::string_view key, float fallback = 0.0f, Range range = {});
    int Int(std::string_view key, int fallback = 0, Range range = {});
    bool Bool(std::string_view key, bool fallback = false);
    std::string String(std::string_view key, std::string fallback = {}, bool allowEmpty = false);
    /// Optional values: a missing key yields the fallback quietly; a present one is checked as above.
    float OptionalFloat(std::string_view key, float fallback, Range range = {});
    int OptionalInt(std::string_view key, int fallback, Range range = {});
    bool OptionalBool(std::string_view key, bool fallback);
    std::string OptionalString(std::string_view key, std::string fallback, bool allowEmpty = true);
    /// One of `names`; its index (a problem and `fallback` otherwise).
    int Enum(std::string_view key, const std::vector<std::string_view>& names, int fallback = 0,
             bool optional = false);

    /// The object under `key` as a reader (a problem, and a reader over nothing, when missing or not an object).
    ContentReader Object(std::string_view key, bool optional = false);
    /// Calls `each` for every element of the array under `key`; `minCount` elements at least (1 makes an
    /// empty array a problem: "<path> is empty"). Returns the element count.
    std::size_t Array(std::string_view key, const std::function<void(ContentReader&)>& each, std::size_t minCount = 0,
                      bool optional = false);
    /// Calls `each` for every element of this value, which must be an array.
    std::size_t Elements(const std::function<void(ContentReader&)>& each, std::size_t minCount = 0);
    /// Calls `each(key, value)` for every member of this value, which must be an object. Every member counts
    /// as read.
    void Members(const std::function<void(const std::string&, ContentReader&)>& each);
    /// Marks keys as known without reading them (comments, editor fields).
    void Accept(std::string_view key);

    /// A problem at this value's path ("<file>: <path> <what>") or at one of its keys.
    void Problem(std::string_view what) const;
    void ProblemAt(std::string_view key, std::string_view what) const;
    void Warning(std::string_view what) const;
    /// A warning per key of this object that nothing read: "<file>: <path>.<key> is not a known key".
    void WarnUnknownKeys() const;
    /// True while the document has no problem yet (a reader may stop early, but need not).
    bool ok() const { return m_Report->problems.empty(); }

    std::string KeyPath(std::string_view key) const;
    std::string IndexPath(std::size_t index) const;

private:
    const nlohmann::ordered_json* Find(std::string_view key, bool optional, const char* expected);
    std::optional<double> Number(std::string_view key, bool optional, bool integral, Range range);
    std::optional<bool> ReadBool(std::string_view key, bool optional);
    std::optional<std::string> ReadString(std::string_view key, bool optional, bool allowEmpty);

    const nlohmann::ordered_json* m_Value;
    /// Shared by every reader of the document (one copy of the name, not one per value read).
    std::shared_ptr<const std::string> m_File;
    std::string m_Path;
    ContentReport* m_Report;
    /// For an object, which of its members something read or accepted, by their place in it (copies of a
    /// reader share it); none for anything else.
    std::shared_ptr<bool[]> m_Read;
    /// Marks the member named `key` as read and returns its place, or the object's size when it has none.
    std::size_t MarkRead(std::string_view key);
    /// A reader of a value inside this one's document.
    ContentReader Child(const nlohmann::ordered_json* value, std::string path) const;
    ContentReader(const nlohmann::ordered_json* value, std::shared_ptr<const std::string> file, std::string path,
                  ContentReport* report);
};

/// The one way content files are read: every file below the content folder is read, limited and parsed once
/// (syntax errors with line and column), and all problems of every file are collected before the program
/// decides whether it may start. Data files outside the content folder (the save file, a launch intent)
/// use `ParseJsonText` with their own limits.
class ContentLoader {
public:
    /// `root` is the folder that holds the files ("content"); `shownRoot` names it in messages.
    explicit ContentLoader(std::filesystem::path root, std::string shownRoot = "content", ContentLimits limits = {});

    const std::filesystem::path& root() const { return m_Root; }
    /// "content/<relative>".
    std::string Shown(std::string_view relative) const;

    /// The parsed document of `relative` ("settings.json", "i18n/en.json"), parsed on first use. Null when it
    /// is missing, too large, too deep or not valid JSON; that is reported once as a problem (or, with
    /// `optional`, a missing file is quiet).
    const nlohmann::ordered_json* Document(std::string_view relative, bool optional = false);
    /// A reader over that document's root (over nothing when it could not be read).
    ContentReader Root(std::string_view relative, bool optional = false);
    /// As `Document`, for a file named by its own path (tools, tests, files kept outside the root); `shown`
    /// names it in problems and is the key it is parsed once under.
    const nlohmann::ordered_json* File(const std::filesystem::path& path, const std::string& shown,
                                       bool optional = false);
    /// A reader over the root of `File(path, shown)`.
    ContentReader FileRoot(const std::filesystem::path& path, const std::string& shown, bool optional = false);
    /// The document of `relative` if it was already read and parsed; null otherwise (nothing is read or
    /// reported).
    const nlohmann::ordered_json* Parsed(std::string_view relative) const;
    /// Whether the file exists below the root.
    bool Exists(std::string_view relative) const;

    ContentReport& report() { return m_Report; }
    const ContentReport& report() const { return m_Report; }
    /// Writes the warnings to the log once each (problems are the caller's to print).
    void LogWarnings();

private:
    std::filesystem::path m_Root;
    std::string m_ShownRoot;
    ContentLimits m_Limits;
    ContentReport m_Report;
    std::size_t m_WarningsLogged = 0;
    std::map<std::string, std::unique_ptr<nlohmann::ordered_json>, std::less<>> m_Documents;
    std::set<std::string, std::less<>> m_Failed;
};

}  // namespace engine
