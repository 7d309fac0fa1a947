/*
 * Reads tables of term to text from one JSON file per language and answers lookups from two of
 * them, the current language and the fallback language behind it. Every reading path ends in the
 * same conversion step, which keeps the usable entries and describes the rest as problems. Loading
 * picks the language, falls back when its file is absent or unreadable, and installs both tables
 * together, which also resets the record of terms already warned about. Checking reads the same
 * files but leaves the installed tables alone: it compares each language with the fallback one and
 * tests the links inside the texts.
 */
#include "engine/services/LocalizationManager.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/platform/OpenUrl.h"
#include "engine/ui/Text.h"

namespace engine {

LocalizationManager& LocalizationManager::Main() {
    static LocalizationManager instance;
    return instance;
}

std::string LocalizationManager::LanguageOfLocale(std::string_view locale) {
    // "pt_BR.UTF-8@euro" → "pt"; the language part is letters up to '_', '-', '.', '@' or ':'.
    size_t end = 0;
    while (end < locale.size() && std::isalpha(static_cast<unsigned char>(locale[end]))) ++end;
    std::string lang(locale.substr(0, end));
    for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "C.UTF-8" is cut to "c" at the dot and names no language, so it yields an empty string. The
    // length test also turns away an empty locale and full words: "english" has seven letters,
    // while "de" and "fil" pass.
    if (lang == "c" || lang == "posix" || lang.size() < 2 || lang.size() > 3) return "";
    return lang;
}

// The first variable that yields a usable language wins, and one that is set but names none does
// not end the search: with LC_ALL=C and LANG=de_DE.UTF-8 the result is "de".
std::string LocalizationManager::DeviceLanguage() {
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string lang = LanguageOfLocale(v);  // LANGUAGE may list several ("pt_BR:pt:en"): the first counts
        if (!lang.empty()) return lang;
    }
    return FALLBACK_LANGUAGE;
}

namespace {

std::string LanguageFile(std::string_view folder, std::string_view language) {
    std::string file = std::string(language) + ".json";
    // With the folder "texts" and the language "de" this gives "texts/de.json". An empty folder
    // adds no slash, as "/de.json" would be an absolute path.
    return folder.empty() ? file : std::string(folder) + "/" + file;
}

// True means the document was an object, not that it was free of faults: a bad entry is reported
// and left out while the others are kept. Callers that care must look at `problems` too. On false,
// `out` is empty, because it is cleared before anything else.
bool TableOf(const nlohmann::ordered_json* doc, const std::string& shown, LocalizationManager::Table& out,
             std::vector<std::string>& problems) {
    out.clear();
    if (!doc) return false;  // the loader has said why
    if (!doc->is_object()) {
        problems.push_back(shown + ": must be one object of term → text");
        return false;
    }
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        if (it.key().empty()) {
            problems.push_back(shown + ": an empty term");
            continue;
        }
        if (!it.value().is_string()) {
            problems.push_back(shown + ": " + it.key() + " is not a text (" + it.value().type_name() + ")");
            continue;
        }
        out.emplace(it.key(), it.value().get<std::string>());
    }
    return true;
}

}  // namespace

bool LocalizationManager::ReadTable(const std::filesystem::path& file, const std::string& shown, Table& out,
                                    std::vector<std::string>& problems) {
    ContentLoader loader(file.parent_path());
    const auto* doc = loader.File(file, shown);
    // The entry problems go into the loader's own report, behind what the loader noted while
    // reading, so the copy below hands over both in the order they arose.
    bool ok = TableOf(doc, shown, out, loader.report().problems);
    const auto& found = loader.report().problems;
    problems.insert(problems.end(), found.begin(), found.end());
    return ok;
}

bool LocalizationManager::ReadParsedTable(const nlohmann::ordered_json& document, const std::string& shown, Table& out,
                                          std::vector<std::string>& problems) {
    return TableOf(&document, shown, out, problems);
}

bool LocalizationManager::ReadTable(ContentLoader& loader, std::string_view relative, Table& out) {
    return TableOf(loader.Document(relative), loader.Shown(relative), out, loader.report().problems);
}

std::vector<std::string> LocalizationManager::Load(const std::filesystem::path& directory, std::string_view language,
                                                   std::string_view shownDirectory) {
    ContentLoader loader(directory, std::string(shownDirectory));
    return Load(loader, language, "");
}

std::vector<std::string> LocalizationManager::Load(ContentLoader& loader, std::string_view language,
                                                   std::string_view folder) {
    auto& report = loader.report().problems;
    // The caller's loader may already hold problems from other documents. Only entries from this
    // index on belong to this call, and only those are logged and returned.
    const std::size_t first = report.size();
    Table fallback, current;
    ReadTable(loader, LanguageFile(folder, FALLBACK_LANGUAGE), fallback);
    // Problems in the fallback table are errors, as no other table stands behind it. Loading still
    // goes on with whatever terms were read, possibly none.
    for (std::size_t i = first; i < report.size(); ++i) Log::Error(report[i]);

    std::string lang = language.empty() ? FALLBACK_LANGUAGE : std::string(language);
    if (lang != FALLBACK_LANGUAGE) {
        const std::string file = LanguageFile(folder, lang);
        const std::size_t before = report.size();
        if (!loader.Exists(file)) {
            Log::Warning("Localization: no texts for language '" + lang + "', English is shown");
            lang = FALLBACK_LANGUAGE;
        } else if (!ReadTable(loader, file, current)) {
            for (std::size_t i = before; i < report.size(); ++i) Log::Warning(report[i] + "; English is shown");
            lang = FALLBACK_LANGUAGE;
            current.clear();
        } else {
            for (std::size_t i = before; i < report.size(); ++i) Log::Warning(report[i]);
        }
    }
    // This has to be a copy, because both tables are moved into the manager next. By now `lang`
    // names the language really shown, which may differ from the one asked for.
    if (lang == FALLBACK_LANGUAGE) current = fallback;
    SetTables(lang, std::move(current), std::move(fallback));
    Log::Info("Localization: language " + m_Language);
    return std::vector<std::string>(report.begin() + static_cast<std::ptrdiff_t>(first), report.end());
}

