/*
 * Tests saving and loading of the record table against real files in a temporary data directory. A
 * table goes through SaveLoad::Save to GlobalData.save and comes back through Load, and damaged
 * bytes are either written directly or left for a failing write to deal with. SaveLoad keeps its
 * file name, damage state and file system in statics, so the fixture resets it around each test,
 * and loops that reuse it reset it on each pass. A damaged file is found by Load and kept aside by
 * the next successful Save, so the damage tests call them in that order.
 */
#include "engine/core/Log.h"
#include "framework/save/BaseScoreLoader.h"
#include "framework/save/BaseAudioLoader.h"
#include "framework/save/GeneralLoader.h"
#include "framework/save/RateAppExecutedLoader.h"
#include "framework/save/SaveData.h"
#include "framework/save/SaveLoad.h"
#include "tests/framework/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

using namespace QuillonFramework::Core::Save;
using TarvelFramework::BaseAudioLoader;
using TarvelFramework::BaseScoreLoader;
using TarvelFramework::GeneralLoader;
using TarvelFramework::RateAppExecutedLoader;

/// Fails exactly one step of a write, the way a full disk or a refused rename would.
class FailingFileSystem : public SaveFileSystem {
public:
    // The order matters: StepName uses these values as indexes into its list of names.
    enum class Step { Open, Write, Flush, Close, Rename };
    explicit FailingFileSystem(Step step) : m_Step(step) {}

    bool OpenForWrite(const std::string& path, int& fd, std::string& error) override {
        // Refused before the real call, so no file is created and fd is left as it was.
        if (m_Step == Step::Open) return Refuse(error, "Permission denied");
        return SaveFileSystem::OpenForWrite(path, fd, error);
    }
    bool Write(int fd, std::string_view bytes, std::string& error) override {
        // In the Write case the result of the partial write below is ignored, and its error text
        // is replaced by the one Refuse sets.
        if (m_Step != Step::Write) return SaveFileSystem::Write(fd, bytes, error);
        // Half the bytes reach the file before the disk fills up.
        SaveFileSystem::Write(fd, bytes.substr(0, bytes.size() / 2), error);
        return Refuse(error, "No space left on device");
    }
    bool Flush(int fd, std::string& error) override {
        if (m_Step == Step::Flush) return Refuse(error, "Input/output error");
        return SaveFileSystem::Flush(fd, error);
    }
    bool Close(int fd, std::string& error) override {
        if (m_Step == Step::Close) {
            // The descriptor is really closed before the failure is reported; otherwise each
            // simulated failure would leak one.
            SaveFileSystem::Close(fd, error);
            return Refuse(error, "Input/output error");
        }
        return SaveFileSystem::Close(fd, error);
    }
    bool Rename(const std::string& from, const std::string& to, std::string& error) override {
        // The temporary file is fully written by this point but never takes the save's name, so
        // the caller still has it to clean up.
        if (m_Step == Step::Rename) return Refuse(error, "Read-only file system");
        return SaveFileSystem::Rename(from, to, error);
    }

private:
    // Sets the message and returns false, so an override can refuse in a single return statement.
    static bool Refuse(std::string& error, const char* reason) {
        error = reason;
        return false;
    }
    Step m_Step;
};

class SaveLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name is set after the reset because Reset clears state left by earlier tests.
        SaveLoad::Reset();
        SaveLoad::SetSaveFilename("GlobalData");
    }
    void TearDown() override { SaveLoad::Reset(); }

    // Tests mostly store false because a GeneralLoader starts with m_FirstTime true: reading false
    // back shows that the value came from the file and not from the constructor.
    static SaveData TableWithFirstTime(bool firstTime) {
        SaveData data;
        auto general = std::make_shared<GeneralLoader>();
        general->m_FirstTime = firstTime;
        data.AddData("GeneralLoader", general);
        return data;
    }
    static bool FirstTimeOnDisk() {
        // Loads afresh on each call, so the answer reflects the file and not a table the test
        // still holds.
        return SaveLoad::Load<SaveData>().GetData<GeneralLoader>("GeneralLoader")->m_FirstTime;
    }

    // Both members are constructed before SetUp runs, so its calls are already captured and
    // already use the temporary directory.
    engine::Log::Capture m_Log;
    ringshot_test::TempDataDir m_Dir;
};

