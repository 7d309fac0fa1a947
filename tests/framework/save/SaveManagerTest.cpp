/*
 * Checks how the game's records (scores, audio switches, consent) get from memory into
 * GlobalData.save and back, using a fully built headless scene. The tests change bound records,
 * write them, then parse the file itself or start a new scene over the same data directory and
 * bind again. Captured log lines are counted beside the file contents, so a save that is silent or
 * reported twice fails too. A second fixture adds the consent prompt, whose answers go into the
 * same file, and swaps the URL spawner for a recorder.
 */
#include "engine/platform/OpenUrl.h"
#include "framework/core/Game.h"
#include "framework/core/IdentifierHash.h"
#include "framework/core/ScoreIds.h"
#include "framework/save/BaseAudioLoader.h"
#include "framework/analytics/PermissionRequest.h"
#include "framework/save/SaveLoad.h"
#include "tests/framework/support/FrameworkFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fwtest {
namespace {

using engine::LogLevel;

class SaveManagerTest : public FrameworkFixture {
protected:
    // Looks the manager up in m_Objects at each call, because Restart and one of the tests put a
    // different manager there. A reference kept from before a restart would point into the old
    // scene.
    SaveManager& Save() { return *m_Objects.saveManager; }
    // Parses the file afresh at each call, so a copy taken before a save doesn't show that save. A
    // missing file reads as empty text, which makes parse throw and fails the test; a missing key
    // gives null instead.
    nlohmann::json FileRecords() {
        return nlohmann::json::parse(ReadFile("GlobalData.save"))["record"]["fields"]["m_Data"];
    }
    // Plays the app quitting and starting again: whatever was not written is lost, and the new
    // scene has only the file to load from. Build must follow, since it refills m_Objects and the
    // other scene pointers.
    void Restart() {
        RestartScene();
        Build();
    }
};

TEST_F(SaveManagerTest, TheFirstStartCreatesTheSaveAtTheFirstBinding) {
    ASSERT_FALSE(std::filesystem::exists(DataFile("GlobalData.save")));
    // The level manager's reset binds the scores during the creation pass; that first binding loads the
    // table, and with no file it writes one at once, holding the record it bound, with its defaults.
    Build();
    ASSERT_TRUE(std::filesystem::exists(DataFile("GlobalData.save")));
    EXPECT_EQ(m_Log->Count(LogLevel::Warning, "Save Global data"), 1);
    EXPECT_EQ(m_Log->Count(LogLevel::Error, ""), 0);
    // ASSERT rather than EXPECT, and the dump is added to the message so that a failure names the
    // unexpected records.
    ASSERT_EQ(FileRecords().size(), 1u) << FileRecords().dump();
    EXPECT_EQ(FileRecords()["BaseScoreLoader"]["type"], "BaseScoreLoader");

    // The next write carries every record bound since (the consent prompt binds the general record on the
    // first frame), with its values.
    Frames(1);
    Save().SaveGlobalData();
    nlohmann::json records = FileRecords();
    EXPECT_EQ(records["GeneralLoader"]["fields"]["m_FirstTime"], true);
    const auto& scores = records["BaseScoreLoader"]["fields"]["m_SavedScores"];
    // One score entry is expected, LEVEL with the value 1, since no other score has been bound by
    // then. The ASSERT also guards the scores[0] lookups below.
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0]["fields"]["m_HashKey"], IdentifierHash(ScoreIds::LEVEL));
    EXPECT_EQ(scores[0]["fields"]["m_Score"], 1);
}

TEST_F(SaveManagerTest, BindingAKeyTwiceGivesTheSameRecord) {
    Build();
    auto first = Save().BindGlobalData<BaseAudioLoader>("BaseAudioLoader");
    auto second = Save().BindGlobalData<BaseAudioLoader>("BaseAudioLoader");
    // Both calls have to return the same object, not equal copies; otherwise a change made through
    // one handle would be missing from the other.
    EXPECT_EQ(first, second);
    EXPECT_EQ(Manager().GeneralLoader(), Game::GeneralLoader());
}

