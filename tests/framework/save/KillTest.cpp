#include "framework/save/BaseScoreLoader.h"
#include "framework/save/SaveData.h"
#include "framework/save/SaveLoad.h"
#include "engine/core/Log.h"
#include "engine/platform/FileWriter.h"
#include "framework/save/SaveRecordTypes.h"
#include "tests/framework/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

using namespace QuillonFramework::Core::Save;
using TarvelFramework::BaseScoreLoader;

/// Stops the process dead (SIGKILL: nothing is flushed, nothing runs) when the save code reaches its
/// `killAt`-th file-system step, before that step is done.
class KillingFileSystem : public SaveFileSystem {
public:
    explicit KillingFileSystem(int killAt) : m_KillAt(killAt) {}
    bool OpenForWrite(const std::string& p, int& fd, std::string& e) override { return Step() && SaveFileSystem::OpenForWrite(p, fd, e); }
    bool Write(int fd, std::string_view b, std::string& e) override {
        // Half of the bytes first: a kill may also land in the middle of a write.
        if (!Step()) return false;
        if (!SaveFileSystem::Write(fd, b.substr(0, b.size() / 2), e)) return false;
        return Step() && SaveFileSystem::Write(fd, b.substr(b.size() / 2), e);
    }
    bool Flush(int fd, std::string& e) override { return Step() && SaveFileSystem::Flush(fd, e); }
    bool Close(int fd, std::string& e) override { return Step() && SaveFileSystem::Close(fd, e); }
    bool Link(const std::string& a, const std::string& b, std::string& e) override { return Step() && SaveFileSystem::Link(a, b, e); }
    bool Rename(const std::string& a, const std::string& b, std::string& e) override { return Step() && SaveFileSystem::Rename(a, b, e); }
    bool Remove(const std::string& p, std::string& e) override { return Step() && SaveFileSystem::Remove(p, e); }
    bool SyncDirectory(const std::string& d, std::string& e) override { return Step() && SaveFileSystem::SyncDirectory(d, e); }

private:
    bool Step() {
        if (m_Steps++ == m_KillAt) ::kill(::getpid(), SIGKILL);
        return true;
    }
    int m_KillAt;
    int m_Steps = 0;
};

constexpr int kWrites = 4;

SaveData TableAt(int level) {
    SaveData table;
    auto scores = std::make_shared<BaseScoreLoader>();
    scores->UpdateScoreValue(1, level);
    table.AddData("BaseScoreLoader", scores);
    return table;
}

/// The level the save on disk holds; -1 when it does not read.
int LevelOnDisk() {
    SaveLoad::Reset();
    SaveLoad::SetSaveFilename("GlobalData");
    engine::Log::Capture quiet;
    SaveData table = SaveLoad::Load<SaveData>();
    if (SaveLoad::IsDamaged() || !table.m_Data.count("BaseScoreLoader")) return -1;
    return table.GetData<BaseScoreLoader>("BaseScoreLoader")->GetElement(1).m_Score;
}

/// A run that saves `kWrites` times (levels 1, 2, ...) and is killed at file-system step `killAt`. Returns
/// the last level whose write completed (0: none), or kWrites + 1 when the run was never killed.
int RunKilledAt(int killAt) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        engine::Log::Capture quiet;
        KillingFileSystem killing(killAt);
        SaveLoad::SetFileSystem(&killing);
        SaveLoad::SetSaveFilename("GlobalData");
        SaveLoad::Load<SaveData>();
        for (int level = 1; level <= kWrites; ++level) {
            if (!SaveLoad::Save(TableAt(level))) ::_exit(3);
            if (::write(pipeFds[1], &level, sizeof level) != sizeof level) ::_exit(4);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    int completed = 0, level = 0;
    while (::read(pipeFds[0], &level, sizeof level) == sizeof level) completed = level;
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return kWrites + 1;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run failed on its own: " << status;
    return completed;
}

class KillTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveRecordTypes::Register<BaseScoreLoader>();
        // Nothing of the writer may be half way through anything when the process is copied.
        engine::FileWriter::Main().Drain();
    }
    void TearDown() override { SaveLoad::Reset(); }
    ringshot_test::TempDataDir m_Dir;
};

TEST_F(KillTest, AKillAtAnyWriteStepLeavesAValidSaveWithAtLeastTheLastCompletedWrite) {
    int kills = 0;
    for (int killAt = 0;; ++killAt) {
        SCOPED_TRACE("killed at step " + std::to_string(killAt));
        m_Dir.Write("GlobalData.save", SaveLoad::Serialize(TableAt(0)));
        const int completed = RunKilledAt(killAt);
        if (completed > kWrites) break;  // past the last step: the run ended by itself
        ++kills;
        const int onDisk = LevelOnDisk();
        // The write under way may have landed or not; nothing older than the last one done may come back.
        EXPECT_TRUE(onDisk == completed || onDisk == completed + 1) << "on disk " << onDisk << ", completed " << completed;
    }
    EXPECT_GT(kills, kWrites * 6) << "every step of every write was tried";
}

TEST_F(KillTest, AKillWhileADamagedSaveIsKeptAsideNeverLosesIt) {
    for (int killAt = 0;; ++killAt) {
        SCOPED_TRACE("killed at step " + std::to_string(killAt));
        for (const char* name : {"GlobalData.save.damaged", "GlobalData.save.damaged.1", "GlobalData.save.damaged.2"})
            std::remove(m_Dir.File(name).c_str());
        m_Dir.Write("GlobalData.save", "damaged, but the player's");
        const int completed = RunKilledAt(killAt);
        if (completed > kWrites) break;
        // The name always names a file: the damaged one, or a good save with the damaged one kept aside.
        ASSERT_TRUE(m_Dir.Exists("GlobalData.save"));
        const std::string now = m_Dir.Read("GlobalData.save");
        if (now != "damaged, but the player's") {
            EXPECT_EQ(m_Dir.Read("GlobalData.save.damaged"), "damaged, but the player's");
            EXPECT_GE(LevelOnDisk(), completed);
        }
    }
}

}  // namespace