TEST_F(SaveLoadTest, RoundTripsEveryRecordByFieldNameWithListsInOrder) {
    SaveData data;
    auto general = std::make_shared<GeneralLoader>();
    general->m_FirstTime = false;
    general->m_AnalyticsEnable = true;
    auto scores = std::make_shared<BaseScoreLoader>();
    // Key 7 ends with score 40 and highest 55, two different numbers, so swapping the fields on
    // the way to disk or back would show. The negative key checks that the sign survives.
    scores->UpdateScoreValue(7, 40);
    scores->UpdateScoreValue(-3, 12);
    scores->UpdateHighestScoreValue(7, 55);  // moves 7 behind -3
    auto audio = std::make_shared<BaseAudioLoader>();
    audio->m_MusicEnable = false;
    auto rate = std::make_shared<RateAppExecutedLoader>();
    rate->m_WasAppRated = true;
    data.AddData("GeneralLoader", general);
    data.AddData("BaseScoreLoader", scores);
    data.AddData("BaseAudioLoader", audio);
    data.AddData("RateAppExecutedLoader", rate);

    ASSERT_TRUE(SaveLoad::Save(data));
    EXPECT_TRUE(SaveLoad::HasSaveFile("GlobalData"));
    SaveData back = SaveLoad::Load<SaveData>();

    auto g = back.GetData<GeneralLoader>("GeneralLoader");
    EXPECT_FALSE(g->m_FirstTime);
    EXPECT_TRUE(g->m_AnalyticsEnable);
    auto s = back.GetData<BaseScoreLoader>("BaseScoreLoader");
    ASSERT_EQ(s->m_SavedScores.size(), 2u);
    // The order in the file must be the order after the move, -3 and then 7, not the order in
    // which the keys were first added.
    EXPECT_EQ(s->m_SavedScores.front().m_HashKey, -3);
    EXPECT_EQ(s->m_SavedScores.front().m_Score, 12);
    EXPECT_EQ(s->m_SavedScores.back().m_HashKey, 7);
    EXPECT_EQ(s->m_SavedScores.back().m_Score, 40);
    EXPECT_EQ(s->m_SavedScores.back().m_HighestScore, 55);
    auto a = back.GetData<BaseAudioLoader>("BaseAudioLoader");
    EXPECT_TRUE(a->m_SFXEnable);
    EXPECT_FALSE(a->m_MusicEnable);
    EXPECT_TRUE(back.GetData<RateAppExecutedLoader>("RateAppExecutedLoader")->m_WasAppRated);

    // Fields are written by name, so the file is readable and keeps working when a record gains a field.
    EXPECT_NE(m_Dir.Read("GlobalData.save").find("\"m_AnalyticsEnable\": true"), std::string::npos);
}

TEST_F(SaveLoadTest, MissingFieldsKeepDefaultsAndUnknownRecordsAreWrittenBack) {
    m_Dir.Write("GlobalData.save", R"({"format":"ringshot-save","version":1,"record":{"type":"SaveData","fields":{
        "m_Data":{"GeneralLoader":{"type":"GeneralLoader","fields":{"m_AnalyticsEnable":true}},
                  "FromANewerBuild":{"type":"TrophyLoader","fields":{"m_Trophies":[1,2,3]}}}}}})");
    SaveData data = SaveLoad::Load<SaveData>();
    auto general = data.GetData<GeneralLoader>("GeneralLoader");
    EXPECT_TRUE(general->m_FirstTime);  // absent from the file: the constructor default
    EXPECT_TRUE(general->m_AnalyticsEnable);

    ASSERT_TRUE(SaveLoad::Save(data));
    // The file is parsed instead of searched as text, so this check does not depend on spacing.
    // Nothing asked for the unknown record between the load and the save, yet its fields must be
    // there in full.
    auto file = nlohmann::json::parse(m_Dir.Read("GlobalData.save"));
    EXPECT_EQ(file["record"]["fields"]["m_Data"]["FromANewerBuild"]["fields"]["m_Trophies"],
              nlohmann::json({1, 2, 3}));
}

TEST_F(SaveLoadTest, LoadOfAMissingFileIsADefaultTableAndNoError) {
    SaveData data = SaveLoad::Load<SaveData>();
    EXPECT_TRUE(data.m_Data.empty());
    // An empty log is what tells a first run from damage: a damaged file also loads as an empty
    // table but logs an error.
    EXPECT_TRUE(m_Log.Entries().empty());
    EXPECT_FALSE(m_Dir.Exists("GlobalData.save"));
}