TEST_F(SaveManagerTest, ChangesReachTheFileOnlyWithTheNextWriteAndSurviveARestart) {
    Build();
    Save().BindGlobalData<BaseAudioLoader>("BaseAudioLoader")->m_SFXEnable = false;
    Game::UpdateScore(ScoreIds::SCORE, 250);
    Save().SaveGlobalData();
    Game::UpdateScore(ScoreIds::SCORE, 900);  // reached, then the app quits before any write

    Restart();
    EXPECT_FALSE(Save().BindGlobalData<BaseAudioLoader>("BaseAudioLoader")->m_SFXEnable);
    EXPECT_TRUE(Save().BindGlobalData<BaseAudioLoader>("BaseAudioLoader")->m_MusicEnable);
    // 250 was in memory at the write and 900 came after it, so 250 is what the file holds. The
    // highest value falls back with it.
    EXPECT_EQ(Game::GetScoreElement(ScoreIds::SCORE).m_Score, 250);
    EXPECT_EQ(Game::HighestLevel(ScoreIds::SCORE), 250);
    // The two lines come from the first Build, which creates the file, and from the explicit save.
    // The log capture lives through the restart, so a write during the second Build would make it
    // three.
    EXPECT_EQ(m_Log->Count(LogLevel::Warning, "Save Global data"), 2) << "a load of an existing file writes nothing";
}

TEST_F(SaveManagerTest, ADamagedSaveIsReportedKeptAsideAndReplacedByDefaults) {
    // Valid JSON up to the point where it breaks off inside a string, like a file whose writing
    // was cut short.
    const std::string damaged = "{\"format\":\"ringshot-save\",\"version\":1,\"record\":{\"type\":\"SaveDa";
    {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before Build reads it.
        std::ofstream(DataFile("GlobalData.save")) << damaged;
    }
    Build();
    EXPECT_EQ(m_Log->Count(LogLevel::Error, "Ops... something went wrong. The save file will be overridden"), 1);
    EXPECT_TRUE(Game::GeneralLoader()->m_FirstTime) << "defaults apply";
    // Replaced at once, as a missing file would be, with the damaged bytes kept beside it.
    EXPECT_EQ(ReadFile("GlobalData.save.damaged"), damaged);
    EXPECT_TRUE(FileRecords().is_object());
    Frames(10);  // play goes on

    Save().SaveGlobalData();
    nlohmann::json records = FileRecords();
    EXPECT_EQ(records["GeneralLoader"]["fields"]["m_FirstTime"], true);
    EXPECT_EQ(records["BaseScoreLoader"]["fields"]["m_SavedScores"].size(), 1u);
    EXPECT_EQ(ReadFile("GlobalData.save.damaged"), damaged);
    // A later save must not set the now healthy file aside as well, so there is no second copy and
    // the error count stays at one.
    EXPECT_FALSE(std::filesystem::exists(DataFile("GlobalData.save.damaged.1")));
    EXPECT_EQ(m_Log->Count(LogLevel::Error, "Ops..."), 1);
}

TEST_F(SaveManagerTest, AKnownKeyHoldingAnotherTypeOfRecordIsDamageReportedOnceAndKeptAside) {
    GeneralLoader general;
    // Differs from the default of true, so finding false in the file later proves that the record
    // was kept and not created anew.
    general.m_FirstTime = false;
    QuillonFramework::Core::Save::SaveData table;
    table.AddData("BaseAudioLoader", std::make_shared<GeneralLoader>(general));  // the wrong type under the key
    table.AddData("GeneralLoader", std::make_shared<GeneralLoader>(general));
    // Goes through the real serializer, so the file is well formed and the record type under one
    // key is the only thing wrong with it.
    const std::string bytes = QuillonFramework::Core::Save::SaveLoad::Serialize(table);
    std::ofstream(DataFile("GlobalData.save")) << bytes;

    Build();
    // Cleared after Build so that the counts below cover the bind alone: the mismatch is reported
    // when the key is bound, not when the file is loaded.
    m_Log->Clear();
    auto audio = Save().BindGlobalData<BaseAudioLoader>("BaseAudioLoader");
    EXPECT_TRUE(audio->m_SFXEnable) << "defaults apply";
    EXPECT_EQ(m_Log->Count(LogLevel::Error, ""), 1);
    EXPECT_EQ(m_Log->Count(LogLevel::Error, "expected a BaseAudioLoader record, found GeneralLoader"), 1);
    EXPECT_EQ(ReadFile("GlobalData.save.damaged"), bytes);
    // Read without calling SaveGlobalData first, so the bind itself must have written the
    // corrected table.
    nlohmann::json records = FileRecords();
    EXPECT_EQ(records["BaseAudioLoader"]["type"], "BaseAudioLoader");
    EXPECT_EQ(records["GeneralLoader"]["fields"]["m_FirstTime"], false) << "the other records are kept";

    // Bound again, it is simply the record now.
    EXPECT_EQ(Save().BindGlobalData<BaseAudioLoader>("BaseAudioLoader"), audio);
    EXPECT_EQ(m_Log->Count(LogLevel::Error, ""), 1);
}

