/*
 * Tests the file layer on real temporary folders: which files a read accepts, how an atomic write
 * replaces a file and keeps a damaged one, how FileWriter orders, merges and reports its jobs, and
 * how a data directory is checked, locked and released. Each test gets one folder to work in and a
 * second one outside it for links to point at. The helpers read and write with plain streams, so
 * the engine's results are checked by other means than its own. The tests rely on POSIX calls and
 * on paths such as /dev/zero and /proc.
 */
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/FileWriter.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::FileSystem;
using engine::FileWriteResult;
using engine::ReadStatus;

// A missing file gives an empty string, so comparing with non-empty content also fails when the
// file is not there.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
// Replaces earlier content. The temporary stream is closed at the end of the statement, so the
// bytes can be read as soon as this returns.
void Put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class DataFilesTest : public ::testing::Test {
protected:
    std::string At(const std::string& name) const { return (m_Dir.path() / name).string(); }
    testsupport::TempFolder m_Dir;
    testsupport::TempFolder m_Outside;
};

TEST_F(DataFilesTest, OnlyARegularFileIsReadAndNeverPastItsLimit) {
    Put(At("good"), "12345");
    Put(At("huge"), std::string(100000, 'x'));
    ::mkfifo(At("fifo").c_str(), 0644);
    fs::create_directory(At("folder"));
    // An endless source: a read that followed this link would never come to an end of file.
    fs::create_symlink("/dev/zero", At("device"));
    Put(m_Outside.path() / "secret", "theirs");
    fs::create_symlink(m_Outside.path() / "secret", At("outside"));
    // Leads to a good file in the same folder and is still expected to be refused: being a link
    // decides, not where it points.
    fs::create_symlink(At("good"), At("inside"));
    struct Case {
        const char* name;
        ReadStatus status;
    };
    const Case cases[] = {
        {"good", ReadStatus::Ok},          {"missing", ReadStatus::Missing}, {"huge", ReadStatus::TooLarge},
        {"fifo", ReadStatus::NotRegular},  // opened without waiting for a writer
        {"folder", ReadStatus::NotRegular}, {"device", ReadStatus::NotRegular},
        {"outside", ReadStatus::NotRegular}, {"inside", ReadStatus::NotRegular},
    };
    for (const Case& c : cases) {
        std::string bytes, error;
        // With a limit of 10 bytes the five of "good" fit, while the 100000 of "huge" must give
        // TooLarge and no partial content.
        EXPECT_EQ(FileSystem::Default().Read(At(c.name), 10, bytes, error), c.status) << c.name;
        if (c.status == ReadStatus::Ok) {
            EXPECT_EQ(bytes, "12345");
        } else {
            EXPECT_TRUE(bytes.empty()) << c.name;
        }
        // A missing file is an ordinary outcome, so no message is demanded for it; the other
        // refusals must explain themselves.
        if (c.status != ReadStatus::Ok && c.status != ReadStatus::Missing) {
            EXPECT_FALSE(error.empty()) << c.name;
        }
    }
}