TEST_F(SaveLoadTest, DamagedFilesLoadAsDefaultsAndAreKeptAsideByTheNextWrite) {
    const std::string valid = SaveLoad::Serialize(TableWithFirstTime(false));
    // Edits the serialized text, not a JSON object, so the version can be a number no integer type
    // holds. The key must match Serialize's spacing exactly: if it were not found, replace would
    // throw std::out_of_range.
    auto withVersion = [&valid](const std::string& version) {
        std::string bytes = valid;
        const std::string key = "\"version\": 1";
        bytes.replace(bytes.find(key), key.size(), "\"version\": " + version);
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Several rows are well-formed JSON that must still be refused: a foreign document, a
    // GeneralLoader where a SaveData belongs, a text where a bool belongs. The two large versions
    // are 2^64, one past the unsigned 64-bit range, and 2^63, one past the signed range, so a
    // reader that narrows them could mistake them for some other version.
    const Case cases[] = {
        {"empty file", ""},
        {"cut short", valid.substr(0, valid.size() / 2)},
        {"not json", "\x00\x01garbage\xff"},
        {"another program's json", R"({"hello":"world"})"},
        {"another type of record", SaveLoad::Serialize(GeneralLoader{})},
        {"field of the wrong kind",
         R"({"format":"ringshot-save","version":1,"record":{"type":"SaveData","fields":{"m_Data":{
             "GeneralLoader":{"type":"GeneralLoader","fields":{"m_FirstTime":"no"}}}}}})"},
        {"newer version", R"({"format":"ringshot-save","version":99,"record":{}})"},
        // A good file but for its version.
        {"negative version", withVersion("-1")},
        {"version past 64 bits", withVersion("18446744073709551616")},
        {"version past the signed range", withVersion("9223372036854775808")},
        // An unknown record nested far deeper than any record of ours: refused before anything copies it.
        {"deeply nested unknown record",
         R"({"format":"ringshot-save","version":1,"record":{"type":"SaveData","fields":{"m_Data":{)"
         R"("Later":{"type":"LaterLoader","fields":{"deep":)" +
             std::string(60000, '[') + std::string(60000, ']') + "}}}}}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveLoad::Reset();
        SaveLoad::SetSaveFilename("GlobalData");
        // With the previous copy gone, this round's copy gets the plain .damaged name; otherwise
        // it would be numbered.
        std::filesystem::remove(m_Dir.File("GlobalData.save.damaged"));
        m_Dir.Write("GlobalData.save", c.bytes);

        // Cleared so that the count of one error covers this load alone.
        m_Log.Clear();
        SaveData loaded = SaveLoad::Load<SaveData>();
        EXPECT_TRUE(loaded.m_Data.empty());
        EXPECT_EQ(m_Log.Count(engine::LogLevel::Error, "Ops... something went wrong. The save file will be overridden"),
                  1);
        EXPECT_EQ(m_Dir.Read("GlobalData.save"), c.bytes) << "the load itself must not touch the file";

        ASSERT_TRUE(SaveLoad::Save(TableWithFirstTime(false)));
        EXPECT_EQ(m_Dir.Read("GlobalData.save.damaged"), c.bytes);
        // The good table has taken over the original name while the old bytes sit beside it.
        EXPECT_FALSE(FirstTimeOnDisk());
    }
}

TEST_F(SaveLoadTest, AnEarlierDamagedCopyIsNeverOverwritten) {
    m_Dir.Write("GlobalData.save.damaged", "first incident");
    m_Dir.Write("GlobalData.save", "second incident");
    // Called for its effect on SaveLoad, which learns here that the file is damaged; the table it
    // returns is not needed.
    SaveLoad::Load<SaveData>();
    ASSERT_TRUE(SaveLoad::Save(TableWithFirstTime(false)));
    EXPECT_EQ(m_Dir.Read("GlobalData.save.damaged"), "first incident");
    EXPECT_EQ(m_Dir.Read("GlobalData.save.damaged.1"), "second incident");

    // Once kept aside, later writes of the run replace the good file as usual and keep nothing more.
    ASSERT_TRUE(SaveLoad::Save(TableWithFirstTime(true)));
    // The file replaced by the second save was a good one, so no further copy may appear.
    EXPECT_FALSE(m_Dir.Exists("GlobalData.save.damaged.2"));
}

// GoogleTest adds this text to the test's name, so the failing step can be read from the report.
// Step::Flush has the value 2 and gives "Flush"; a step added to the enum needs a name at the same
// place here.
std::string StepName(const ::testing::TestParamInfo<FailingFileSystem::Step>& info) {
    static const char* const names[] = {"Open", "Write", "Flush", "Close", "Rename"};
    return names[static_cast<int>(info.param)];
}

// SaveLoadTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class InterruptedWriteTest : public SaveLoadTest, public ::testing::WithParamInterface<FailingFileSystem::Step> {};

TEST_P(InterruptedWriteTest, LeavesThePreviousSaveLoadable) {
    // Written with the normal file system, so there is a good save for the failing write to put at
    // risk.
    ASSERT_TRUE(SaveLoad::Save(TableWithFirstTime(false)));
    const std::string before = m_Dir.Read("GlobalData.save");

    FailingFileSystem failing(GetParam());
    SaveLoad::SetFileSystem(&failing);
    EXPECT_FALSE(SaveLoad::Save(TableWithFirstTime(true)));
    // nullptr brings the normal file system back. It must happen before the local object goes out
    // of scope, since SaveLoad was given only its address.
    SaveLoad::SetFileSystem(nullptr);
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Error, "Could not write"), 1);

    // Compared byte for byte first, then loaded, which shows that the bytes are still accepted as
    // a save.
    EXPECT_EQ(m_Dir.Read("GlobalData.save"), before);
    EXPECT_FALSE(FirstTimeOnDisk());
    EXPECT_FALSE(m_Dir.HasTemporaries()) << "a failed write cleans up after itself";

    // And the next write, with the disk healthy again, goes through.
    ASSERT_TRUE(SaveLoad::Save(TableWithFirstTime(true)));
    EXPECT_TRUE(FirstTimeOnDisk());
}

// Runs the test above once for each of the five steps, from the open to the final rename.
INSTANTIATE_TEST_SUITE_P(EachStep, InterruptedWriteTest,
                         ::testing::Values(FailingFileSystem::Step::Open, FailingFileSystem::Step::Write,
                                           FailingFileSystem::Step::Flush, FailingFileSystem::Step::Close,
                                           FailingFileSystem::Step::Rename),
                         StepName);

TEST_F(SaveLoadTest, ACrashMidWriteLeavesOnlyAStaleTemporaryThatIsIgnored) {
    ASSERT_TRUE(SaveLoad::Save(TableWithFirstTime(false)));
    // What a process killed half way through its write leaves behind.
    const std::string next = SaveLoad::Serialize(TableWithFirstTime(true));
    // The name carries the pid of the running process, so it looks like one of this process's own
    // temporaries and not like something left by a stranger.
    const std::string stale = "GlobalData.save.tmp-" + std::to_string(::getpid()) + "-0";
    // A third of the bytes is not complete JSON, so a loader that picked this file up would report
    // damage.
    m_Dir.Write(stale, next.substr(0, next.size() / 3));

    EXPECT_FALSE(FirstTimeOnDisk());
    ASSERT_TRUE(SaveLoad::Save(TableWithFirstTime(true)));
    EXPECT_TRUE(FirstTimeOnDisk());
    EXPECT_EQ(m_Dir.Read(stale), next.substr(0, next.size() / 3)) << "a name taken is stepped over, never reused";
}