TEST_F(SaveManagerTest, AWriteBeforeAnyLoadNeverReplacesThePlayersFileWithAnEmptyTable) {
    Build();
    // A value other than the default, so that reading false at the end can only come from the
    // player's file.
    Save().BindGlobalData<BaseAudioLoader>("BaseAudioLoader")->m_MusicEnable = false;
    Save().SaveGlobalData();

    RestartScene();
    {
        // The scene gets a save manager and nothing else. With no level manager to bind the
        // scores, nothing has loaded the table when the save below runs.
        engine::Scene::CreationScope pass(scene());
        auto& lonely = scene().CreateGameObject("Save").AddComponent<SaveManager>();
        m_Objects.saveManager = &lonely;
    }
    Save().SaveGlobalData();
    // This first bind loads the table. Had the save before it written the empty table, the switch
    // would be back at its default of true.
    EXPECT_FALSE(Save().BindGlobalData<BaseAudioLoader>("BaseAudioLoader")->m_MusicEnable);
    EXPECT_TRUE(FileRecords().contains("BaseAudioLoader"));
}

/// A disk on which every write of a file fails the same way, as a full one does.
class FullDisk : public QuillonFramework::Core::Save::SaveFileSystem {
public:
    // Only Write is replaced; the other file operations keep the behaviour of SaveFileSystem. The
    // error text set here is what the log line is later matched against.
    bool Write(int, std::string_view, std::string& error) override {
        error = "cannot write: No space left on device";
        return false;
    }
};

TEST_F(SaveManagerTest, ASaveIsWrittenOnlyWhenItChangesAndSavedIsSaidOnlyWhenItIs) {
    Build();
    Save().SaveGlobalData();  // everything bound by now is in the file
    Settle();
    // Compares inode numbers, which shows whether the file was replaced even when the bytes would
    // be the same.
    auto identity = [&] {
        struct stat st {};
        ::stat(DataFile("GlobalData.save").c_str(), &st);
        return st.st_ino;  // every write puts a new file in place
    };
    const auto first = identity();
    m_Log->Clear();
    Save().SaveGlobalData();
    Settle();
    EXPECT_EQ(identity(), first) << "nothing changed, nothing written";
    EXPECT_EQ(m_Log->Count(LogLevel::Warning, "Save Global data"), 1) << "it is saved, as it stands";

    FullDisk full;
    // The file system is set for SaveLoad as a whole and points to a local object, so it must be
    // set back to nullptr before the test ends.
    QuillonFramework::Core::Save::SaveLoad::SetFileSystem(&full);
    m_Log->Clear();
    // The scores 100, 200 and 300 make each table differ from the last, so no save is skipped as
    // unchanged and all three attempts fail. Settling inside the loop lets one attempt finish
    // before the next starts.
    for (int score = 1; score <= 3; ++score) {
        Game::UpdateScore(ScoreIds::SCORE, score * 100);
        Save().SaveGlobalData();
        Settle();
    }
    QuillonFramework::Core::Save::SaveLoad::SetFileSystem(nullptr);
    EXPECT_EQ(m_Log->Count(LogLevel::Warning, "Save Global data"), 0);
    EXPECT_EQ(m_Log->Count(LogLevel::Error, "No space left on device. The previous save is unchanged."), 1)
        << "one line per kind of failure";
    EXPECT_TRUE(SaveManager::ProgressCannotBeKept()) << "the player is told";
    EXPECT_EQ(identity(), first);

    // The disk has room again: the next save carries everything.
    Save().SaveGlobalData();
    Settle();
    // No score changes after the disk recovers, so 300 can only come from the last failed save: a
    // failure must not mark the table as written.
    EXPECT_NE(FileRecords()["BaseScoreLoader"]["fields"]["m_SavedScores"].dump().find("300"), std::string::npos);
}

