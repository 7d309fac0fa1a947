/*
 * Checks how content files are read and what is reported when they are wrong. ReadSettings acts as
 * a small content model: it asks a ContentReader for its keys, and the loader behind that reader
 * collects problems and warnings in one report. The parameterised test runs it on broken files,
 * and later tests cover unknown keys, caching, and size and depth limits. The last test holds the
 * project's own JSON parser to nlohmann's results and messages.
 */
#include "engine/content/ContentLoader.h"
#include "engine/content/JsonReader.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/framework/support/TempDataDir.h"

namespace {
using ringshot_test::TempDataDir;

using engine::ContentLimits;
using engine::ContentLoader;
using engine::ContentReader;

// One settings.json and its message. An empty json means that no file is written; name becomes
// part of the test's name, so it must be unique and use letters, digits and underscores.
struct ReadCase {
    const char* name;
    const char* json;
    const char* expected;  // the one problem the read must report
};

// Reads a small settings record the way content models do, so each case shows one message.
void ReadSettings(ContentReader root) {
    // Above excludes its bound while AtLeast includes it: a speed of 0 is refused, a count of 1 is
    // accepted.
    root.Float("m_Speed", 1.0f, engine::ContentRange::Above(0.0));
    root.Int("m_Lives", 3, engine::ContentRange::Between(1, 9));
    root.String("m_Name");
    // Items are read through a reader of their own, and a bad count in the second wave is reported
    // as m_Waves[1].m_Count.
    root.Array("m_Waves", [](ContentReader& w) { w.Int("m_Count", 1, engine::ContentRange::AtLeast(1)); }, 1);
    root.WarnUnknownKeys();
}

class ContentLoaderTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ContentLoaderTest, ReportsOneProblemWithFileAndKeyPath) {
    TempDataDir dir;
    // Tests the first character: an empty string leaves the folder without the file, for the
    // missing_file case. The temporary stream closes at the end of the statement, so the loader
    // sees the complete file.
    if (*GetParam().json) std::ofstream(std::filesystem::path(dir.Path()) / "settings.json") << GetParam().json;
    ContentLoader loader(std::filesystem::path(dir.Path()));
    // With a missing or unparsable file ReadSettings still asks for its keys, and those reads must
    // stay silent, or the count below would exceed one.
    ReadSettings(loader.Root("settings.json"));
    ASSERT_EQ(loader.report().problems.size(), 1u) << (loader.report().problems.empty() ? "" : loader.report().problems[0]);
    EXPECT_EQ(loader.report().problems[0], GetParam().expected);
}

// Each document has one fault, so a second message means that one fault was reported twice. In the
// syntax case the third line holds two spaces, the nine characters of the quoted key and a space,
// which puts the unexpected 3 at column 13.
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
    EXPECT_TRUE(loader.report().ok());
    ASSERT_EQ(loader.report().warnings.size(), 1u);
    EXPECT_EQ(loader.report().warnings[0], "content/settings.json: m_Sped is not a known key");
    const auto* first = loader.Document("settings.json");
    // With the file gone a second read could not succeed, so getting the same pointer back shows
    // that the loader keeps the parsed document.
    std::filesystem::remove(std::filesystem::path(dir.Path()) / "settings.json");
    EXPECT_EQ(loader.Document("settings.json"), first);
}

TEST(ContentLoader, HostileSizesAndDepthsAreOneProblemNotACrash) {
    TempDataDir dir;
    // 100,000 levels take 200,000 bytes, and big.json below is 2,004 bytes but one level deep.
    // Both exceed the first loader's 1,000 bytes.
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

    // The default limits let the 200,000 bytes through, so here the depth check is the one that
    // refuses the file.
    ContentLoader roomy(std::filesystem::path(dir.Path()));
    EXPECT_EQ(roomy.Document("deep.json"), nullptr);
    ASSERT_EQ(roomy.report().problems.size(), 1u);
    EXPECT_EQ(roomy.report().problems[0], "content/deep.json: nests too deeply (100000 levels, at most 64)");
}

