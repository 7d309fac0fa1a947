#include "engine/services/LocalizationManager.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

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
    if (lang == "c" || lang == "posix" || lang.size() < 2 || lang.size() > 3) return "";
    return lang;
}

std::string LocalizationManager::DeviceLanguage() {
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string lang = LanguageOfLocale(v);  // LANGUAGE may list several ("pt_BR:pt:en"): the first counts
        if (!lang.empty()) return lang;
    }
    return FALLBACK_LANGUAGE;
}

bool LocalizationManager::ReadTable(const std::filesystem::path& file, const std::string& shown, Table& out,
                                    std::vector<std::string>& problems) {
    out.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problems.push_back(shown + ": the file cannot be read");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) {
        problems.push_back(shown + ": is not valid JSON");
        return false;
    }
    if (!doc.is_object()) {
        problems.push_back(shown + ": must be one object of term → text");
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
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

std::vector<std::string> LocalizationManager::Load(const std::filesystem::path& directory, std::string_view language,
                                                   std::string_view shownDirectory) {
    std::vector<std::string> problems;
    auto shown = [&](std::string_view lang) { return std::string(shownDirectory) + "/" + std::string(lang) + ".json"; };
    std::vector<std::string> fallbackProblems;
    Table fallback, current;
    ReadTable(directory / (std::string(FALLBACK_LANGUAGE) + ".json"), shown(FALLBACK_LANGUAGE), fallback,
                               fallbackProblems);
    for (const auto& p : fallbackProblems) Log::Error(p);
    problems.insert(problems.end(), fallbackProblems.begin(), fallbackProblems.end());

    std::string lang = language.empty() ? FALLBACK_LANGUAGE : std::string(language);
    if (lang != FALLBACK_LANGUAGE) {
        std::vector<std::string> own;
        std::error_code ec;
        if (!std::filesystem::exists(directory / (lang + ".json"), ec)) {
            Log::Warning("Localization: no texts for language '" + lang + "', English is shown");
            lang = FALLBACK_LANGUAGE;
        } else if (!ReadTable(directory / (lang + ".json"), shown(lang), current, own)) {
            for (const auto& p : own) Log::Warning(p + "; English is shown");
            lang = FALLBACK_LANGUAGE;
            current.clear();
        } else {
            for (const auto& p : own) Log::Warning(p);
        }
        problems.insert(problems.end(), own.begin(), own.end());
    }
    if (lang == FALLBACK_LANGUAGE) current = fallback;
    SetTables(lang, std::move(current), std::move(fallback));
    Log::Info("Localization: language " + m_Language);
    return problems;
}

void LocalizationManager::SetTables(std::string language, Table current, Table fallback) {
    m_Language = std::move(language);
    m_Current = std::move(current);
    m_Fallback = std::move(fallback);
    m_Warned.clear();
    ++m_Revision;
}

const std::string& LocalizationManager::GetTranslation(std::string_view term) {
    if (auto it = m_Current.find(term); it != m_Current.end()) return it->second;
    if (auto it = m_Fallback.find(term); it != m_Fallback.end()) return it->second;
    if (m_Warned.insert(std::string(term)).second)
        Log::Warning("Localization: no text for the term '" + std::string(term) + "'");
    return m_Empty;
}

bool LocalizationManager::HasTerm(std::string_view term) const {
    return m_Current.count(term) > 0 || m_Fallback.count(term) > 0;
}

bool LocalizationManager::Check(const std::filesystem::path& directory, std::vector<std::string>& problems,
                                std::string_view shownDirectory) {
    size_t before = problems.size();
    auto shown = [&](const std::string& lang) { return std::string(shownDirectory) + "/" + lang + ".json"; };
    Table english;
    ReadTable(directory / (std::string(FALLBACK_LANGUAGE) + ".json"), shown(FALLBACK_LANGUAGE), english, problems);
    std::error_code ec;
    std::vector<std::string> languages;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec))
        if (entry.path().extension() == ".json" && entry.path().stem() != FALLBACK_LANGUAGE)
            languages.push_back(entry.path().stem().string());
    std::sort(languages.begin(), languages.end());
    for (const auto& lang : languages) {
        Table t;
        if (!ReadTable(directory / (lang + ".json"), shown(lang), t, problems)) continue;
        for (const auto& [term, text] : english)
            if (!t.count(term)) problems.push_back(shown(lang) + ": " + term + " is missing (English is shown)");
        for (const auto& [term, text] : t)
            if (!english.count(term)) problems.push_back(shown(lang) + ": " + term + " is not a term of en.json");
    }
    return problems.size() == before;
}

}  // namespace engine