TEST_F(DataFilesTest, AWriteNeverFollowsALinkPlantedAtATemporaryName) {
    Put(m_Outside.path() / "victim", "untouched");
    // Every name this process could pick next is a link out of the folder.
    for (int n = 0; n < 64; ++n)
        fs::create_symlink(m_Outside.path() / "victim",
                           At("save.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n)));
    const FileWriteResult result = engine::WriteFileAtomically(FileSystem::Default(), At("save"), "new");
    EXPECT_EQ(Slurp(m_Outside.path() / "victim"), "untouched");
    // Either outcome is accepted, as the planted links may use up the names the writer tries. If
    // it gives up, it must report that the previous file was left as it was.
    if (result.written) {
        EXPECT_EQ(Slurp(At("save")), "new");
    } else {
        EXPECT_TRUE(result.previousUnchanged);
    }
}

/// Records, at each step of a write, whether the file's name held a readable file with the newest good data.
class WatchingFileSystem : public FileSystem {
public:
    // Must be set before the first operation, since calling an empty std::function throws.
    std::function<void(const char* step)> watch;
    // Each override names the base class explicitly; a plain call would come back to the override
    // and recurse.
    bool OpenForWrite(const std::string& p, int& fd, std::string& e) override { return Step("open", [&] { return FileSystem::OpenForWrite(p, fd, e); }); }
    bool Write(int fd, std::string_view b, std::string& e) override { return Step("write", [&] { return FileSystem::Write(fd, b, e); }); }
    bool Flush(int fd, std::string& e) override { return Step("flush", [&] { return FileSystem::Flush(fd, e); }); }
    bool Close(int fd, std::string& e) override { return Step("close", [&] { return FileSystem::Close(fd, e); }); }
    bool Link(const std::string& a, const std::string& b, std::string& e) override { return Step("link", [&] { return FileSystem::Link(a, b, e); }); }
    bool Rename(const std::string& a, const std::string& b, std::string& e) override { return Step("rename", [&] { return FileSystem::Rename(a, b, e); }); }
    bool Remove(const std::string& p, std::string& e) override { return Step("remove", [&] { return FileSystem::Remove(p, e); }); }

private:
    // Looks both before and after the real operation, so a gap that opens in one step and closes
    // in the next is seen. The result is passed on unchanged, and the write proceeds as it would
    // unwatched.
    bool Step(const char* name, const std::function<bool()>& fn) {
        watch(name);
        const bool ok = fn();
        watch(name);
        return ok;
    }
};

TEST_F(DataFilesTest, KeepingADamagedFileAsideNeverLeavesTheNameEmptyAndKeepsAtMostThreeCopies) {
    WatchingFileSystem watching;
    int looks = 0;
    watching.watch = [&](const char*) {
        ++looks;
        EXPECT_TRUE(fs::exists(At("save"))) << "the save's name must always name a file";
    };
    for (int incident = 1; incident <= 5; ++incident) {
        // Puts a file under the name before the write starts, so the existence check holds from
        // the first look.
        Put(At("save"), "damaged " + std::to_string(incident));
        const FileWriteResult result = engine::WriteFileAtomically(watching, At("save"), "good", true);
        ASSERT_TRUE(result.written) << result.error;
        // keptAside is the path of the copy, which must hold this incident's bytes and not those
        // of an earlier one.
        EXPECT_EQ(Slurp(result.keptAside), "damaged " + std::to_string(incident));
        EXPECT_EQ(Slurp(At("save")), "good");
    }
    // Guards against an empty pass: if the write went around the watched operations, the check
    // inside watch would never have run.
    EXPECT_GT(looks, 0);
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(m_Dir.path()))
        copies += entry.path().filename().string().find(".damaged") != std::string::npos;
    EXPECT_EQ(copies, engine::MAX_DAMAGED_COPIES);
    EXPECT_FALSE(fs::exists(At("save.damaged.3")));
    // Three copies may stay, so the fourth incident takes the place of the first. After the fifth,
    // the copies left are those of incidents 3, 4 and 5.
    EXPECT_EQ(Slurp(At("save.damaged")), "damaged 4") << "the oldest copy made room";
}

TEST_F(DataFilesTest, TheWriterKeepsOrderAndMergesWritesOfOneFileThatWait) {
    engine::FileWriter writer;
    std::vector<std::string> ran, heard;
    // The first job holds the writer while the others queue up behind it.
    std::promise<void> release;
    // A shared_future can be copied, which keeps the job lambda that captures it copyable; a plain
    // future can only be moved.
    std::shared_future<void> released = release.get_future().share();
    // The name is captured by value because the job outlives this call, whereas ran belongs to the
    // test, which reads it only after Drain.
    auto job = [&](std::string name) {
        return [&ran, name, released] {
            if (name == "hold") released.wait();
            ran.push_back(name);
            FileWriteResult r;
            r.written = true;
            return r;
        };
    };
    auto note = [&](std::string name) { return [&heard, name](const FileWriteResult&) { heard.push_back(name); }; };
    writer.Submit("", job("hold"), note("hold"));
    writer.Submit("save", job("save 1"), note("save 1"));
    writer.Submit("", job("line"), note("line"));
    writer.Submit("save", job("save 2"), note("save 2"));
    EXPECT_TRUE(heard.empty()) << "results are heard on the frame thread only, when it asks";
    // Must come before Drain: the first job waits for this signal, and draining first would wait
    // for that job forever.
    release.set_value();
    writer.Drain();
    // "save 1" was still waiting when "save 2" arrived for the same file, so it never runs, and
    // the merged write takes the later place, after "line".
    EXPECT_EQ(ran, (std::vector<std::string>{"hold", "line", "save 2"}));
    // The replaced write's callback is still called, just before that of the write that took its
    // place, so no submitter is left without an answer.
    EXPECT_EQ(heard, (std::vector<std::string>{"hold", "line", "save 1", "save 2"}));
    EXPECT_FALSE(writer.Busy());
}

TEST_F(DataFilesTest, TheSynchronousWriterWritesAtOnceAndIsStillHeardOnlyWhenTheFrameAsks) {
    // The browser build's writer: no thread, so each job runs as it is handed over, in order.
    engine::FileWriter writer(engine::FileWriter::Mode::Synchronous);
    std::vector<std::string> heard;
    auto put = [&](std::string name) {
        return [this, name] {
            Put(At(name), name);
            FileWriteResult r;
            r.written = true;
            return r;
        };
    };
    writer.Submit("save", put("one"), [&](const FileWriteResult&) { heard.push_back("one"); });
    EXPECT_EQ(Slurp(At("one")), "one") << "on disk when Submit returns";
    // Uses the same key as the first job, but nothing is merged here: the first has already run,
    // so both callbacks are heard below.
    writer.Submit("save", put("two"), [&](const FileWriteResult&) { heard.push_back("two"); });
    EXPECT_TRUE(heard.empty()) << "results wait for the frame thread, as from a background writer";
    // Both jobs are done by now; Busy stays true because their results have not been delivered.
    EXPECT_TRUE(writer.Busy());
    writer.Drain();
    EXPECT_EQ(heard, (std::vector<std::string>{"one", "two"}));
    EXPECT_FALSE(writer.Busy());
}

TEST_F(DataFilesTest, ADataDirectoryThatCannotBeUsedIsOneMessageNeverAnAbort) {
    Put(At("file"), "x");
    fs::create_symlink("loop", At("loop"));  // a link to itself
    // Four different causes: a parent that is a regular file, a parent link that never resolves, a
    // place where no folder can be created, and a name of 300 characters, beyond the usual limit
    // of 255.
    for (const std::string& path : {At("file") + "/ringshot", At("loop") + "/ringshot", std::string("/proc/ringshot-x"),
                                    At(std::string(300, 'n') + "/ringshot")}) {
        std::string error;
        EXPECT_FALSE(engine::DataDirectory::Ensure(path, error)) << path;
        EXPECT_NE(error.find("cannot be used"), std::string::npos) << error;
    }
}

TEST_F(DataFilesTest, OneGameOwnsADataDirectoryAndItsLeftoversGo) {
    // Named like the temporary files in the planted-link test: the target's name, a process id and
    // a counter. It stands for a write cut short in another process.
    Put(At("GlobalData.save.tmp-999999-3"), "half a save");
    Put(At("GlobalData.save"), "kept");
    engine::DataDirectory::Set(m_Dir.path().string());
    std::string error;
    // Taking the lock also clears the leftovers, so the checks that follow need it to have
    // succeeded. The finished save must survive the clearing.
    ASSERT_EQ(engine::DataDirectory::Lock(error), engine::DataDirectory::LockResult::Owned) << error;
    EXPECT_FALSE(fs::exists(At("GlobalData.save.tmp-999999-3")));
    EXPECT_EQ(Slurp(At("GlobalData.save")), "kept");
    // Another process, as far as the lock can tell: a second open file description of the lock file.
    const int other = ::open(At(engine::DataDirectory::LOCK_FILE_NAME).c_str(), O_RDWR);
    // flock belongs to the open file description, so a second open conflicts even within one
    // process. LOCK_NB makes the attempt fail at once, where a plain one would block the test.
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    // Gives up the lock, which the next attempt on the same descriptor proves by succeeding.
    engine::DataDirectory::Reset();
    EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0) << "released with the directory";
    ::close(other);
}

}  // namespace