TEST(ContentLoader, NestingDepthSkipsBracketsInsideStrings) {
    // The object is level 1, b's array level 2 and the inner array level 3. The escaped quote must
    // not end the string, or the brackets after it would be counted.
    EXPECT_EQ(engine::JsonNestingDepth(R"({"a": "[[[{{{\"]]]", "b": [[1]]})"), 3);
    EXPECT_EQ(engine::JsonNestingDepth("42"), 0);
}

// The document our reader builds must be nlohmann's to the number kind and bit; errors read as nlohmann's.
TEST(ContentLoader, OurReaderGivesWhatNlohmannGives) {
    // Repeats b inside the first item and a inside the second; the error must name the earlier
    // one.
    const std::string repeated = R"([{"a": [1, {"b": 2, "b": 3}]}, {"a": 1, "a": 2}])";
    // 18446744073709551615 is 2^64 - 1, the largest unsigned value, and one more becomes a double;
    // -9223372036854775808 is -2^63, the smallest signed value, and one less becomes a double.
    const std::string texts[] = {
        // number kinds: unsigned, signed, double; past 64 bits a double; past a double's range infinity
        R"({"a": 1, "b": -2, "c": 3.5, "d": -0, "e": -0.0, "f": 1E3, "g": 0.1e-2, "h": 5e-324})",
        R"([18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809, 1e400])",
        // decimals at the edges of exact division: 2^53 + 1 digits, 22 and 23 places, the nearest double
        R"([0.1, 0.30000000000000004, 9007199254740993.0, 900719925474099.3, 0.0000000000000000000001, 0.00000000000000000000001])",
        // escapes, surrogate pairs, UTF-8, an escaped NUL, DEL
        "{\"s\": \"\\t\\\"\\\\\\/\\b\\f\\n\\r \\u00e9\\u20AC\\ud83d\\ude00\\u0000\", \"t\": \"caf\xc3\xa9 \xf0\x9f\x98\x80\x7f\"}",
        " \r\n\t[true, false, null, [], {}, [[[]]], {\"\": {\"\": \"\"}}] \n",
        // repeats, the first one named by its path; a syntax error after a repeat is the error
        repeated,
        R"({"k": {"x": 1, "x": 2}, "k": 3})",
        R"({"x": 1, "x": 2, "y": })",
        // what nlohmann refuses or treats on its own
        "\xef\xbb\xbf{\"bom\": true}", R"({"a": 1,})", R"({"a": 01})", R"(["\ud800"])", "[\"\xed\xa0\x80\"]",
        "[\"\xc0\xaf\"]", R"([1.])", R"([-])", R"([tru])", "", "  ", R"({"a" 1})", R"([1] [2])", "[[[[1]]]]",
        "{\"a\": \"tab\there\"}",
    };
    // The second set of limits sends the same texts through the size and depth refusals: [[[[1]]]]
    // has four levels against a limit of 3.
    for (const ContentLimits limits : {ContentLimits{}, ContentLimits{.maxBytes = 40, .maxDepth = 3}})
        for (const std::string& text : texts) {
            std::string ours, theirs;
            const auto read = engine::ParseJsonText(text, limits, ours);
            const auto reference = engine::ParseJsonTextByNlohmann(text, limits, theirs);
            // Fatal, because the comparison below dereferences both results once ours has a value.
            ASSERT_EQ(read.has_value(), reference.has_value()) << text;
            EXPECT_EQ(ours, theirs) << text;
            if (read) {
                // nlohmann's own == treats 1 and 1.0 as equal, so it could not show a difference
                // in number kind.
                EXPECT_TRUE(engine::JsonReader::Identical(*read, *reference)) << text << "\n" << read->dump();
            }
        }
    std::string error;
    EXPECT_FALSE(engine::ParseJsonText(repeated, ContentLimits{}, error));
    EXPECT_EQ(error, "[0].a[1].b is written twice");
}

}  // namespace
