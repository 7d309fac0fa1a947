#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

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

    using Table = std::map<std::string, std::string, std::less<>>;
    /// Reads one file. Problems are appended as "<shown path>: <term> <problem>"; false when the file could
    /// not be used at all (values that are not text are skipped and reported).
    static bool ReadTable(const std::filesystem::path& file, const std::string& shownPath, Table& out,
                          std::vector<std::string>& problems);

private:
    std::string m_Language = FALLBACK_LANGUAGE;
    Table m_Current, m_Fallback;
    std::set<std::string, std::less<>> m_Warned;
    uint64_t m_Revision = 0;
    std::string m_Empty;
};

}  // namespace engine
