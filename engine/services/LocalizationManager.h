#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class ContentLoader;

/// The texts of the game by term, in the current language, from `content/i18n/<language>.json`: one JSON
/// object of term → text. English (`en.json`) is always loaded as the fallback: a term missing in the
/// current language shows its English text; a term missing in both yields an empty text and one warning.
/// Problems are reported as "content/i18n/<language>.json: <term> <problem>".
/// `Main()` is the documented single instance the label bindings read.
class LocalizationManager {
public:
    static constexpr const char* FALLBACK_LANGUAGE = "en";
    static constexpr const char* DIRECTORY = "content/i18n";

    static LocalizationManager& Main();

    /// Loads `language` (and English) from `directory`. A missing or broken file of the language falls back
    /// to English with a warning; a missing or broken English file is an error. Returns the problems found
    /// (also written to the log); empty when both files were fine. `shownDirectory` names the folder in them.
    std::vector<std::string> Load(const std::filesystem::path& directory, std::string_view language,
                                  std::string_view shownDirectory = DIRECTORY);
    /// As above, through the content loader (each file parsed once, under its limits): `folder` is the
    /// texts' folder below the loader's root. Problems also go to the loader's report.
    std::vector<std::string> Load(ContentLoader& loader, std::string_view language, std::string_view folder = "i18n");
    /// Back to how a fresh process starts: no texts, English, no warnings given.
    void Reset() { *this = LocalizationManager(); }
    /// Replaces the tables directly (tests, tools).
    void SetTables(std::string language, std::map<std::string, std::string, std::less<>> current,
                   std::map<std::string, std::string, std::less<>> fallback);

    /// The language whose file was loaded ("en" when it fell back).
    const std::string& currentLanguage() const { return m_Language; }
    /// The text of a term (see the class comment). The reference stays valid until the next load.
    const std::string& GetTranslation(std::string_view term);
    bool HasTerm(std::string_view term) const;
    /// Changes with every load; bindings re-read their term when it moves.
    uint64_t revision() const { return m_Revision; }

    /// The two-letter language of the device from LANGUAGE, LC_ALL, LC_MESSAGES, then LANG; "en" when none
    /// names one ("C" and "POSIX" name none).
    static std::string DeviceLanguage();
    /// "pt_BR.UTF-8" → "pt", "es" → "es", "C" → "".
    static std::string LanguageOfLocale(std::string_view locale);

    /// Checks every language file of `directory` against English (unreadable files, non-text values, terms
    /// missing from a translation or unknown to English). Problems are appended; true when there are none.
    static bool Check(const std::filesystem::path& directory, std::vector<std::string>& problems,
                      std::string_view shownDirectory = DIRECTORY);

    /// Checks the texts through the content loader: English must read; every language of `languages` must
    /// have its file ("content/i18n/pt.json is missing"); every language file found (listed or not) is held
    /// against English. A file that cannot be used is one problem: its terms are not compared, and a broken
    /// English file is not followed by a "not a term" line per translated term. True without problems.
    static bool Check(ContentLoader& loader, const std::vector<std::string>& languages,
                      std::string_view folder = "i18n");

    using Table = std::map<std::string, std::string, std::less<>>;
    /// Reads one file. Problems are appended as "<shown path>: <term> <problem>"; false when the file could
    /// not be used at all (values that are not text are skipped and reported).
    static bool ReadTable(const std::filesystem::path& file, const std::string& shownPath, Table& out,
                          std::vector<std::string>& problems);
    /// As the first, from a document already parsed.
    static bool ReadParsedTable(const nlohmann::ordered_json& document, const std::string& shownPath, Table& out,
                                std::vector<std::string>& problems);
    /// Reads `relative` ("i18n/pt.json") through the loader; problems go to its report.
    static bool ReadTable(ContentLoader& loader, std::string_view relative, Table& out);

private:
    std::string m_Language = FALLBACK_LANGUAGE;
    Table m_Current, m_Fallback;
    std::set<std::string, std::less<>> m_Warned;
    uint64_t m_Revision = 0;
    std::string m_Empty;
};

}  // namespace engine
