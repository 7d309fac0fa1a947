/*
 * Checks how texts are chosen by language: small JSON files written into the test's data directory
 * are loaded, and the translations, the reported problems and the logged warnings are compared
 * with what is expected. A second path runs the content check, which compares translations with
 * English without loading them for display. The last test follows a text from file through manager
 * and binding to a label on the canvas. The files must be written before the load or check that
 * reads them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/services/LocalizationManager.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;

namespace {

class UiLocalization : public uitest::UiScene {
protected:
    void Write(const std::string& language, const std::string& json) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // a load right after it sees the whole text. Writing a language again replaces its file.
        std::ofstream(dataDir() / (language + ".json")) << json;
    }
};

// English is the fallback for one term at a time: a bad or absent entry in pt does not discard the
// rest of that file, and pt stays the current language.
TEST_F(UiLocalization, TheLanguageFallsBackToEnglishTermByTerm) {
    Write("en", R"({"PLAY": "PLAY", "SETTINGS": "SETTINGS", "EXIT": "EXIT"})");
    Write("pt", R"({"PLAY": "JOGAR", "SETTINGS": 7})");
    LocalizationManager m;
    Log::Capture log;
    auto problems = m.Load(dataDir(), "pt");
    EXPECT_EQ(problems, (std::vector<std::string>{"content/i18n/pt.json: SETTINGS is not a text (number)"}));
    EXPECT_EQ(m.currentLanguage(), "pt");
    EXPECT_EQ(m.GetTranslation("PLAY"), "JOGAR");
    EXPECT_EQ(m.GetTranslation("SETTINGS"), "SETTINGS");  // not usable in pt: the English text
    EXPECT_EQ(m.GetTranslation("EXIT"), "EXIT");
    // A term that no file has: an empty text, and one warning however often it is asked for.
    EXPECT_EQ(m.GetTranslation("NOPE"), "");
    EXPECT_EQ(m.GetTranslation("NOPE"), "");
    EXPECT_EQ(log.Count(LogLevel::Warning, "NOPE"), 1);
}

// Both a file that does not parse and a file that does not exist end in English. Only the first is
// a content problem.
TEST_F(UiLocalization, AnUnusableLanguageFileMeansEnglish) {
    Write("en", R"({"PLAY": "PLAY"})");
    Write("es", R"({"PLAY": "JUGAR",)");
    struct Case {
        const char* language;
        // The start of each expected line; what the JSON parser adds after the position is not
        // compared.
        std::vector<std::string> problems;
    };
    const std::vector<Case> cases{
        {"es", {"content/i18n/es.json: is not valid JSON: line 1, column 17"}},
        {"de", {}},  // no file at all: a warning, no content problem
        {"en", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // A new manager each round, so that a language loaded by the round before cannot satisfy
        // the checks.
        LocalizationManager m;
        Log::Capture log;
        const std::vector<std::string> problems = m.Load(dataDir(), c.language);
        // Stops here on a different count, because the loop below uses one index for both lists.
        ASSERT_EQ(problems.size(), c.problems.size());
        // rfind with position 0 can match only at the start, so a result of 0 means "begins with".
        // For es the position is column 17, the trailing comma, which is the last character of the
        // file.
        for (std::size_t i = 0; i < problems.size(); ++i) EXPECT_EQ(problems[i].rfind(c.problems[i], 0), 0u) << problems[i];
        EXPECT_EQ(m.currentLanguage(), "en");
        EXPECT_EQ(m.GetTranslation("PLAY"), "PLAY");
    }
}

TEST(UiLocalizationLocale, TheDeviceLanguageComesFromTheEnvironment) {
    // The language is what stands before the first '_', '.', '@' or ':'. C and POSIX name no
    // language, with or without an encoding, and give an empty text.
    const std::vector<std::pair<std::string, std::string>> locales{
        {"pt_BR.UTF-8", "pt"}, {"es", "es"}, {"de_DE@euro", "de"}, {"en_GB:fr", "en"},
        {"C", ""},             {"POSIX", ""}, {"C.UTF-8", ""},      {"", ""},
    };
    for (const auto& [locale, language] : locales) EXPECT_EQ(LocalizationManager::LanguageOfLocale(locale), language) << locale;

    const char* vars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // An optional keeps a variable that was unset apart from one that was set to an empty text, so
    // that both can be put back as they were.
    std::vector<std::optional<std::string>> saved;
    for (const char* v : vars) saved.push_back(std::getenv(v) ? std::optional<std::string>(std::getenv(v)) : std::nullopt);
    // Cleared first, or the settings of the machine running the test would decide the results. The
    // steps below then build on each other: each variable set stays set for the next check.
    for (const char* v : vars) unsetenv(v);
    EXPECT_EQ(LocalizationManager::DeviceLanguage(), "en");
    setenv("LANG", "es_ES.UTF-8", 1);
    EXPECT_EQ(LocalizationManager::DeviceLanguage(), "es");
    setenv("LC_ALL", "C", 1);  // names no language: LANG still counts
    EXPECT_EQ(LocalizationManager::DeviceLanguage(), "es");
    // A list of languages: its first entry gives pt and wins over the es that LANG still holds.
    setenv("LANGUAGE", "pt_BR:pt", 1);
    EXPECT_EQ(LocalizationManager::DeviceLanguage(), "pt");
    // The environment belongs to the whole process, so it is restored for later tests. The checks
    // above are all EXPECT, which lets a failure still reach this loop.
    for (size_t i = 0; i < saved.size(); ++i) {
        if (saved[i]) setenv(vars[i], saved[i]->c_str(), 1);
        else unsetenv(vars[i]);
    }
}

// The comparison includes the order of the lines: es comes before pt although pt was written
// first. The es file is an array, and gets one line for that instead of further lines for the
// terms it lacks.
TEST_F(UiLocalization, TheCheckReportsEveryFileAgainstEnglish) {
    Write("en", R"({"PLAY": "PLAY", "EXIT": "EXIT"})");
    Write("pt", R"({"PLAY": "JOGAR", "SAIR": "SAIR"})");
    Write("es", R"(["PLAY"])");
    std::vector<std::string> problems;
    EXPECT_FALSE(LocalizationManager::Check(dataDir(), problems));
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "content/i18n/es.json: must be one object of term → text",
                            "content/i18n/pt.json: EXIT is missing (English is shown)",
                            "content/i18n/pt.json: SAIR is not a term of en.json",
                        }));

    // The texts the game ships pass.
    problems.clear();
    EXPECT_TRUE(LocalizationManager::Check(std::filesystem::path(RINGSHOT_SOURCE_DIR) / "content/i18n", problems))
        << (problems.empty() ? "" : problems.front());
}

// One fault, one line: a broken English file is not followed by "not a term of en.json" for every term of
// every translation, and a language the game ships is missed when its file is gone.
TEST_F(UiLocalization, TheCheckThroughTheLoaderGivesOneLinePerFault) {
    struct Case {
        const char* what;
        std::string english;
        std::vector<std::string> languages;
        std::vector<std::string> problems;  // the start of each line
    };
    const std::vector<Case> cases{
        {"broken English", R"({"PLAY": "PLAY",)", {"en", "pt"},
         {"content/i18n/en.json: is not valid JSON: line 1, column 16"}},
        {"missing language", R"({"PLAY": "PLAY"})", {"en", "pt", "fr"}, {"content/i18n/fr.json: is missing"}},
    };
    // Written once and used by both cases; only the English file is replaced in the loop. No fr
    // file is ever written, which is what the second case relies on.
    Write("pt", R"({"PLAY": "JOGAR"})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("en", c.english);
        // The second argument is the folder name the reported lines begin with; the files
        // themselves lie directly in the data directory.
        ContentLoader loader(dataDir(), "content/i18n");
        EXPECT_FALSE(LocalizationManager::Check(loader, c.languages, ""));
        const auto& problems = loader.report().problems;
        ASSERT_EQ(problems.size(), c.problems.size()) << ::testing::PrintToString(problems);
        for (std::size_t i = 0; i < problems.size(); ++i) EXPECT_EQ(problems[i].rfind(c.problems[i], 0), 0u) << problems[i];
    }
}

TEST_F(UiLocalization, ALocalizedLabelShowsItsTermAndFollowsReloads) {
    Write("en", R"({"PLAY": "PLAY", "SETTINGS": "SETTINGS"})");
    Write("pt", R"({"PLAY": "JOGAR", "SETTINGS": "CONFIGURAÇÕES"})");
    LocalizationManager m;
    Log::Capture log;
    m.Load(dataDir(), "en");

    auto& go = Place("Label", {540, 960}, {400, 100});
    auto& label = go.AddComponent<Text>();
    label.SetText("placeholder");
    // Switched off before the binding is added, so that the binding receives its manager and term
    // while disabled and the label must keep its own text until activation.
    go.SetActive(false);
    auto& binding = go.AddComponent<Localize>();
    binding.SetManager(&m);
    binding.SetTerm("PLAY");
    EXPECT_EQ(label.text(), "placeholder");  // only while enabled
    go.SetActive(true);
    EXPECT_EQ(label.text(), "PLAY");

    m.Load(dataDir(), "pt");
    // A reload reaches the label once a frame has run, while SetTerm below changes it without one.
    Frames(1);
    EXPECT_EQ(label.text(), "JOGAR");
    binding.SetTerm("SETTINGS");
    EXPECT_EQ(label.text(), "CONFIGURAÇÕES");
    binding.SetTerm("MISSING");
    EXPECT_EQ(label.text(), "");
}

}  // namespace
