/*
 * Records one headless run to a file, then plays the recording back in new processes, both
 * untouched and edited. The recording has one JSON object per line: a head with the seed, then
 * input and checkpoints, and an end line with the frame count. The exit status tells the outcomes
 * apart: 0 for a match, 1 for a difference and 2 for a file that cannot be replayed. The tests
 * share the recording and only read it; edits go to a copy in each test's own folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using Json = nlohmann::json;

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void Write(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path);
    for (const auto& line : lines) out << line << '\n';
}

/// One recorded run of the skilled built-in player from a first start (consent, home, play, a wave or
/// two), made once for the tests below.
class Replay : public ::testing::Test {
protected:
    // Runs once before the first test, because recording 1500 frames for each test would be slow.
    // The folder is held by pointer so that it outlives the single test objects and is removed
    // when the suite ends.
    static void SetUpTestSuite() {
        s_Folder = new testsupport::TempFolder();
        s_Recording = (s_Folder->path() / "run.jsonl").string();
        const auto run = testsupport::RunProgram("--headless --autoplay=1 --seed 11 --frames 1500 --summary --record '" +
                                                 s_Recording + "' --data-dir '" + (s_Folder->path() / "data").string() + "'");
        ASSERT_EQ(run.status, 0) << run.err;
        s_Summary = run.Summary();
    }
    static void TearDownTestSuite() {
        delete s_Folder;
        s_Folder = nullptr;
    }
    // Passes nothing but the file, so the seed and the number of frames have to come from the
    // recording.
    static testsupport::ProgramRun PlayBack(const std::string& path) {
        return testsupport::RunProgram("--replay '" + path + "'");
    }
    // The same path is used on each call, so an edited file must be played back before the next
    // one is written.
    std::string Edited(const std::vector<std::string>& lines) {
        const std::string path = (m_Folder.path() / "edited.jsonl").string();
        Write(path, lines);
        return path;
    }
    static testsupport::TempFolder* s_Folder;
    static std::string s_Recording;
    static Json s_Summary;
    testsupport::TempFolder m_Folder;
};
testsupport::TempFolder* Replay::s_Folder = nullptr;
std::string Replay::s_Recording;
Json Replay::s_Summary;

TEST_F(Replay, TheRecordingHoldsSeedContentInputAndStatesAndPlaysBackAlike) {
    // A run without throws would play back alike too and prove little.
    ASSERT_GT(s_Summary["throws"].get<int>(), 0) << "the recorded run played";
    const auto lines = Lines(s_Recording);
    ASSERT_GT(lines.size(), 3u);
    const Json head = Json::parse(lines.front());
    EXPECT_EQ(head["seed"], 11);
    EXPECT_EQ(head["content"].get<std::string>().size(), 16u);
    int checkpoints = 0, inputs = 0;
    for (const auto& line : lines) {
        const Json j = Json::parse(line);
        if (j.contains("hash")) ++checkpoints;
        if (j.contains("in")) ++inputs;
    }
    // One checkpoint for every 60 frames: 1500 / 60 = 25, the same number the replay reports
    // below.
    EXPECT_EQ(checkpoints, 1500 / 60);
    EXPECT_GT(inputs, 10) << "taps and throws";
    EXPECT_EQ(Json::parse(lines.back())["end"], 1500);

    const auto replay = PlayBack(s_Recording);
    EXPECT_EQ(replay.status, 0) << replay.out << replay.err;
    EXPECT_NE(replay.out.find("replay matches (1500 frames, 25 states compared)"), std::string::npos) << replay.out;
}

// A recorded state edited by hand, and a throw taken out of the input: each replay names the first frame
// whose state differs and the fields that differ there.
TEST_F(Replay, AnEditedRecordingReportsItsFirstDifferentFrameAndFields) {
    auto lines = Lines(s_Recording);
    {
        auto edited = lines;
        for (auto& line : edited) {
            Json j = Json::parse(line);
            // Frames count from 0 and a checkpoint closes each block of 60, so 599 is the tenth
            // one. Lines without a frame number read as -1 and are passed over.
            if (j.value("f", -1) == 599 && j.contains("state")) {
                // Only the recorded state changes and the input stays, so the game plays as before
                // and the score is what differs.
                j["state"]["score"] = "123456";
                line = j.dump();
            }
        }
        const auto replay = PlayBack(Edited(edited));
        EXPECT_EQ(replay.status, 1);
        EXPECT_NE(replay.out.find("replay differs at frame 599"), std::string::npos) << replay.out;
        EXPECT_NE(replay.out.find("score: recorded \"123456\", now"), std::string::npos) << replay.out;
    }
    {
        auto edited = lines;
        int dropped = -1;
        for (auto it = edited.begin(); it != edited.end(); ++it) {
            Json j = Json::parse(*it);
            // Looks for the first input line that mentions the space key, which is how a throw
            // appears in the recording.
            if (j.contains("in") && j["in"].dump().find("space") != std::string::npos) {
                dropped = j["f"];
                // Erasing invalidates the iterator, so the loop has to end right after it.
                edited.erase(it);
                break;
            }
        }
        ASSERT_GE(dropped, 0) << "the recording has a throw";
        const auto replay = PlayBack(Edited(edited));
        EXPECT_EQ(replay.status, 1);
        // A throw missing at frame 130 shows at (130 / 60 + 1) * 60 - 1 = 179. One missing at
        // frame 59 shows at 59 itself, since that frame is a checkpoint.
        const int expected = (dropped / 60 + 1) * 60 - 1;  // the first checkpoint after the missing throw
        EXPECT_NE(replay.out.find("replay differs at frame " + std::to_string(expected)), std::string::npos) << replay.out;
        EXPECT_NE(replay.out.find("throws: recorded"), std::string::npos) << replay.out;
    }
}

TEST_F(Replay, AFileThatIsNoRecordingIsAMessage) {
    // In turn: an object that is no head, text that is not JSON, a real head with nothing after
    // it, and a real head followed by an unknown kind of input.
    const std::vector<std::vector<std::string>> bad = {
        {"{\"hello\":1}"},
        {"not json"},
        {Lines(s_Recording).front()},  // no end: the run did not finish
        {Lines(s_Recording).front(), "{\"f\":3,\"in\":[[\"warp\",1]]}", "{\"end\":10}"},
    };
    for (const auto& lines : bad) {
        const auto replay = PlayBack(Edited(lines));
        EXPECT_EQ(replay.status, 2) << lines.back();
        EXPECT_NE(replay.err.find("ringshot: "), std::string::npos) << replay.err;
    }
    // A path with no file behind it ends with the same status as an unusable recording.
    EXPECT_EQ(PlayBack((m_Folder.path() / "missing.jsonl").string()).status, 2);
}

}  // namespace
