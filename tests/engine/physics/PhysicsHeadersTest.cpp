#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Framework and game code include the public physics headers; Box2D and the world's bookkeeping stay
// behind them, in engine/physics/detail.
TEST(PhysicsHeaders, PublicHeadersIncludeNeitherBox2DNorTheInternals) {
    const std::filesystem::path dir = std::filesystem::path(RINGSHOT_SOURCE_DIR) / "engine" / "physics";
    int headers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".h") continue;
        ++headers;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("#include", 0) != 0) continue;
            EXPECT_EQ(line.find("box2d"), std::string::npos) << entry.path().filename() << ": " << line;
            EXPECT_EQ(line.find("/detail/"), std::string::npos) << entry.path().filename() << ": " << line;
        }
    }
    EXPECT_GT(headers, 5);
    EXPECT_TRUE(std::filesystem::exists(dir / "detail" / "ColliderState.h"));
}

}  // namespace