TEST_F(SaveLoadTest, AFailedWriteDoesNotLoseTheDamagedFileEither) {
    using Step = FailingFileSystem::Step;
    // Each round starts from a fresh damaged file and must load it first, because the reset has
    // cleared what SaveLoad knew about the previous one.
    for (Step step : {Step::Open, Step::Write, Step::Flush, Step::Close, Step::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        SaveLoad::Reset();
        SaveLoad::SetSaveFilename("GlobalData");
        std::filesystem::remove(m_Dir.File("GlobalData.save.damaged"));
        m_Dir.Write("GlobalData.save", "damaged");
        SaveLoad::Load<SaveData>();

        FailingFileSystem failing(step);
        SaveLoad::SetFileSystem(&failing);
        EXPECT_FALSE(SaveLoad::Save(TableWithFirstTime(false)));
        SaveLoad::SetFileSystem(nullptr);
        EXPECT_EQ(m_Dir.Read("GlobalData.save"), "damaged");
        // The failed write must leave no copy aside, even for the late steps such as Rename; a
        // leftover would push the next copy to a numbered name.
        EXPECT_FALSE(m_Dir.Exists("GlobalData.save.damaged"));

        // The damaged file is still waiting to be kept aside, and the next good write does it.
        ASSERT_TRUE(SaveLoad::Save(TableWithFirstTime(false)));
        EXPECT_EQ(m_Dir.Read("GlobalData.save.damaged"), "damaged");
        EXPECT_FALSE(FirstTimeOnDisk());
    }
}

/// A record type of the game that the save code does not know until it is first bound.
struct TrophyLoader : SaveRecord {
    // The same text appears as the "type" of the record in the JSON the next test builds; the two
    // have to agree for the record to be recognised.
    static constexpr const char* TYPE = "TrophyLoader";
    std::string TypeName() const override { return TYPE; }
    void WriteFields(nlohmann::json& f) const override { f["m_Count"] = m_Count; }
    // A value of the wrong kind leaves m_Count at its default of 0 and is reported under the
    // field's name, as the second half of the next test shows.
    void ReadFields(const nlohmann::json& f) override { ReadField(f, "m_Count", m_Count); }
    int m_Count = 0;
};

TEST_F(SaveLoadTest, ARecordOfATypeLearntAfterTheLoadIsReadWhenFirstAskedFor) {
    // Puts the given fields text inside a full save with one record called Trophies. The five
    // closing braces end, from the inside out, the record, m_Data, the table's fields, the table's
    // record and the file.
    auto wrap = [](const char* fields) {
        return std::string(R"({"format":"ringshot-save","version":1,)") +
               R"("record":{"type":"SaveData","fields":{"m_Data":{)" +
               R"("Trophies":{"type":"TrophyLoader","fields":)" + fields + "}}}}}";
    };
    m_Dir.Write("GlobalData.save", wrap(R"({"m_Count":4})"));
    SaveData data = SaveLoad::Load<SaveData>();
    auto trophies = data.GetData<TrophyLoader>("Trophies");
    EXPECT_EQ(trophies->m_Count, 4);
    // Compares the pointers, not the counts: the second request must return the same object, or
    // changes made through the first would be lost.
    EXPECT_EQ(data.GetData<TrophyLoader>("Trophies"), trophies) << "read once, then the table holds the record";

    m_Dir.Write("GlobalData.save", wrap(R"({"m_Count":"four"})"));
    SaveData bad = SaveLoad::Load<SaveData>();
    std::string error;
    // The caller gets a usable default record even when the fields cannot be read, and the reason
    // comes back through the error argument.
    EXPECT_EQ(bad.GetData<TrophyLoader>("Trophies", &error)->m_Count, 0);
    // The message must give the path, from the record's name in the table down to the field.
    EXPECT_NE(error.find("Trophies.m_Count"), std::string::npos) << error;
}

TEST_F(SaveLoadTest, DeleteRemovesTheFileAndToleratesAMissingOne) {
    ASSERT_TRUE(SaveLoad::Save(TableWithFirstTime(false)));
    SaveLoad::Delete();
    EXPECT_FALSE(SaveLoad::HasSaveFile("GlobalData"));
    SaveLoad::Delete();  // logs a warning, nothing else
    EXPECT_FALSE(SaveLoad::HasSaveFile("GlobalData"));
}

}  // namespace

namespace {

TEST_F(SaveLoadTest, ASaveCutShortAtAnyByteIsDamageKeptAsideNeverACrash) {
    const std::string valid = SaveLoad::Serialize(TableWithFirstTime(false));
    // The loop bound below relies on this: the last byte is only a newline, and losing it alone
    // leaves complete JSON.
    ASSERT_EQ(valid.back(), '\n');
    // Every cut that loses more than the closing newline.
    for (std::size_t length = 0; length + 1 < valid.size(); ++length) {
        SCOPED_TRACE(length);
        // Without the reset, the damage found for one cut could still be set when the next is
        // checked, and the test would prove nothing about it.
        SaveLoad::Reset();
        SaveLoad::SetSaveFilename("GlobalData");
        const std::string cut = valid.substr(0, length);
        m_Dir.Write("GlobalData.save", cut);
        SaveData loaded = SaveLoad::Load<SaveData>();
        // This includes length 0: an empty file counts as damage, while a file that does not exist
        // does not.
        EXPECT_TRUE(SaveLoad::IsDamaged());
        EXPECT_TRUE(loaded.m_Data.empty());
    }
    // And the last of them is kept aside by the next write, byte for byte.
    ASSERT_TRUE(SaveLoad::Save(TableWithFirstTime(false)));
    // No save happened inside the loop, so no earlier copy exists and this one gets the name
    // without a number.
    EXPECT_EQ(m_Dir.Read("GlobalData.save.damaged"), valid.substr(0, valid.size() - 2));
}

}  // namespace
