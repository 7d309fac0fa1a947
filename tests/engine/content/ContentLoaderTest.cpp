/*
 * JSON files are written to a temporary directory, read back through the content loader, and the
 * report it collects is compared word for word. Most cases sit in a table in which each document
 * breaks one rule of the same small record. The other tests cover what the table can't: warnings,
 * documents kept after the first read, and the limits on size and nesting that turn a file away.
 */
#include "engine/content/ContentLoader.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/framework/support/TempDataDir.h"

namespace {
using ringshot_test::TempDataDir;

using engine::ContentLimits;
using engine::ContentLoader;
using engine::ContentReader;

// One row of the table. An empty json means that no file is written at all, and the name becomes
// the last part of the test's name.
struct ReadCase {
    const char* name;
    const char* json;
    const char* expected;  // the one problem the read must report
};

// Reads a small settings record the way content models do, so each case shows one message.
void ReadSettings(ContentReader root) {
    root.Float("m_Speed", 1.0f, engine::ContentRange::Above(0.0));
    root.Int("m_Lives", 3, engine::ContentRange::Between(1, 9));
    root.String("m_Name");
    // The reader passed to the callback knows its place in the array, which is how a message gets
    // a path such as m_Waves[1].m_Count.
    root.Array("m_Waves", [](ContentReader& w) { w.Int("m_Count", 1, engine::ContentRange::AtLeast(1)); }, 1);
    // Comes last because the reads above are what make a key known.
    root.WarnUnknownKeys();
}

class ContentLoaderTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ContentLoaderTest, ReportsOneProblemWithFileAndKeyPath) {
    TempDataDir dir;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loader opens the file.
    if (*GetParam().json) std::ofstream(std::filesystem::path(dir.Path()) / "settings.json") << GetParam().json;
    ContentLoader loader(std::filesystem::path(dir.Path()));
    ReadSettings(loader.Root("settings.json"));
    // Exactly one problem is allowed, so a fault must not set off follow-up messages. The
    // conditional keeps the failure text from indexing an empty list.
    ASSERT_EQ(loader.report().problems.size(), 1u) << (loader.report().problems.empty() ? "" : loader.report().problems[0]);
    EXPECT_EQ(loader.report().problems[0], GetParam().expected);
}

