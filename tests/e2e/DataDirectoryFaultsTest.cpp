// The data directory as a hostile or broken machine leaves it: every file the game reads there, faced with
// every fault we know of. The game must start, say what is wrong in one clear line, lose nothing that was
// there, and never hang, abort or read without bound.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void Put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

int ErrorLines(const std::string& err) {
    int n = 0;
    for (std::size_t at = err.find("[error]"); at != std::string::npos; at = err.find("[error]", at + 1)) ++n;
    return n;
}

class DataDirectoryFaults : public ::testing::Test {
protected:
    /// A run that answers the consent prompt and plays a little, so that every file is read and written.
    testsupport::ProgramRun Play(const std::string& prefix = "", int frames = 400) {
        return testsupport::RunProgram("--headless --frames " + std::to_string(frames) + " --autoplay=1 --seed 3 --summary --data-dir '" +
                                           m_Data.path().string() + "'",
                                       RINGSHOT_SOURCE_DIR, prefix + "timeout 60");
    }
    fs::path At(const std::string& name) const { return m_Data.path() / name; }
    testsupport::TempFolder m_Data;
    testsupport::TempFolder m_Outside;
};

TEST_F(DataDirectoryFaults, EachFileFacedWithEachFaultIsOneMessageAndLosesNothing) {
    struct Fault {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const std::string outside = (m_Outside.path() / "theirs").string();
    const std::vector<Fault> faults = {
        {"FIFO", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); }},
        {"directory", [](const fs::path& p) { fs::create_directory(p); Put(p / "inside", "kept"); }},
        {"link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"link out of the folder", [&](const fs::path& p) { fs::create_symlink(outside, p); }},
        {"huge", [](const fs::path& p) { Put(p, "{\"a\":\"" + std::string(9 << 20, 'x') + "\"}"); }},
        {"NUL tail", [](const fs::path& p) { Put(p, std::string("{}") + '\0' + "junk"); }},
        {"wrong root", [](const fs::path& p) { Put(p, "[1, 2, 3]"); }},
        {"unknown key", [](const fs::path& p) { Put(p, "{\"format\":\"ringshot-save\",\"version\":1,\"surprise\":1}"); }},
    };
    for (const char* file : {"GlobalData.save", "analytics.jsonl", "notifications.json", "launch_intent.json"}) {
        for (const Fault& fault : faults) {
            SCOPED_TRACE(std::string(file) + ", " + fault.name);
            for (const auto& entry : fs::directory_iterator(m_Data.path())) fs::remove_all(entry.path());
            Put(outside, "not the game's");
            fault.make(At(file));
            const auto run = Play();
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_LE(ErrorLines(run.err), 1) << run.err;
            EXPECT_FALSE(run.Summary().is_null()) << run.out;
            EXPECT_EQ(Slurp(outside), "not the game's") << "nothing outside the folder is touched";
            for (const char* name : {file, "GlobalData.save.damaged"}) {
                if (std::string(fault.name) == "directory" && fs::is_directory(At(name)))
                    EXPECT_EQ(Slurp(At(name) / "inside"), "kept");
            }
            // A save that did not read is kept aside, never overwritten.
            if (std::string(file) == "GlobalData.save" && fs::is_regular_file(At(file)) &&
                !fs::is_symlink(At("GlobalData.save.damaged")) && std::string(fault.name) != "directory")
                EXPECT_TRUE(fs::exists(fs::symlink_status(At("GlobalData.save.damaged")))) << run.err;
        }
    }
}

TEST_F(DataDirectoryFaults, ASecondGameOnTheSameDirectorySaysSoAndLeaves) {
    const auto first = Play();
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string save = Slurp(At("GlobalData.save"));
    // Another running game holds the directory's lock.
    const int held = ::open(At("ringshot.lock").c_str(), O_RDWR);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const auto second = Play();
    ::close(held);
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("another ringshot is using the data directory"), std::string::npos) << second.err;
    EXPECT_TRUE(second.out.empty());
    EXPECT_EQ(Slurp(At("GlobalData.save")), save) << "the owner's progress is never overwritten";
}

TEST_F(DataDirectoryFaults, AFullDiskIsOneMessagePerFileAndTheSaveBeforeItStays) {
    ASSERT_EQ(Play().status, 0);
    const std::string save = Slurp(At("GlobalData.save"));
    // No file the game writes may grow by a single byte (its stderr goes through a pipe, which is not a file);
    // the signal a real full disk does not send is ignored.
    const fs::path wrapper = m_Outside.path() / "full-disk";
    Put(wrapper, "#!/bin/bash\n( trap '' XFSZ; ulimit -f 0; exec \"$@\" ) 2> >(cat >&2)\n");
    fs::permissions(wrapper, fs::perms::owner_all);
    // Long enough to win a level, which must be saved.
    const auto run = Play(wrapper.string() + " ", 3000);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Slurp(At("GlobalData.save")), save);
    int saveErrors = 0, analyticsErrors = 0;
    for (std::size_t at = run.err.find("[error]"); at != std::string::npos; at = run.err.find("[error]", at + 1)) {
        const std::string line = run.err.substr(at, run.err.find('\n', at) - at);
        saveErrors += line.find("GlobalData.save") != std::string::npos;
        analyticsErrors += line.find("analytics.jsonl") != std::string::npos;
        if (line.find("GlobalData.save") != std::string::npos)
            EXPECT_NE(line.find("The previous save is unchanged."), std::string::npos) << line;
    }
    EXPECT_EQ(saveErrors, 1) << run.err;
    EXPECT_LE(analyticsErrors, 1) << run.err;
    EXPECT_EQ(run.err.find("Save Global data"), std::string::npos) << "nothing was saved";
}

TEST_F(DataDirectoryFaults, AFolderThatCannotBeUsedIsOneMessageAndPlayGoesOnWithoutSaving) {
    Put(At("file"), "x");
    for (const std::string& dir : {At("file").string() + "/ringshot", std::string("/proc/ringshot/data")}) {
        SCOPED_TRACE(dir);
        const auto run = testsupport::RunProgram("--headless --frames 400 --autoplay=1 --seed 3 --summary --data-dir '" +
                                                 dir + "'");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ErrorLines(run.err), 1) << run.err;
        EXPECT_NE(run.err.find("cannot be used"), std::string::npos) << run.err;
        EXPECT_FALSE(run.Summary().is_null());
    }
}

}  // namespace