// Replaces both tables at once. References returned by GetTranslation point into the old tables,
// so they must not be kept across this call. Clearing m_Warned lets a term that is still absent be
// warned about again for the new tables.
void LocalizationManager::SetTables(std::string language, Table current, Table fallback) {
    m_Language = std::move(language);
    m_Current = std::move(current);
    m_Fallback = std::move(fallback);
    m_Warned.clear();
    ++m_Revision;
}

// An entry whose text is empty counts as found, so it is returned as it is and does not fall
// through to the fallback table.
const std::string& LocalizationManager::GetTranslation(std::string_view term) {
    if (auto it = m_Current.find(term); it != m_Current.end()) return it->second;
    if (auto it = m_Fallback.find(term); it != m_Fallback.end()) return it->second;
    // insert() reports true only for a term not yet in the set, so a text looked up every frame
    // logs one warning until the tables are replaced.
    if (m_Warned.insert(std::string(term)).second)
        Log::Warning("Localization: no text for the term '" + std::string(term) + "'");
    return m_Empty;
}

bool LocalizationManager::HasTerm(std::string_view term) const {
    return m_Current.count(term) > 0 || m_Fallback.count(term) > 0;
}

bool LocalizationManager::Check(const std::filesystem::path& directory, std::vector<std::string>& problems,
                                std::string_view shownDirectory) {
    ContentLoader loader(directory, std::string(shownDirectory));
    bool ok = Check(loader, {}, "");
    const auto& found = loader.report().problems;
    problems.insert(problems.end(), found.begin(), found.end());
    return ok;
}

namespace {

// "{0}", "{1}": a place the screen showing the text fills with an address of its configuration (checked
// where it is configured), not an address of the text's own.
bool IsPlaceholder(std::string_view id) {
    // The length test comes first, so front() and back() never see an empty view, and "{}" is
    // refused for having no digits.
    if (id.size() < 3 || id.front() != '{' || id.back() != '}') return false;
    for (char ch : id.substr(1, id.size() - 2))
        if (ch < '0' || ch > '9') return false;
    return true;
}

// A link the player can tap goes to the browser: its address must be one the opener would open, decided by
// the opener's own rule, so that the check and the tap never disagree.
void CheckLinks(const std::string& shown, const LocalizationManager::Table& table, std::vector<std::string>& problems) {
    std::string display;
    std::vector<Text::Link> links;
    for (const auto& [term, text] : table) {
        links.clear();
        Text::ParseLinks(text, display, links);
        for (const Text::Link& link : links)
            if (!IsPlaceholder(link.id) && !OpenUrl::IsAllowed(link.id))
                problems.push_back(shown + ": " + term + " links to \"" + Printable(link.id) +
                                   "\", which is not an address that is opened (http or https, with a host, no spaces)");
    }
}

}  // namespace

bool LocalizationManager::Check(ContentLoader& loader, const std::vector<std::string>& languages,
                                std::string_view folder) {
    auto& problems = loader.report().problems;
    const std::size_t before = problems.size();
    Table english;
    const bool haveEnglish = ReadTable(loader, LanguageFile(folder, FALLBACK_LANGUAGE), english);
    if (haveEnglish) CheckLinks(loader.Shown(LanguageFile(folder, FALLBACK_LANGUAGE)), english, problems);

    // The set merges the requested languages with those found on disk, so each is checked once,
    // and its sorted order keeps the report independent of the directory's listing order.
    std::set<std::string> all;
    for (const auto& lang : languages)
        if (lang != FALLBACK_LANGUAGE) all.insert(lang);
    std::error_code ec;
    // Walked with the error-code forms only: a folder that cannot be listed is simply not listed.
    for (std::filesystem::directory_iterator it(loader.root() / std::string(folder), ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().extension() == ".json" && it->path().stem() != FALLBACK_LANGUAGE)
            all.insert(it->path().stem().string());
    for (const auto& lang : all) {
        const std::string file = LanguageFile(folder, lang);
        const std::string shown = loader.Shown(file);
        // The read runs even when the fallback table is absent, so the file's own faults are still
        // reported. Only the comparison is skipped, since against an empty table every term would
        // look unknown.
        Table t;
        // A missing listed language is reported by the read ("... is missing").
        if (!ReadTable(loader, file, t) || !haveEnglish) continue;
        CheckLinks(shown, t, problems);
        // If English has A and B and this language has B and C, the first loop reports A as
        // missing and the second reports C as unknown.
        for (const auto& [term, text] : english)
            if (!t.count(term)) problems.push_back(shown + ": " + term + " is missing (English is shown)");
        for (const auto& [term, text] : t)
            if (!english.count(term)) problems.push_back(shown + ": " + term + " is not a term of en.json");
    }
    // `problems` refers to the loader's report itself, so faults added by the reads count as well,
    // while entries from before this call do not.
    return problems.size() == before;
}

}  // namespace engine