// Every row but the missing file keeps the other keys valid, so a new rule in ReadSettings means
// updating the documents here as well. Ranges are tried just outside their limits: 0 for a speed
// that must be above 0, and 10 for lives that end at 9. In the syntax case, two spaces, the nine
// characters of the quoted key and one space put the stray 3 in column 13. GoogleTest needs the
// row names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentLoaderTest,
    ::testing::Values(
        ReadCase{"syntax", "{\n  \"m_Speed\": 1,\n  \"m_Lives\" 3\n}",
                 "content/settings.json: is not valid JSON: line 3, column 13: syntax error while parsing object "
                 "separator - unexpected number literal; expected ':'"},
        ReadCase{"wrong_type", R"({"m_Speed": "fast", "m_Lives": 3, "m_Name": "a", "m_Waves": [{"m_Count": 1}]})",
                 "content/settings.json: m_Speed is a text, expected a number"},
        ReadCase{"missing", R"({"m_Speed": 2, "m_Name": "a", "m_Waves": [{"m_Count": 1}]})",
                 "content/settings.json: m_Lives is missing (expected a whole number)"},
        ReadCase{"not_whole", R"({"m_Speed": 2, "m_Lives": 2.5, "m_Name": "a", "m_Waves": [{"m_Count": 1}]})",
                 "content/settings.json: m_Lives is a number, expected a whole number"},
        ReadCase{"below_exclusive", R"({"m_Speed": 0, "m_Lives": 2, "m_Name": "a", "m_Waves": [{"m_Count": 1}]})",
                 "content/settings.json: m_Speed is 0, must be above 0"},
        ReadCase{"above_max", R"({"m_Speed": 1, "m_Lives": 10, "m_Name": "a", "m_Waves": [{"m_Count": 1}]})",
                 "content/settings.json: m_Lives is 10, must be at most 9"},
        ReadCase{"empty_text", R"({"m_Speed": 1, "m_Lives": 2, "m_Name": "", "m_Waves": [{"m_Count": 1}]})",
                 "content/settings.json: m_Name is empty"},
        ReadCase{"empty_array", R"({"m_Speed": 1, "m_Lives": 2, "m_Name": "a", "m_Waves": []})",
                 "content/settings.json: m_Waves is empty"},
        ReadCase{"nested", R"({"m_Speed": 1, "m_Lives": 2, "m_Name": "a", "m_Waves": [{"m_Count": 1}, {"m_Count": 0}]})",
                 "content/settings.json: m_Waves[1].m_Count is 0, must be at least 1"},
        ReadCase{"repeated_key", R"({"m_Speed": 1, "m_Lives": 2, "m_Speed": 3, "m_Name": "a", "m_Waves": [{"m_Count": 1}]})",
                 "content/settings.json: m_Speed is written twice"},
        ReadCase{"repeated_nested_key",
                 R"({"m_Speed": 1, "m_Lives": 2, "m_Name": "a", "m_Waves": [{"m_Count": 1, "x": [1, {}]}, {"m_Count": 1, "m_Count": 2}]})",
                 "content/settings.json: m_Waves[1].m_Count is written twice"},
        ReadCase{"missing_file", "", "content/settings.json: is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContentLoader, UnknownKeysAreWarningsAndTheDocumentIsParsedOnce) {
    TempDataDir dir;
    std::ofstream(std::filesystem::path(dir.Path()) / "settings.json")
        << R"({"m_Speed": 1, "m_Lives": 2, "m_Name": "a", "m_Waves": [{"m_Count": 1}], "m_Sped": 3})";
    ContentLoader loader(std::filesystem::path(dir.Path()));
    ReadSettings(loader.Root("settings.json"));
    // A warning alone leaves the report ok, so a misspelt extra key doesn't stop the content from
    // loading.
    EXPECT_TRUE(loader.report().ok());
    ASSERT_EQ(loader.report().warnings.size(), 1u);
    EXPECT_EQ(loader.report().warnings[0], "content/settings.json: m_Sped is not a known key");
    const auto* first = loader.Document("settings.json");
    // With the file gone, getting the same pointer again shows that the loader kept the parsed
    // document and did not read it twice.
    std::filesystem::remove(std::filesystem::path(dir.Path()) / "settings.json");
    EXPECT_EQ(loader.Document("settings.json"), first);
}

// With a limit of 1000 bytes both files are refused for size: deep.json has 200000 bytes and
// big.json 2004. The second loader uses the default limits, under which the same deep.json passes
// the size check and fails on depth instead.
TEST(ContentLoader, HostileSizesAndDepthsAreOneProblemNotACrash) {
    TempDataDir dir;
    std::string deep(100000, '[');
    deep += std::string(100000, ']');
    std::ofstream(std::filesystem::path(dir.Path()) / "deep.json") << deep;
    std::ofstream(std::filesystem::path(dir.Path()) / "big.json") << "[\"" << std::string(2000, 'x') << "\"]";
    ContentLoader loader(std::filesystem::path(dir.Path()), "content", ContentLimits{.maxBytes = 1000, .maxDepth = 64});
    EXPECT_EQ(loader.Document("deep.json"), nullptr);
    EXPECT_EQ(loader.Document("big.json"), nullptr);
    EXPECT_EQ(loader.Document("deep.json"), nullptr);  // still one message
    ASSERT_EQ(loader.report().problems.size(), 2u);
    EXPECT_NE(loader.report().problems[0].find("too large"), std::string::npos);  // size is checked before depth
    EXPECT_NE(loader.report().problems[1].find("too large"), std::string::npos);

    ContentLoader roomy(std::filesystem::path(dir.Path()));
    EXPECT_EQ(roomy.Document("deep.json"), nullptr);
    ASSERT_EQ(roomy.report().problems.size(), 1u);
    EXPECT_EQ(roomy.report().problems[0], "content/deep.json: nests too deeply (100000 levels, at most 64)");
}

TEST(ContentLoader, NestingDepthSkipsBracketsInsideStrings) {
    // Outside the string there are an object, an array and an inner array, so the depth is 3. The
    // escaped quote must not end the string, or the brackets after it would be counted.
    EXPECT_EQ(engine::JsonNestingDepth(R"({"a": "[[[{{{\"]]]", "b": [[1]]})"), 3);
    EXPECT_EQ(engine::JsonNestingDepth("42"), 0);
}

}  // namespace
