/*
 * Runs the real program against content that has been damaged on purpose and checks its exit
 * status and the lines it writes to stderr. The fixture gives each test its own copy of the
 * content folder; a test edits that copy with Write or Replace, then Run starts the program with
 * RINGSHOT_CONTENT_DIR pointing at it. Tests that call testsupport::RunProgram directly leave that
 * variable out or set it themselves, to check how the program finds its content. The source tree
 * is only read, so a test may break its copy in any way.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include <random>

#include "tests/support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

// A copy of the shipped content that a test may damage.
class ContentCheck : public ::testing::Test {
protected:
    // The random numbers in the name keep test processes running at the same time apart. fs::copy
    // throws if it fails, so a test does not go on with half a copy.
    void SetUp() override {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("ringshot-content-" + std::to_string(rd()) + std::to_string(rd()));
        fs::copy(fs::path(RINGSHOT_SOURCE_DIR) / "content", dir, fs::copy_options::recursive);
    }
    // Tests also build extra folders inside dir, so this one call removes those as well.
    void TearDown() override { fs::remove_all(dir); }
    // The third argument goes in front of the command as a shell assignment, hence the single
    // quotes around the path.
    testsupport::ProgramRun Run(const std::string& args) {
        return testsupport::RunProgram(args, RINGSHOT_SOURCE_DIR, "RINGSHOT_CONTENT_DIR='" + dir.string() + "'");
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // program is started. Any earlier content is truncated.
    void Write(const fs::path& relative, const std::string& text) { std::ofstream(dir / relative) << text; }
    // A file that cannot be opened reads as an empty string, which Replace then reports as text
    // not found.
    std::string Read(const fs::path& relative) {
        std::ifstream in(dir / relative);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    /// Replaces the first `from` in the copied `file` with `to`; the test fails when `from` is not there.
    void Replace(const fs::path& file, const std::string& from, const std::string& to) {
        std::string text = Read(file);
        const auto at = text.find(from);
        // ASSERT needs a function returning void and leaves only this helper: the failure is
        // recorded, but the calling test carries on with the file unchanged.
        ASSERT_NE(at, std::string::npos) << from << " is not in " << file;
        Write(file, text.replace(at, from.size(), to));
    }
    fs::path dir;
};

// Splits at newlines and drops empty lines; a last line without a newline still counts. For
// "a\n\nb" the empty piece at index 2 is skipped and the result is "a", "b".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Runs without the override, so the content the program finds by itself is checked, not the
// fixture's copy.
TEST_F(ContentCheck, ShippedContentPasses) {
    auto run = testsupport::RunProgram("--check-content");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("content OK"), std::string::npos);
}

TEST_F(ContentCheck, DamagedContentIsReportedByFileAndKeyAndTheGameDoesNotStart) {
    {
        // The inner block closes the output stream, and so flushes it, before the program reads
        // the file.
        std::ifstream in(dir / "sounds.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto at = text.find("\"attack\"");
        ASSERT_NE(at, std::string::npos);
        auto colon = text.find(':', at);
        // The old value slides over to the new key, which keeps the JSON valid: "attack": 1
        // becomes "attack": -7, "attack_unused": 1.
        text.insert(colon + 1, " -7, \"attack_unused\":");  // a negative attack, and an unknown key beside it
        std::ofstream out(dir / "sounds.json");
        out << text;
    }
    // A second file is broken as well, so a check that stopped at the first bad file would fail
    // the es.json expectation below.
    std::ofstream(dir / "i18n" / "es.json") << "{ \"PLAY\": 3 }";

    auto check = Run("--check-content");
    EXPECT_EQ(check.status, 2);
    EXPECT_NE(check.err.find("content/sounds.json:"), std::string::npos) << check.err;
    EXPECT_NE(check.err.find("attack"), std::string::npos) << check.err;
    EXPECT_NE(check.err.find("es.json"), std::string::npos) << check.err;

    auto play = Run("--headless --frames 10 --summary");
    EXPECT_EQ(play.status, 2);
    // Even with --summary nothing is printed: the run ends before there is anything to sum up.
    EXPECT_EQ(play.out, "");
}

// Each damage is one line that names the file (and where it can, the line and column or the key), and the
// check exits with status 2, never with a crash.
TEST_F(ContentCheck, EachFaultIsOneLineAndStatusTwo) {
    struct Case {
        const char* name;
        // The lambdas capture this and look up dir when called, so they act on the copy made just
        // before, not on the one that existed when the table was built.
        std::function<void()> damage;
        std::string expected;  // the start of the one line
    };
    const std::vector<Case> cases = {
        {"broken English",
         [this] {
             // If "OK" were not found, substr would return the whole text, nothing would be
             // damaged and the status check below would fail.
             std::string en = Read("i18n/en.json");
             Write("i18n/en.json", en.substr(0, en.find("\"OK\"")));  // cut off in the middle
         },
         "content/i18n/en.json: is not valid JSON: line "},
        {"missing language", [this] { fs::remove(dir / "i18n" / "pt.json"); },
         "content/i18n/pt.json: is missing"},
        {"deleted sound",
         [this] { Replace("sounds.json", "\"ThrowBall\"", "\"ThrowBallOld\""); },
         "content/sounds.json: sounds.ThrowBall is missing"},
        {"deep nesting",
         [this] {
             // The brackets balance, 60000 opening and 60000 closing, so depth is the fault here
             // and not broken syntax.
             Write("sounds.json", "{\"sounds\": " + std::string(60000, '[') + std::string(60000, ']') + "}");
         },
         "content/sounds.json: nests too deeply"},
        {"address the browser must not open",
         [this] { Replace("configuration.json", "https://ringshot.example.com/privacy", "file://ringshot.example.com/privacy"); },
         "content/configuration.json: m_DataPrivacyURL is not an address that is opened"},
        // The check asks the opener's own rule: what one refuses, the other refuses.
        {"address without a host",
         [this] { Replace("configuration.json", "https://ringshot.example.com/privacy", "https:///etc/passwd"); },
         "content/configuration.json: m_DataPrivacyURL is not an address that is opened"},
        {"link in a text the browser must not open",
         [this] { Replace("i18n/es.json", "{0}", "file:///etc/passwd"); },
         "content/i18n/es.json: POPUP_PERMISSION_TEXT links to \"file:///etc/passwd\""},
        {"junk after a NUL byte", [this] { Write("palette.json", Read("palette.json") + std::string(1, '\0') + "junk"); },
         "content/palette.json: is not valid JSON: line "},
        {"bytes that are not UTF-8 in a key",
         [this] { Replace("configuration.json", "\"m_TestMode\"", "\"m_Test\xff\x1bMode\""); },
         "content/configuration.json: is not valid JSON: line 12, column 10: syntax error while parsing object key "
         "- invalid string: ill-formed UTF-8 byte; last read: '\"m_Test\\xff'"},
        {"unknown banner position",
         [this] { Replace("configuration.json", "BOTTOM_CENTER", "BELOW"); },
         "content/configuration.json: m_BannerPosition \"BELOW\" is not a banner position"},
        {"store host with a path",
         [this] { Replace("configuration.json", "\"play.google.com\"", "\"evil.example/x?y\""); },
         "content/configuration.json: m_StoreHost \"evil.example/x?y\" is not a host name"},
        {"screen map without a screen of the program",
         [this] { Replace("configuration.json", "\"GAME_LOST_SCREEN\"", "\"LOST_SCREEN\""); },
         "content/configuration.json: m_ScreenMap.m_RootItens has no entry for the screen \"GAME_LOST_SCREEN\""},
        {"screen map naming one window twice",
         [this] { Replace("configuration.json", "\"m_ID\": \"RATE_APP\"", "\"m_ID\": \"PERMISSION\""); },
         "content/configuration.json: m_ScreenMap.m_RootItens[1].m_Itens["},
    };
    // A copy, because the table is const and the loop adds one wrong-root case per file. The
    // lambdas keep the file name as a pointer, which stays valid because it points to a string
    // literal.
    std::vector<Case> all = cases;
    // A file whose whole is of the wrong kind is one fault, whatever else reads from it.
    for (const char* file : {"settings.json", "palette.json", "patterns.json", "waves.json", "progression.json",
                             "popups.json", "configuration.json", "notifications.json", "sounds.json",
                             "i18n/en.json", "i18n/pt.json"})
        all.push_back({file, [this, file] { Write(file, "[1, 2]"); }, std::string("content/") + file + ": "});
    for (const Case& c : all) {
        SCOPED_TRACE(c.name);
        // Each case needs undamaged content, so the fixture is renewed by hand. TearDown comes
        // first because SetUp overwrites dir, and the old copy would then be left behind. The
        // first pass discards the copy the framework made; the framework's own TearDown removes
        // the last.
        TearDown();
        SetUp();
        c.damage();
        auto check = Run("--check-content");
        EXPECT_EQ(check.status, 2) << check.err;
        const auto lines = Lines(check.err);
        // This must be an ASSERT, as lines[0] is read next. A wrong count therefore ends the whole
        // loop, not just this case.
        ASSERT_EQ(lines.size(), 1u) << check.err;
        // Searching backwards from position 0 can match only at index 0, so this is a starts-with
        // test.
        EXPECT_EQ(lines[0].rfind(c.expected, 0), 0u) << lines[0];
        // No raw control byte, DEL or 0xff may reach the terminal; the bad key above has to appear
        // as the written-out escape \xff. The loop variable is unsigned because a signed char
        // would turn UTF-8 bytes negative and fail them against 0x20.
        for (unsigned char ch : lines[0]) EXPECT_TRUE(ch >= 0x20 && ch != 0x7f && ch != 0xff) << lines[0];
    }
}

TEST_F(ContentCheck, AnUnknownKeyIsOneWarningAndTheContentIsUsed) {
    // The known key stays behind the added one with its value, so the unknown key is the only
    // thing to report.
    Replace("sounds.json", "\"attack\"", "\"atack_unused\": 1, \"attack\"");
    Replace("configuration.json", "\"m_TestMode\"", "\"m_Unused\": 1, \"m_TestMode\"");
    auto run = Run("--headless --frames 2");
    EXPECT_EQ(run.status, 0) << run.err;
    int warnings = 0;
    for (const std::string& line : Lines(run.err)) warnings += line.find("is not a known key") != std::string::npos;
    EXPECT_EQ(warnings, 2) << run.err;
}

// A warning is told once per run, whoever reads the file: the check and the game use one reading of it.
TEST_F(ContentCheck, AnUnknownKeyIsWarnedOnceWhenTheGameStarts) {
    Replace("popups.json", "\"m_Popups\"", "\"m_Extra\": 1, \"m_Popups\"");
    Replace("configuration.json", "\"m_HasBanner\"", "\"m_Extra\": 1, \"m_HasBanner\"");
    auto play = Run("--headless --frames 2");
    EXPECT_EQ(play.status, 0) << play.err;
    for (const char* file : {"content/popups.json: m_Extra", "content/configuration.json: m_Extra"}) {
        int count = 0;
        // Counted per file and key: 0 means the warning was lost, 2 that it was told twice.
        for (const auto& line : Lines(play.err)) count += line.find(file) != std::string::npos ? 1 : 0;
        EXPECT_EQ(count, 1) << file << "\n" << play.err;
    }
}

TEST_F(ContentCheck, ContentComesFromBesideTheProgramNotFromTheCurrentFolder) {
    // A folder whose own content/ is broken: the program neither reads nor reports it.
    fs::create_directories(dir / "elsewhere" / "content");
    std::ofstream(dir / "elsewhere" / "content" / "sounds.json") << "{ broken";
    // No content variable is set and the working directory is the broken folder, so status 0 shows
    // that folder was ignored.
    auto run = testsupport::RunProgram("--check-content", (dir / "elsewhere").string());
    EXPECT_EQ(run.status, 0) << run.err;

    // An install prefix: bin/ringshot beside share/ringshot/content.
    const fs::path prefix = dir / "prefix";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "ringshot");
    fs::copy_file(testsupport::ProgramPath(), prefix / "bin" / "ringshot");
    fs::copy(fs::path(RINGSHOT_SOURCE_DIR) / "content", prefix / "share" / "ringshot" / "content",
             fs::copy_options::recursive);
    // Removing one language marks the installed copy: the source tree's content would pass, so
    // status 2 naming es.json proves which folder was read.
    fs::remove(prefix / "share" / "ringshot" / "content" / "i18n" / "es.json");
    const std::string built = testsupport::ProgramPath();
    setenv("RINGSHOT_BINARY", (prefix / "bin" / "ringshot").c_str(), 1);
    auto installed = testsupport::RunProgram("--check-content", (dir / "elsewhere").string());
    // The variable belongs to the whole test process. Left as it was, later tests would look for a
    // program in a prefix that TearDown has deleted.
    setenv("RINGSHOT_BINARY", built.c_str(), 1);
    EXPECT_EQ(installed.status, 2) << "the installed content is the one checked";
    EXPECT_NE(installed.err.find("content/i18n/es.json: is missing"), std::string::npos) << installed.err;

    // A content folder that does not exist is an error naming the variable; the program does not
    // fall back to the content beside it.
    auto missing = testsupport::RunProgram("--check-content", RINGSHOT_SOURCE_DIR,
                                           "RINGSHOT_CONTENT_DIR='" + (dir / "nowhere").string() + "'");
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(Lines(missing.err).size(), 1u) << missing.err;
    EXPECT_NE(missing.err.find("RINGSHOT_CONTENT_DIR"), std::string::npos) << missing.err;
}

}  // namespace
