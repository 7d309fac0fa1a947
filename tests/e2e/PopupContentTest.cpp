/*
 * Checks the loader of the popup records, first on the shipped content and then on copies with one
 * deliberate fault each. A case replaces one piece of text in a temporary popups.json, loads that
 * folder and expects exactly one problem, worded to name the file and the key.
 */
#include "app/PopupContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

struct PopupCase {
    const char* name;
    const char* from;  // replaced in the shipped popups.json...
    const char* to;    // ...by this
    const char* expected;
};

// Copies the whole content folder, since the loader also checks terms against the language file,
// and the shipped files must stay untouched.
class PopupContent : public ::testing::TestWithParam<PopupCase> {
protected:
    void SetUp() override {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("ringshot-popups-" + std::to_string(rd()) + std::to_string(rd()));
        fs::copy(fs::path(RINGSHOT_SOURCE_DIR) / "content", dir, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST(PopupContentShipped, HasARecordWithTextsForEveryIdentifier) {
    std::vector<std::string> problems;
    auto records = app::LoadPopupContent(fs::path(RINGSHOT_SOURCE_DIR) / "content", problems);
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(records.size(), 12u);
}

TEST_P(PopupContent, DamageIsNamedByFileAndKey) {
    std::string text;
    {
        std::ifstream in(dir / "popups.json");
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Only the first match is replaced. The assertion below catches a case whose text has since
    // disappeared from the shipped file; without it the test would load undamaged content.
    auto at = text.find(GetParam().from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(GetParam().from).size(), GetParam().to);
    std::ofstream(dir / "popups.json") << text;

    engine::Log::Capture quiet;
    std::vector<std::string> problems;
    app::LoadPopupContent(dir, problems);
    // One fault must give one message, with no follow-up complaints. Here the list may be empty
    // when the check fails, hence the guard.
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
    EXPECT_EQ(problems[0], GetParam().expected);
}

// Indexes in the messages count from 0, so m_Popups[7] is the eighth record. The last case also
// removes the comma and space after the entry, which keeps the file valid JSON.
INSTANTIATE_TEST_SUITE_P(
    Cases, PopupContent,
    ::testing::Values(
        PopupCase{"missing_record", "\"id\": \"ADD_SLOW_DOWN\"", "\"id\": \"ADD_SLOWDOWN\"",
                  "content/popups.json: m_Popups has no record for \"ADD_SLOW_DOWN\""},
        PopupCase{"unknown_term", "\"POPUP_RATE_APP_TEXT\"", "\"POPUP_RATE_TEXT\"",
                  "content/popups.json: m_Popups[7].m_Text \"POPUP_RATE_TEXT\" is not a term of content/i18n/en.json"},
        PopupCase{"unknown_page_term", "\"POPUP_LICENSE_2\"", "\"POPUP_LICENCE_2\"",
                  "content/popups.json: m_Popups[6].m_Texts[1] \"POPUP_LICENCE_2\" is not a term of "
                  "content/i18n/en.json"},
        PopupCase{"ad_without_placement", "\"m_AdID\": \"Hurricane\", ", "",
                  "content/popups.json: m_Popups[9].m_AdID is missing (expected a text)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