TEST_F(SaveManagerTest, DeletingRemovesOnlyTheFile) {
    Build();
    Game::UpdateScore(ScoreIds::SCORE, 8);
    Save().DeleteGlobalData();
    EXPECT_FALSE(std::filesystem::exists(DataFile("GlobalData.save")));
    // The score stays in memory, so the running game goes on with 8 and a later save could write
    // it again.
    EXPECT_EQ(Game::GetScoreElement(ScoreIds::SCORE).m_Score, 8);
    Save().DeleteGlobalData();
    // Counted after both deletions: the first finds the file and stays quiet, the second warns.
    EXPECT_EQ(m_Log->Count(LogLevel::Warning, "File " + DataFile("GlobalData.save") + " does not exist!"), 1);
}

class ConsentTest : public SaveManagerTest {
protected:
    void SetUp() override {
        SaveManagerTest::SetUp();
        // Records the address, the second element of argv, instead of starting a program, and
        // reports success. The lambda holds this, so TearDown has to remove it before the fixture
        // is gone.
        engine::OpenUrl::SetSpawner([this](const std::vector<std::string>& argv) {
            m_Opened.push_back(argv.at(1));
            return true;
        });
    }
    void TearDown() override {
        engine::OpenUrl::SetSpawner({});
        SaveManagerTest::TearDown();
    }
    PermissionRequest& Prompt() { return *m_Objects.permissionRequest; }
    std::vector<std::string> m_Opened;
};

TEST_F(ConsentTest, TheFirstStartAsksAndAnAnswerIsSavedSoItIsNotAskedAgain) {
    int started = 0;
    // Attached through the tweak so that the callback is in place before any component wakes up.
    Build([&] { Prompt().OnPermissionAccepted.push_back([&] { ++started; }); });
    EXPECT_TRUE(m_Popups->shown.empty());
    Frames(1);
    EXPECT_THAT(m_Popups->shown, ::testing::ElementsAre(IdentifierHash("PERMISSION")));

    Prompt().PermissionAccepted();
    EXPECT_EQ(started, 1);
    // No SaveGlobalData call comes before this read; the answer has to be written by
    // PermissionAccepted itself.
    nlohmann::json general = FileRecords()["GeneralLoader"]["fields"];
    EXPECT_EQ(general["m_FirstTime"], false);
    EXPECT_EQ(general["m_AnalyticsEnable"], true);

    Restart();
    Frames(1);
    // Build made a new popup manager, so this list covers only the second start.
    EXPECT_TRUE(m_Popups->shown.empty());
    EXPECT_TRUE(Game::GeneralLoader()->m_AnalyticsEnable);
}

TEST_F(ConsentTest, ARefusalOpensTheDataPrivacyPageOrWarnsWhenThereIsNone) {
    for (const std::string url : {"https://privacy.example.org/ringshot", ""}) {
        SCOPED_TRACE(url.empty() ? "no address configured" : url);
        RestartScene();
        m_Opened.clear();
        // Without this, the answer saved in the first round would count in the second, and the
        // prompt would not be a first start.
        std::filesystem::remove(DataFile("GlobalData.save"));
        engine::AnalyticsService::Instance().SetDataPrivacyUrl(url);
        Build();
        Frames(1);
        Prompt().PermissionDenied();

        EXPECT_EQ(m_Opened, url.empty() ? std::vector<std::string>{} : std::vector<std::string>{url});
        EXPECT_EQ(m_Log->Count(LogLevel::Warning, "Failed to get data privacy page URL: "), url.empty() ? 1 : 0);
        nlohmann::json general = FileRecords()["GeneralLoader"]["fields"];
        // A refusal is an answer too: the first start is over, while analytics stays off.
        EXPECT_EQ(general["m_FirstTime"], false);
        EXPECT_EQ(general["m_AnalyticsEnable"], false);
        // The log capture spans both rounds, so it is emptied here to keep the warning counts
        // separate.
        m_Log->Clear();
    }
}

}  // namespace
}  // namespace fwtest
