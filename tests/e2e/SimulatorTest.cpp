/*
 * Checks the simulator at two depths: directly against the statistics, CSV, SVG and argument
 * functions, and then by running the program and comparing the files it writes. The direct tests
 * build small tables with Row and expect exact text back, so a change to the CSV format shows up
 * there first. The program test runs one small study split in different ways and takes the
 * single-process CSV as the reference for the other runs. Seeds are fixed, because these
 * comparisons are byte for byte.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/sim/SimMain.h"
#include "app/sim/SimStudy.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace app::sim;

// A file that cannot be opened reads as an empty string, so a missing output shows up as a failed
// comparison and not as an error here.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Throws are tied to attempts so that they add up like the other counts: two rows of 3 attempts
// carry 21 throws each, and the merged row of 6 carries 42.
LevelRow Row(float skill, int level, int attempts, int wins, int frames) {
    LevelRow r;
    r.skill = skill;
    r.level = level;
    r.attempts = attempts;
    r.wins = wins;
    r.frames = frames;
    r.throws = 7 * attempts;
    return r;
}

TEST(SimStudy, WinIntervalIsWilsonsAt95Percent) {
    struct Case {
        int attempts, wins;
        double low, high;
    };
    // With no wins the upper bound is z²/(n + z²): for 4 attempts and z = 1.96 that is 3.84 / 7.84
    // = 0.490. The case of 4 wins in 4 mirrors it, and the last two cover the middle and a
    // lopsided rate.
    for (const Case c : {Case{4, 0, 0.0, 0.490}, Case{4, 4, 0.510, 1.0}, Case{20, 10, 0.299, 0.701}, Case{100, 95, 0.888, 0.978}}) {
        double low = 0, high = 0;
        Row(1, 1, c.attempts, c.wins, 0).WinInterval(low, high);
        EXPECT_NEAR(low, c.low, 0.001) << c.wins << "/" << c.attempts;
        EXPECT_NEAR(high, c.high, 0.001) << c.wins << "/" << c.attempts;
    }
}

TEST(SimStudy, EveryAttemptHasItsOwnSeedAndEveryShardItsOwnAttempts) {
    Study s;
    s.firstLevel = 3;
    s.lastLevel = 7;
    s.runs = 4;
    s.skills = {0.5f, 1.0f};
    std::set<uint64_t> seeds;
    // Five levels, two skills and four runs make 40 attempts. The set drops repeats, so two
    // attempts sharing a seed would leave it smaller than 40.
    for (int64_t k = 0; k < s.attempts(); ++k) {
        int skill = 0, level = 0, run = 0;
        s.Decode(k, skill, level, run);
        EXPECT_GE(level, 3);
        EXPECT_LE(level, 7);
        seeds.insert(s.AttemptSeed(s.skills[size_t(skill)], level, run));
    }
    EXPECT_EQ(seeds.size(), size_t(s.attempts()));
    Study other = s;
    // The study's own seed must reach each attempt's seed, or another study seed would replay the
    // same games.
    other.seed = 2;
    EXPECT_NE(other.AttemptSeed(1.0f, 3, 0), s.AttemptSeed(1.0f, 3, 0));
}

// Shards add up to the whole: the merge of their CSVs is the CSV of one whole table.
TEST(SimStudy, CsvReadsBackAndMergedShardsMakeTheWholeTable) {
    const Table whole = {Row(0.8f, 1, 6, 5, 1200), Row(0.8f, 2, 6, 3, 2400), Row(1.0f, 1, 6, 6, 900)};
    Table back;
    std::string problem;
    ASSERT_TRUE(FromCsv(ToCsv(whole), "whole.csv", back, problem)) << problem;
    EXPECT_EQ(ToCsv(back), ToCsv(whole));

    // The rows of b stand in another order than those of a, so the merge has to match by skill and
    // level and not by position. For skill 0.8 at level 1, 2 + 3 wins give 5 and 600 + 600 frames
    // give 1200, as in the whole table.
    Table a = {Row(0.8f, 1, 3, 2, 600), Row(0.8f, 2, 3, 1, 1000), Row(1.0f, 1, 3, 3, 450)};
    Table b = {Row(0.8f, 2, 3, 2, 1400), Row(0.8f, 1, 3, 3, 600), Row(1.0f, 1, 3, 3, 450)};
    EXPECT_EQ(ToCsv(Merge({a, b})), ToCsv(whole));
}

TEST(SimStudy, ACsvOfAnotherKindIsRefusedWithItsLine) {
    // An empty table still writes its header. Taking it from there keeps the bad rows below
    // failing for their own fault and not for an outdated header.
    const std::string header = ToCsv({}).substr(0, ToCsv({}).find('\n') + 1);
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"a,b,c\n1,2,3\n", "t.csv:1:"},
        {header + "0.80,1,4,5,0,0,0,0,0,0,0,0,0\n", "t.csv:2:"},    // more wins than attempts
        {header + "0.80,1,4,1,0,-3,0,0,0,0,0,0,0\n", "t.csv:2:"},   // a negative count
        {header + "0.80,1,4,1\n", "t.csv:2:"},                      // cut short
        {header + "high,1,4,1,0,0,0,0,0,0,0,0,0\n", "t.csv:2:"},
        {"", "t.csv is empty"},
    };
    for (const auto& [text, where] : bad) {
        Table t;
        std::string problem;
        EXPECT_FALSE(FromCsv(text, "t.csv", t, problem)) << text;
        // Searching backwards from position 0 can match only at the start, so the message has to
        // open with the file name and the line.
        EXPECT_EQ(problem.rfind(where, 0), 0u) << problem;
    }
}

TEST(SimStudy, TheSvgDrawsWinRateAndDurationForEachSkill) {
    const std::string svg = ToSvg({Row(0.8f, 1, 6, 5, 1200), Row(0.8f, 2, 6, 3, 2400), Row(1.0f, 1, 6, 6, 900),
                                   Row(1.0f, 2, 6, 6, 1000)},
                                  "curve");
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    // One polyline is expected for each skill in each panel, hence 2 x 2 = 4.
    size_t lines = 0;
    for (size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1)) ++lines;
    EXPECT_EQ(lines, 4u) << "two skills, two panels";
    EXPECT_NE(svg.find("skill 0.80"), std::string::npos);
    EXPECT_NE(svg.find("skill 1.00"), std::string::npos);
}

TEST(SimArguments, MalformedStudiesAreRefused) {
    // Apart from the empty list and the last three, each entry is a complete study with one thing
    // wrong, so the refusal can be put down to that argument.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"--levels", "5-2", "--runs", "1", "--skill", "1"},
        {"--levels", "0-2", "--runs", "1", "--skill", "1"},
        {"--levels", "1-2", "--runs", "0", "--skill", "1"},
        {"--levels", "1-2", "--runs", "1", "--skill", "1.5"},
        {"--levels", "1-2", "--runs", "1", "--skill", "0.5,"},
        {"--levels", "1-2", "--runs", "1", "--skill", "1", "--shard", "3/2"},
        {"--levels", "1-2", "--runs", "1", "--skill", "1", "--jobs", "0"},
        {"--levels", "1-2", "--runs", "1", "--skill", "1", "--merge", "a.csv"},
        {"--merge"},
        {"--levels"},
        {"--what"},
    };
    for (const auto& args : bad) {
        std::string error;
        ParseSimArguments(args, error);
        EXPECT_NE(error, "") << (args.empty() ? "(nothing)" : args[0]);
    }
    std::string error;
    const SimOptions o = ParseSimArguments({"--levels", "2-4", "--runs", "3", "--skill", "0.5,1", "--seed", "9", "--shard", "2/3"}, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(o.study.levels(), 3);
    // Three levels, three runs and two skills give 18. The count is that of the whole study,
    // although shard 2 of 3 is asked for.
    EXPECT_EQ(o.study.attempts(), 18);
    EXPECT_EQ(o.study.shard, 2);
}

// The program itself: the same study on one process, on three, and in two shards merged gives one CSV.
TEST(Simulator, JobsAndShardsDoNotChangeTheTable) {
    testsupport::TempFolder folder;
    // The quotes keep a folder path with spaces in it together as one argument of the command
    // line.
    auto csv = [&](const std::string& name) { return "'" + (folder.path() / name).string() + "'"; };
    const std::string study = "sim --levels 1-2 --runs 2 --skill 1 --seed 4 ";
    const auto one = testsupport::RunProgram(study + "--jobs 1 --csv " + csv("one.csv") + " --svg " + csv("one.svg"));
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_NE(one.out.find("skill 1.00"), std::string::npos) << one.out;
    ASSERT_EQ(testsupport::RunProgram(study + "--jobs 3 --csv " + csv("three.csv")).status, 0);
    ASSERT_EQ(testsupport::RunProgram(study + "--jobs 2 --shard 1/2 --csv " + csv("a.csv")).status, 0);
    ASSERT_EQ(testsupport::RunProgram(study + "--jobs 2 --shard 2/2 --csv " + csv("b.csv")).status, 0);
    const auto merged = testsupport::RunProgram("sim --merge " + csv("a.csv") + " " + csv("b.csv") + " --csv " + csv("merged.csv"));
    ASSERT_EQ(merged.status, 0) << merged.err;

    const std::string table = Read(folder.path() / "one.csv");
    // The row for skill 1.00 at level 1 must count two attempts, one for each run. This also shows
    // that the reference is not empty before other files are compared with it.
    EXPECT_NE(table.find("\n1.00,1,2,"), std::string::npos) << table;
    EXPECT_EQ(Read(folder.path() / "three.csv"), table);
    EXPECT_EQ(Read(folder.path() / "merged.csv"), table);
    EXPECT_EQ(merged.out, one.out) << "the merge prints the same table";
    // Without this, a first shard that played everything and a second that played nothing would
    // still merge into the right table.
    EXPECT_NE(Read(folder.path() / "a.csv"), table) << "a shard holds part of the study";
    EXPECT_EQ(Read(folder.path() / "one.svg").rfind("<svg", 0), 0u);
}

}  // namespace
