/*
 * Checks which addresses OpenUrl accepts and how it starts the desktop opener. The fixture tests
 * swap the spawner for a recorder, so they launch no process and look at the argument lists. The
 * two spawn tests use the real spawner and put a script named xdg-open first on PATH. Both change
 * process-wide state, such as PATH and the headless flag, and restore it before their ASSERT, then
 * learn the result by polling, since the script runs as a separate process.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/OpenUrl.h"

using namespace engine;

namespace {

class PlatformOpenUrl : public ::testing::Test {
protected:
    void SetUp() override {
        OpenUrl::SetSpawner([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    }
    // The spawner is static and its lambda holds this fixture's pointer, so it must be replaced
    // before the fixture is destroyed or a later call would use a dead object.
    void TearDown() override { OpenUrl::SetSpawner({}); }
    std::vector<std::vector<std::string>> launched;
};

TEST_F(PlatformOpenUrl, RefusesEverythingButHttpAndHttps) {
    const std::vector<std::string> refused{
        "file:///etc/passwd",
        "FILE:///home/player/.ssh/id_rsa",
        "javascript:alert(document.cookie)",
        "JavaScript://%0aalert(1)",
        "data:text/html,<script>alert(1)</script>",
        "ftp://example.com/file",
        "mailto:someone@example.com",
        "xdg-open",
        "--help",
        "/usr/bin/gnome-calculator",
        "www.example.com",
        "http:example.com",
        "http:/example.com",
        "http://",
        "https:///etc/passwd",
        "https://?q",
        "https://:443/x",
        "https://@example.com",
        "https://exa mple.com",
        "https://example.com/\t",
        "https://example.com/\n[info] forged line",
        "",
        "https://" + std::string(3000, 'a') + ".com",
    };
    Log::Capture log;
    for (const auto& url : refused) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(OpenUrl::IsAllowed(url));
        EXPECT_FALSE(OpenUrl::Open(url));
    }
    EXPECT_TRUE(launched.empty());
    // Exactly one error for each address: IsAllowed also runs on each but must log nothing, or the
    // count would exceed the list's size.
    EXPECT_EQ(log.Count(LogLevel::Error, "OpenURL refused"), static_cast<int>(refused.size()));
    // A refused address cannot put its own lines into the log.
    for (const auto& e : log.Entries()) {
        EXPECT_EQ(e.message.find('\n'), std::string::npos);
        // The 3000-letter host makes an address of 3012 characters, so its message has to be
        // shortened to pass.
        EXPECT_LE(e.message.size(), 300u);
    }
    EXPECT_TRUE(log.Contains("https://example.com/\\x0a[info] forged line"));
}

TEST_F(PlatformOpenUrl, HandsAnAcceptedAddressOverAsOneArgument) {
    const std::vector<std::string> accepted{
        "https://example.com/privacy?lang=en&ref=settings#top",
        "HTTP://EXAMPLE.COM",
        "http://localhost:8080/a",
        // Shell syntax means nothing here: the address is one argument and no shell ever sees it.
        "https://example.com/`id`;$(touch${IFS}/tmp/owned)|cat&&x='1'\"",
    };
    for (const auto& url : accepted) EXPECT_TRUE(OpenUrl::Open(url)) << url;
    // Stops here on a mismatch, because the loop below indexes launched by the position in
    // accepted.
    ASSERT_EQ(launched.size(), accepted.size());
    for (size_t i = 0; i < accepted.size(); ++i)
        EXPECT_EQ(launched[i], (std::vector<std::string>{"xdg-open", accepted[i]}));
}

// The real spawner, against a stand-in opener early on PATH that records what it was given.
TEST(PlatformOpenUrlSpawn, StartsTheOpenerWithoutAShell) {
    namespace fs = std::filesystem;
    // The process id keeps runs going on at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("ringshot-opener-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path record = dir / "args.txt";
    {
        std::ofstream script(dir / "xdg-open");
        // Writes the argument count and the first argument to a temporary name, then renames it.
        // The record therefore appears complete, and the wait below can't read half of it.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << record.string() << ".tmp'\nmv '"
               << record.string() << ".tmp' '" << record.string() << "'\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied at once, since setenv may invalidate the pointer getenv returned.
    std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);

    const std::string url = "https://example.com/a b'c";  // refused: a space
    // A shell would split this at the semicolon and run an echo that creates the file "pwned"; its
    // absence at the end shows that none did.
    const std::string good = "https://example.com/x;echo${IFS}pwned>" + (dir / "pwned").string();
    Log::Capture log;
    Application::SetHeadless(false);
    EXPECT_FALSE(OpenUrl::Open(url));
    bool started = OpenUrl::Open(good);
    Application::SetHeadless(true);
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_TRUE(started);

    // Waits at most 500 × 10 ms, about five seconds, for the script to finish its rename.
    for (int i = 0; i < 500 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "1\n" + good + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    fs::remove_all(dir);
}

// The desktop opener talks on both streams; none of it reaches the game's, and a failure is one line of the
// game's log.
TEST(PlatformOpenUrlSpawn, TheOpenersOwnOutputIsSwallowedAndAFailureIsOneLine) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("ringshot-chatty-opener-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* name;
        int exitStatus;
        int warnings;
    };
    for (const Case c : {Case{"fails", 4, 1}, Case{"succeeds", 0, 0}}) {
        SCOPED_TRACE(c.name);
        {
            std::ofstream script(dir / "xdg-open");
            script << "#!/bin/sh\nfor i in 1 2 3 4 5 6 7 8; do echo \"opener says $i\"; echo \"opener warns $i\" >&2; done\n"
                   << "exit " << c.exitStatus << "\n";
        }
        fs::permissions(dir / "xdg-open", fs::perms::owner_all);
        const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);
        // The game's own two streams, caught in a file for the length of the run.
        std::fflush(stdout);
        // Text already buffered must go out to the real streams now, or it would land in the
        // caught file and fail the empty check.
        std::fflush(stderr);
        const fs::path caught = dir / "streams.txt";
        const int file = ::open(caught.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The duplicates keep the real streams for restoring later. A child inherits descriptors 1
        // and 2, so output it isn't kept from writing there ends up in the file.
        const int savedOut = ::dup(STDOUT_FILENO), savedErr = ::dup(STDERR_FILENO);
        ::dup2(file, STDOUT_FILENO);
        ::dup2(file, STDERR_FILENO);
        Log::Capture log;
        Application::SetHeadless(false);
        const bool started = OpenUrl::Open("https://example.com/privacy");
        Application::SetHeadless(true);
        setenv("PATH", savedPath.c_str(), 1);
        bool collected = false;
        for (int i = 0; i < 500 && !collected; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            OpenUrl::CollectFinished();
            // A failure ends the wait with its warning. Success gives no signal, so that case
            // polls until i is 51, at least 520 ms, leaving time for an unwanted warning to show
            // up.
            collected = log.Count(LogLevel::Warning, "OpenURL") > 0 || (c.exitStatus == 0 && i > 50);
        }
        std::fflush(stdout);
        // Flushed while still redirected, so that anything the game itself buffered during the run
        // is caught too.
        std::fflush(stderr);
        ::dup2(savedOut, STDOUT_FILENO);
        ::dup2(savedErr, STDERR_FILENO);
        ::close(savedOut);
        ::close(savedErr);
        ::close(file);
        ASSERT_TRUE(started);
        std::ifstream in(caught);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), "") << "the opener's output reached the game's streams";
        EXPECT_EQ(log.Count(LogLevel::Warning, "OpenURL: xdg-open could not open https://example.com/privacy"),
                  c.warnings);
        // Counts entries of all levels, so a failure logs its warning and nothing else, and a
        // success logs nothing.
        EXPECT_EQ(static_cast<int>(log.Entries().size()), c.warnings);
    }
    fs::remove_all(dir);
}

}  // namespace
