#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game/model/GameContent.h"

namespace {

std::filesystem::path ContentDir() { return std::filesystem::path(RINGSHOT_SOURCE_DIR) / "content"; }

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

TEST(ShippedContent, LoadsWithoutProblemsOrWarnings) {
    engine::ContentLoader loader(ContentDir());
    auto content = GameContent::Load(loader);
    EXPECT_TRUE(content) << Lines(loader.report().problems);
    EXPECT_TRUE(loader.report().warnings.empty()) << Lines(loader.report().warnings);
}

}  // namespace
