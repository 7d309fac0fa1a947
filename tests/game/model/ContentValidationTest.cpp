/*
 * Checks that a set of content files is either turned into linked game data or refused with
 * messages that name the file and the key. Each test takes a small valid set held as JSON
 * documents, may change some of its values, writes it to a temporary directory and loads it from
 * there. The parameterised cases each provoke a single problem, while the tests after them cover
 * several problems at once and content that loads with warnings. Messages are compared word for
 * word, so rewording one in the loader means changing it here as well.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/model/GameContent.h"
#include "tests/framework/support/TempDataDir.h"

namespace {

using json = nlohmann::ordered_json;

// The smallest content that passes: three colours, two waves, one level.
struct Files {
    // m_SlotInfo has to be present, because the look of a blocked slot has no default;
    // missing_block_look erases a part of it and expects a problem. Optional values such as
    // m_RainbowLifeTimeInSeconds are left out, so their defaults apply.
    json settings = json::parse(R"({
        "m_RainbowAP": 2,
        "m_SlotInfo": {
            "m_NormalImage": {"kind": "RingSector", "sweepAngle": 42},
            "m_BlockImage": {"kind": "RingSector", "sweepAngle": 42},
            "m_BlockType": {"m_Name": "block", "color": "#404040", "icon": {"kind": "Cross"}}
        }
    })");
    // Three entries are the least these waves can do with. Entry 0 of a level's palette is never
    // shown, so Group_A and Group_B take entries 1 and 2; using Group_C requires a fourth, as
    // palette_short_for_groups checks.
    json palette = json::parse(R"({"m_ShieldTypes": [
        {"m_Name": "a", "color": "#E69F00", "icon": {"kind": "Triangle"}},
        {"m_Name": "b", "color": "#56B4E9", "icon": {"kind": "Circle"}},
        {"m_Name": "c", "color": "#009E73", "icon": {"kind": "Diamond"}}
    ]})");
    // Steps are relative and add up, so four rounds of 90 degrees turn the ring once and bring all
    // eight slots below the launcher. This one pattern is therefore enough for both waves to be
    // completed.
    json patterns = json::parse(R"({"m_Patterns": [
        {"m_Name": "turn", "m_AnimationSequence": [{"m_RotationAngle": 90, "m_Duration": 1, "m_EasyType": "OutBack"}]}
    ]})");
    // w1 carries the extras, spikes and a blocked slot, while w2 has neither. Two waves are needed
    // because a level must be able to draw two different ones. A slot object cannot be left out,
    // but its m_IsBlocked can, and then means false.
    json waves = json::parse(R"({"m_Waves": [
        {"m_Name": "w1", "m_CircleAnimations": ["turn"], "m_OrbitingSpikes": [1.0, -0.5],
         "m_Shield_1": {"m_ColorGroup": "Group_A"}, "m_Shield_2": {"m_ColorGroup": "Group_A"},
         "m_Shield_3": {"m_ColorGroup": "Group_B", "m_IsBlocked": true}, "m_Shield_4": {"m_ColorGroup": "Group_B"},
         "m_Shield_5": {"m_ColorGroup": "Group_A"}, "m_Shield_6": {"m_ColorGroup": "Group_A"},
         "m_Shield_7": {"m_ColorGroup": "Group_B"}, "m_Shield_8": {"m_ColorGroup": "Group_B"}},
        {"m_Name": "w2", "m_CircleAnimations": ["turn"],
         "m_Shield_1": {"m_ColorGroup": "Group_B"}, "m_Shield_2": {"m_ColorGroup": "Group_B"},
         "m_Shield_3": {"m_ColorGroup": "Group_B"}, "m_Shield_4": {"m_ColorGroup": "Group_B"},
         "m_Shield_5": {"m_ColorGroup": "Group_A"}, "m_Shield_6": {"m_ColorGroup": "Group_A"},
         "m_Shield_7": {"m_ColorGroup": "Group_A"}, "m_Shield_8": {"m_ColorGroup": "Group_A"}}
    ]})");
    // The level gives its whole share to VERY_EASY, so both waves can be drawn. The HARD pool is
    // not drawn from here; it serves lookups and the cases that redirect the level. With w2 alone
    // it is too small for a level that draws from nothing else.
    json progression = json::parse(R"({
        "m_WaveProgressionSettings": {"m_WaveDifficultySettings": [
            {"m_DifficultyScale": "VERY_EASY", "m_Waves": ["w1", "w2"]},
            {"m_DifficultyScale": "HARD", "m_Waves": ["w2"]}
        ]},
        "m_Levels": [{"m_InitialWaveCounter": 2, "m_LevelVariations": [
            {"m_DifficultySettings": [{"m_DifficultyScale": "VERY_EASY", "m_ProbabilityPercentage": 1.0}]}
        ]}]
    })");

    /// Text written instead of a document (a syntax error).
    std::map<std::string, std::string> raw;

    // Text in raw takes precedence over the document of the same file name. The directory must
    // already exist: an ofstream does not create it, and a failed open goes unnoticed here.
    void Write(const std::filesystem::path& dir) const {
        auto write = [&](const char* name, const json& doc) {
            auto it = raw.find(name);
            // The unnamed stream is destroyed at the end of the statement, which flushes and
            // closes the file before the loader reads it.
            std::ofstream(dir / name) << (it != raw.end() ? it->second : doc.dump(2));
        };
        write("settings.json", settings);
        write("palette.json", palette);
        write("patterns.json", patterns);
        write("waves.json", waves);
        write("progression.json", progression);
        // No member holds sounds, so this file exists only when a case supplies its text. The
        // default set has to load without it.
        if (raw.count("sounds.json")) std::ofstream(dir / "sounds.json") << raw.at("sounds.json");
    }
};

struct Loaded {
    // Null when a problem was found; warnings alone leave it set.
    std::unique_ptr<const GameContent> content;
    engine::ContentReport report;
};

// The loader and the directory are local, so content and report are handed out in a struct that
// owns them, and the content must not depend on the files after the return. The directory is
// declared before the loader and thus outlives it.
Loaded LoadFiles(const Files& files) {
    ringshot_test::TempDataDir dir;
    files.Write(dir.Path());
    engine::ContentLoader loader{std::filesystem::path(dir.Path())};
    Loaded out;
    out.content = GameContent::Load(loader);
    // Taken after Load(), which fills the report.
    out.report = loader.report();
    return out;
}

// Formats messages for the output of a failed assertion, one per line and indented by two spaces.
// An empty list gives an empty string.
std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "  " + l + "\n";
    return out;
}

TEST(ContentValidation, TheSmallestSetLoadsAsAuthored) {
    Loaded loaded = LoadFiles(Files{});
    ASSERT_TRUE(loaded.content) << Lines(loaded.report.problems);
    // The starting set must not warn either, or the exact warning lists in the last two tests
    // would contain more than what they provoke.
    EXPECT_TRUE(loaded.report.warnings.empty()) << Lines(loaded.report.warnings);
    const GameContent& c = *loaded.content;
    ASSERT_EQ(c.m_Waves.size(), 2u);
    const SurfaceCircleWave& w1 = *c.m_Waves[0];
    EXPECT_EQ(w1.m_Shield_3.m_ColorGroup, ColorGroup::Group_B);
    EXPECT_TRUE(w1.m_Shield_3.IsBlocked());
    // The file leaves m_IsBlocked out for this slot, so this checks the default.
    EXPECT_FALSE(w1.m_Shield_4.m_IsBlocked);
    EXPECT_EQ(w1.m_OrbitingSpikes, (std::vector<float>{1.0f, -0.5f}));
    ASSERT_EQ(w1.m_CircleAnimations.size(), 1u);
    // Compares pointers: the name in the wave must have been resolved to the very pattern that
    // FindPattern() returns, not to a copy of it.
    EXPECT_EQ(w1.m_CircleAnimations[0], c.FindPattern("turn"));
    EXPECT_EQ(w1.m_CircleAnimations[0]->m_AnimationSequence[0].m_EasyType, engine::Ease::OutBack);
    // Not set in the file either. Since the default is to play in sequence, the case with random
    // swings has to switch it off.
    EXPECT_TRUE(w1.m_PlayAnimationsInSequence);
    EXPECT_EQ(c.m_GameSettings.m_ShieldTypes[1].icon.kind, engine::ShapeKind::Circle);
    // Each pair of hex digits is one channel divided by 255, so 56 is 86 / 255, about 0.337. The
    // expected value uses the same division, because the colours are compared for equality and not
    // within a tolerance.
    EXPECT_EQ(c.m_GameSettings.m_ShieldTypes[1].color, engine::Color(0x56 / 255.0f, 0xB4 / 255.0f, 0xE9 / 255.0f));
    EXPECT_EQ(c.m_SlotInfo.m_BlockType.icon.kind, engine::ShapeKind::Cross);
    const auto& pools = c.m_GameSettings.m_LevelProgressionSettings.m_WaveProgressionSettings;
    EXPECT_EQ(*pools.GetList(DifficultyScale::HARD), std::vector<const SurfaceCircleWave*>{c.FindWave("w2")});
    // Unset values keep the defaults.
    EXPECT_FLOAT_EQ(c.m_GameSettings.m_RainbowLifeTimeInSeconds, 40.0f);
    EXPECT_EQ(c.m_ScoreData.m_RainbowCollectedValue, 200);
    EXPECT_EQ(c.m_GameSettings.m_LevelProgressionSettings.m_WaveLoopAdditionValue, 1);
}

// The name becomes part of the test name, so it must be unique and made of letters, digits and
// underscores, as GoogleTest requires. damage may edit several values, provided that exactly one
// problem results.
struct BadCase {
    const char* name;
    std::function<void(Files&)> damage;
    const char* expected;  // the one problem reported
};

class BadContent : public ::testing::TestWithParam<BadCase> {};

// Every case damages a new Files, so changes do not add up from one case to the next.
TEST_P(BadContent, IsRefusedWithFileAndKey) {
    Files files;
    GetParam().damage(files);
    Loaded loaded = LoadFiles(files);
    EXPECT_FALSE(loaded.content);
    // An ASSERT, because the next line reads element 0. Demanding exactly one problem also forbids
    // follow-up messages: syntax_error makes patterns.json unreadable, yet the pattern names used
    // by the waves must not be reported as undefined on top of that.
    ASSERT_EQ(loaded.report.problems.size(), 1u) << Lines(loaded.report.problems);
    EXPECT_EQ(loaded.report.problems[0], GetParam().expected);
}

// wave counts from 0 and slot from 1, as in the messages: Slot(f, 1, 6) is m_Waves[1].m_Shield_6.
// The non-const operator[] creates what it does not find, so a wrong index would quietly extend
// the document instead of failing.
json& Slot(Files& f, int wave, int slot) { return f.waves["m_Waves"][wave]["m_Shield_" + std::to_string(slot)]; }

/// Adds a pattern of two in-out sine steps of one second each and lets wave `wave` play only it.
void SwingOnly(Files& f, int wave, double out, double back) {
    // Braced pairs that begin with a string become JSON objects, and the two step objects together
    // become an array. m_EasyType is left out, so both steps use the default curve.
    f.patterns["m_Patterns"].push_back({{"m_Name", "swing"},
                                        {"m_AnimationSequence",
                                         {{{"m_RotationAngle", out}, {"m_Duration", 1}},
                                          {{"m_RotationAngle", back}, {"m_Duration", 1}}}}});
    // The braces make an array with one entry, which is the form this key needs. It replaces
    // "turn", which would otherwise bring every slot round and hide the effect of the swing.
    f.waves["m_Waves"][wave]["m_CircleAnimations"] = {"swing"};
}

// At rest slot 5 is below the launcher, as ring_without_patterns lists the other seven. Slots are
// 360 / 8 = 45 degrees apart, and positive turns bring 4, 3, 2, 1, 8, 7 and 6, the last at 315. A
// swing of 300 and back stops short of that, so slot 6 is left out. A swing of 60 and -55 gains 5
// degrees per two-second cycle: the 15th and last cycle within 30 seconds starts at 70 and peaks
// at 130, past slots 4 and 3 but short of slot 2 at 135.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadContent,
    ::testing::Values(
        BadCase{"rainbow_interval_zero", [](Files& f) { f.settings["m_RainbowAP"] = 0; },
                "content/settings.json: m_RainbowAP is 0, must be at least 1"},
        BadCase{"unknown_congratulation_sound",
                [](Files& f) {
                    // Defines just the first of the two sounds named below, so entry 0 resolves
                    // and the problem points at entry 1.
                    f.raw["sounds.json"] = R"({"sounds": {"ComboLevel1": {}}})";
                    f.settings["m_FeedbackDescriptors"] = json::parse(R"({"m_CongratsInfo": [
                        {"m_Text": "A", "m_AudioID": "ComboLevel1"}, {"m_Text": "B", "m_AudioID": "ComboLevel9"}]})");
                },
                "content/settings.json: m_FeedbackDescriptors.m_CongratsInfo[1].m_AudioID names the sound "
                "\"ComboLevel9\", which content/sounds.json does not define"},
        BadCase{"negative_rainbow_speed", [](Files& f) { f.settings["m_RainbowSpeed"] = -0.5; },
                "content/settings.json: m_RainbowSpeed is -0.5, must be at least 0"},
        BadCase{"slow_down_of_zero", [](Files& f) { f.settings["m_SlowDownPowerupSpeed"] = 0; },
                "content/settings.json: m_SlowDownPowerupSpeed is 0, must be above 0"},
        BadCase{"missing_block_look", [](Files& f) { f.settings["m_SlotInfo"].erase("m_BlockImage"); },
                "content/settings.json: m_SlotInfo.m_BlockImage is missing (expected a shape)"},
        BadCase{"empty_block_icon", [](Files& f) { f.settings["m_SlotInfo"]["m_BlockType"]["icon"]["kind"] = "None"; },
                "content/settings.json: m_SlotInfo.m_BlockType.icon.kind is None; this look must draw a shape"},
        BadCase{"bad_colour", [](Files& f) { f.palette["m_ShieldTypes"][2]["color"] = "green"; },
                "content/palette.json: m_ShieldTypes[2].color is \"green\", expected a colour \"#RRGGBB\" or "
                "\"#RRGGBBAA\""},
        BadCase{"palette_short_for_groups", [](Files& f) { Slot(f, 1, 6)["m_ColorGroup"] = "Group_C"; },
                "content/palette.json: m_ShieldTypes has 3 entries, but content/waves.json uses Group_C "
                "(m_Waves[1].m_Shield_6), which needs at least 4 (entry 0 of a level's palette is never shown)"},
        BadCase{"duplicate_colour_name", [](Files& f) { f.palette["m_ShieldTypes"][2]["m_Name"] = "a"; },
                "content/palette.json: m_ShieldTypes[2].m_Name is \"a\", which an earlier entry already uses"},
        BadCase{"zero_step_duration",
                [](Files& f) { f.patterns["m_Patterns"][0]["m_AnimationSequence"][0]["m_Duration"] = 0; },
                "content/patterns.json: m_Patterns[0].m_AnimationSequence[0].m_Duration is 0, must be above 0"},
        BadCase{"unknown_ease",
                [](Files& f) { f.patterns["m_Patterns"][0]["m_AnimationSequence"][0]["m_EasyType"] = "wobbly"; },
                "content/patterns.json: m_Patterns[0].m_AnimationSequence[0].m_EasyType is \"wobbly\", not an "
                "easing curve (InOutSine, OutBack, Linear, ...)"},
        BadCase{"ring_too_fast",
                [](Files& f) {
                    // The average speed is 180 / 0.4 = 450 degrees per second, and InOutCubic is
                    // three times as steep in its middle, which gives the 1350 in the message. The
                    // negative angle shows that the limit applies to both directions.
                    f.patterns["m_Patterns"][0]["m_AnimationSequence"].push_back(
                        json::parse(R"({"m_RotationAngle": -180, "m_Duration": 0.4, "m_EasyType": "InOutCubic"})"));
                },
                "content/patterns.json: m_Patterns[0] turns the ring at up to 1350 degrees per second at its "
                "steepest; at most 720 can be aimed at (a longer step or a gentler ease)"},
        BadCase{"all_slots_blocked",
                [](Files& f) {
                    // All eight have to be set, since the default w1 with one blocked slot is
                    // accepted. The ring still turns fully, so the check for slots out of reach
                    // adds no second problem.
                    for (int s = 1; s <= 8; ++s) Slot(f, 0, s)["m_IsBlocked"] = true;
                },
                "content/waves.json: m_Waves[0] has all eight slots blocked; no piece could ever be broken"},
        BadCase{"swing_that_leaves_a_slot_out", [](Files& f) { SwingOnly(f, 0, 300, -300); },
                "content/waves.json: m_Waves[0] (w1) never brings slot 6 below the launcher, so the wave could never "
                "be completed; within 30 seconds its patterns do not turn the ring far enough (let a swing drift "
                "each cycle, or one pattern turn further)"},
        BadCase{"swing_that_creeps_too_slowly", [](Files& f) { SwingOnly(f, 1, 60, -55); },
                "content/waves.json: m_Waves[1] (w2) never brings slots 1, 2, 6, 7 and 8 below the launcher, so the "
                "wave could never be completed; within 30 seconds its patterns do not turn the ring far enough (let "
                "a swing drift each cycle, or one pattern turn further)"},
        BadCase{"random_swings_that_end_where_they_began",
                [](Files& f) {
                    // Swings the other way: -60 passes slot 6 at -45 but not slot 7 at -90, and
                    // the second step leads back to 0. Because nothing is gained per round,
                    // repeating the pattern reaches no further slot.
                    SwingOnly(f, 1, -60, 60);
                    // With a random order there is no fixed sequence to follow for 30 seconds, so
                    // the message speaks of any order of drawing instead of a time limit.
                    f.waves["m_Waves"][1]["m_PlayAnimationsInSequence"] = false;
                },
                "content/waves.json: m_Waves[1] (w2) never brings slots 1, 2, 3, 4, 7 and 8 below the launcher, so the "
                "wave could never be completed; in whatever order they are drawn, its patterns do not turn the ring "
                "far enough"},
        BadCase{"ring_without_patterns", [](Files& f) { f.waves["m_Waves"][1]["m_CircleAnimations"] = json::array(); },
                "content/waves.json: m_Waves[1] (w2) never brings slots 1, 2, 3, 4, 6, 7 and 8 below the launcher, so "
                "the wave could never be completed; its ring stands still (give it patterns that turn it)"},
        BadCase{"unknown_group", [](Files& f) { Slot(f, 0, 2)["m_ColorGroup"] = "Group_G"; },
                "content/waves.json: m_Waves[0].m_Shield_2.m_ColorGroup is \"Group_G\", expected one of Group_A, "
                "Group_B, Group_C, Group_D, Group_E, Group_F"},
        BadCase{"missing_slot", [](Files& f) { f.waves["m_Waves"][1].erase("m_Shield_8"); },
                "content/waves.json: m_Waves[1].m_Shield_8 is missing (expected an object)"},
        BadCase{"unknown_pattern", [](Files& f) { f.waves["m_Waves"][0]["m_CircleAnimations"][0] = "spin"; },
                "content/waves.json: m_Waves[0].m_CircleAnimations[0] names the pattern \"spin\", which "
                "content/patterns.json does not define"},
        BadCase{"negative_orbit_speed", [](Files& f) { f.waves["m_Waves"][1]["m_OrbitalSpeedMultiplier"] = -1; },
                "content/waves.json: m_Waves[1].m_OrbitalSpeedMultiplier is -1, must be at least 0"},
        BadCase{"spike_speed_not_a_number", [](Files& f) { f.waves["m_Waves"][0]["m_OrbitingSpikes"][1] = "fast"; },
                "content/waves.json: m_Waves[0].m_OrbitingSpikes[1] is not a number (a spike's orbital speed)"},
        BadCase{"negative_wheel_speed", [](Files& f) { f.progression["m_InitialWheelSpeedMultiplier"] = -1; },
                "content/progression.json: m_InitialWheelSpeedMultiplier is -1, must be above 0"},
        BadCase{"negative_speed_per_level", [](Files& f) { f.progression["m_LevelWheelSpeedMultiplier"] = -0.01; },
                "content/progression.json: m_LevelWheelSpeedMultiplier is -0.01, must be at least 0"},
        BadCase{"zero_waves_first_pass", [](Files& f) { f.progression["m_Levels"][0]["m_InitialWaveCounter"] = 0; },
                "content/progression.json: m_Levels[0].m_InitialWaveCounter is 0, must be at least 1"},
        BadCase{"fewer_waves_each_pass", [](Files& f) { f.progression["m_WaveLoopAdditionValue"] = -1; },
                "content/progression.json: m_WaveLoopAdditionValue is -1, must be at least 0"},
        BadCase{"no_levels", [](Files& f) { f.progression["m_Levels"] = json::array(); },
                "content/progression.json: m_Levels is empty"},
        BadCase{"no_variations",
                [](Files& f) { f.progression["m_Levels"][0]["m_LevelVariations"] = json::array(); },
                "content/progression.json: m_Levels[0].m_LevelVariations is empty"},
        BadCase{"share_above_one",
                [](Files& f) {
                    // Despite its name the value is a share between 0 and 1, so fifty percent
                    // would be written as 0.5.
                    f.progression["m_Levels"][0]["m_LevelVariations"][0]["m_DifficultySettings"][0]
                                 ["m_ProbabilityPercentage"] = 50;
                },
                "content/progression.json: "
                "m_Levels[0].m_LevelVariations[0].m_DifficultySettings[0].m_ProbabilityPercentage is 50, must be at "
                "most 1"},
        BadCase{"unknown_wave",
                [](Files& f) { f.progression["m_WaveProgressionSettings"]["m_WaveDifficultySettings"][0]["m_Waves"][1] = "w9"; },
                "content/progression.json: m_WaveProgressionSettings.m_WaveDifficultySettings[0].m_Waves[1] names "
                "the wave \"w9\", which content/waves.json does not define"},
        BadCase{"drawn_difficulty_without_pool",
                [](Files& f) {
                    // The whole share now goes to a difficulty for which the default set has no
                    // pool. This must be reported once, without a further complaint about too few
                    // different waves.
                    f.progression["m_Levels"][0]["m_LevelVariations"][0]["m_DifficultySettings"][0]["m_DifficultyScale"] =
                        "MEDIUM";
                },
                "content/progression.json: m_Levels[0].m_LevelVariations[0] can draw MEDIUM, but "
                "m_WaveProgressionSettings has no waves of that difficulty"},
        BadCase{"float_sum_short_of_one_reaches_very_easy",
                [](Files& f) {
                    // Takes the VERY_EASY pool away by renaming it. Its two waves stay available
                    // under EASY, so the rule about two different waves is still met.
                    f.progression["m_WaveProgressionSettings"]["m_WaveDifficultySettings"][0]["m_DifficultyScale"] = "EASY";
                    // MEDIUM needs a pool of its own, or its share below would be reported as
                    // well.
                    f.progression["m_WaveProgressionSettings"]["m_WaveDifficultySettings"].push_back(
                        json::parse(R"({"m_DifficultyScale": "MEDIUM", "m_Waves": ["w1"]})"));
                    // On paper the shares add up to 1, but as floats they reach 0.99999994, the
                    // largest float below 1. What is left over falls to VERY_EASY, so that
                    // difficulty can be drawn although no share names it, and it then needs a
                    // pool.
                    f.progression["m_Levels"][0]["m_LevelVariations"][0]["m_DifficultySettings"] = json::parse(R"([
                        {"m_DifficultyScale": "EASY", "m_ProbabilityPercentage": 0.45},
                        {"m_DifficultyScale": "MEDIUM", "m_ProbabilityPercentage": 0.35},
                        {"m_DifficultyScale": "HARD", "m_ProbabilityPercentage": 0.2}])");
                },
                "content/progression.json: m_Levels[0].m_LevelVariations[0] can draw VERY_EASY (its shares add up "
                "to 0.99999994, less than 1), but m_WaveProgressionSettings has no waves of that difficulty"},
        BadCase{"only_the_previous_wave_can_come",
                [](Files& f) {
                    // The HARD pool holds w2 alone, so after w2 there would be no different wave
                    // to follow it.
                    f.progression["m_Levels"][0]["m_LevelVariations"][0]["m_DifficultySettings"][0]["m_DifficultyScale"] =
                        "HARD";
                },
                "content/progression.json: m_Levels[0].m_LevelVariations[0] can only draw the wave w2; it needs two "
                "different waves so that no wave plays twice in a row"},
        BadCase{"syntax_error", [](Files& f) { f.raw["patterns.json"] = "{\n  \"m_Patterns\": [\n}"; },
                "content/patterns.json: is not valid JSON: line 3, column 1: syntax error while parsing value - "
                "unexpected '}'; expected '[', '{', or a literal"},
        BadCase{"not_an_object", [](Files& f) { f.waves = json::array(); },
                "content/waves.json: (document) is not an object"}),
    [](const auto& info) { return std::string(info.param.name); });

// Damages four files at once. The problems are expected in the order settings, palette, waves,
// progression, so a problem in one file must not keep the later ones from being checked.
TEST(ContentValidation, EveryProblemOfEveryFileIsReportedInOnePass) {
    Files files;
    files.settings["m_ContinueLivesValue"] = 0;
    files.palette["m_ShieldTypes"][0]["icon"]["kind"] = "Blob";
    // A JSON string is not converted to a bool, whatever it says; the message names the type that
    // was found.
    files.waves["m_Waves"][0]["m_PlayAnimationsInSequence"] = "yes";
    files.progression["m_Levels"][0]["m_InitialWaveCounter"] = -3;
    files.waves["m_Waves"][1]["m_Colour"] = 1;  // a typo is a warning only
    Loaded loaded = LoadFiles(files);
    EXPECT_FALSE(loaded.content);
    EXPECT_EQ(loaded.report.problems,
              (std::vector<std::string>{
                  "content/settings.json: m_ContinueLivesValue is 0, must be at least 1",
                  "content/palette.json: m_ShieldTypes[0].icon.kind is \"Blob\", expected one of None, Rectangle, "
                  "RoundedRectangle, Circle, Ring, RingSector, Polygon, Triangle, Star, Heart, Diamond, Cross",
                  "content/waves.json: m_Waves[0].m_PlayAnimationsInSequence is a text, expected true or false",
                  "content/progression.json: m_Levels[0].m_InitialWaveCounter is -3, must be at least 1",
              }));
    // Warnings are kept in a list of their own and are reported even when the content is refused.
    EXPECT_EQ(loaded.report.warnings, std::vector<std::string>{"content/waves.json: m_Waves[1].m_Colour is not a known key"});
}

TEST(ContentValidation, QuestionableButPlayableContentIsWarnedAbout) {
    Files files;
    // The pattern itself is well formed. It draws the warning because no wave names it.
    files.patterns["m_Patterns"].push_back(json::parse(R"({"m_Name": "spare", "m_AnimationSequence": [{"m_RotationAngle": 45, "m_Duration": 1}]})"));
    // Turns the HARD pool into a second VERY_EASY one. The level keeps drawing from the first,
    // which holds w1 and w2, so it can still be played.
    files.progression["m_WaveProgressionSettings"]["m_WaveDifficultySettings"][1]["m_DifficultyScale"] = "VERY_EASY";
    Loaded loaded = LoadFiles(files);
    EXPECT_TRUE(loaded.content) << Lines(loaded.report.problems);
    // The order is part of the check: the unused pattern is listed after the warning about
    // progression.json.
    EXPECT_EQ(loaded.report.warnings,
              (std::vector<std::string>{
                  "content/progression.json: m_WaveProgressionSettings.m_WaveDifficultySettings[1] is a second pool "
                  "of VERY_EASY; only the first one is ever drawn from",
                  "content/patterns.json: m_Patterns[1] (spare) is used by no wave",
              }));
}

}  // namespace
