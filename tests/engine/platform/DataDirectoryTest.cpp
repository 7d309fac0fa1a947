/*
 * Checks where the game's data directory is looked up, then that choosing one creates it on disk.
 * The lookup runs as a table of cases against a made-up environment, so the real variables play no
 * part. The second half touches the real file system and static state, which it puts back before
 * leaving.
 */
#include "engine/platform/DataDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace {

using engine::DataDirectory;

TEST(DataDirectory, ResolvesInItsOrderOfPrecedence) {
    struct Case {
        const char* what;
        std::optional<std::string> given;
        std::map<std::string, std::string> env;
        std::string expected;
    };
    const Case cases[] = {
        {"command line first", "/tmp/cli/", {{"RINGSHOT_DATA_DIR", "/env"}, {"XDG_DATA_HOME", "/xdg"}}, "/tmp/cli"},
        {"then RINGSHOT_DATA_DIR", std::nullopt, {{"RINGSHOT_DATA_DIR", "/env"}, {"XDG_DATA_HOME", "/xdg"}}, "/env"},
        {"then XDG_DATA_HOME", std::nullopt, {{"XDG_DATA_HOME", "/xdg/"}, {"HOME", "/home/p"}}, "/xdg/ringshot"},
        {"then the home directory", std::nullopt, {{"HOME", "/home/p"}}, "/home/p/.local/share/ringshot"},
        {"empty values count as unset", "", {{"RINGSHOT_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/h"}},
         "/h/.local/share/ringshot"},
    };
    for (const Case& c : cases) {
        // A missing name gives null and an empty one gives "", so the last case tests both a given
        // value and variables that are set but empty.
        auto getenv = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(DataDirectory::Resolve(c.given, getenv), c.expected) << c.what;
    }
}

TEST(DataDirectory, CreatesAMissingDirectoryWhenSet) {
    // The process id keeps runs at the same time out of each other's directories.
    const auto root = std::filesystem::temp_directory_path() / ("ringshot-dd-" + std::to_string(::getpid()));
    const auto nested = root / "a" / "b";
    DataDirectory::Set(nested.string());
    EXPECT_EQ(DataDirectory::Path(), nested.string());
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    DataDirectory::Reset();
    std::filesystem::remove_all(root);

    std::string error;
    // Linux's /proc takes no new directories, even from root, so creation has to fail and the
    // error must name the path.
    EXPECT_FALSE(DataDirectory::Ensure("/proc/ringshot-cannot-be-here", error));
    EXPECT_NE(error.find("/proc/ringshot-cannot-be-here"), std::string::npos);
}


}  // namespace
