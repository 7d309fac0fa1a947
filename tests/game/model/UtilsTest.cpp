/*
 * Checks that angles wrap into one turn centred on zero and that shuffling keeps the items while
 * giving them even chances of each place. The counting tests draw many shuffles under a fixed seed
 * and compare the totals with wide bounds. The seed lives in a scope object, so later tests do not
 * inherit it.
 */
#include "game/model/Utils.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace {

// The shared generator is process-wide: every test that seeds it puts it back.
struct SeededRun {
    explicit SeededRun(uint64_t seed) { engine::Random::SetGivenSeed(seed); }
    // Runs on an early return from a failed ASSERT as well, so a failing test cannot leave its
    // seed behind.
    ~SeededRun() { engine::Random::SetGivenSeed(std::nullopt); }
};

TEST(Clamp360, WrapsIntoHalfOpenRange) {
    struct Case {
        float in, out;
    };
    // Whole turns are added or taken away: 540 - 720 = -180 and -190 + 360 = 170. The upper end is
    // excluded, so 180 itself must come out as -180.
    const Case cases[] = {{540, -180}, {180, -180}, {-180, -180}, {-190, 170}, {359, -1}, {0, 0},
                          {179.5f, 179.5f}, {360, 0}, {-360, 0}, {-540, -180}, {725, 5}, {-725, -5}};
    for (const auto& c : cases) {
        float got = Utils::Clamp360(c.in);
        EXPECT_FLOAT_EQ(got, c.out) << c.in;
        EXPECT_GE(got, -180.0f);
        EXPECT_LT(got, 180.0f);
    }
}

TEST(Randomize, ShortListsStayAsTheyAre) {
    std::vector<int> empty;
    Utils::Randomize(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{7};
    Utils::Randomize(one);
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST(Randomize, TwoItemsSwapAboutHalfOfTheTime) {
    SeededRun seeded(11);
    int swapped = 0;
    for (int i = 0; i < 2000; ++i) {
        std::array<int, 2> pair{0, 1};
        Utils::Randomize(pair);
        swapped += pair[0] == 1;
    }
    // 2000 fair swaps average 1000 with a standard deviation of about 22, so a margin of 150 only
    // catches a real bias.
    EXPECT_GT(swapped, 850);
    EXPECT_LT(swapped, 1150);
}

TEST(Randomize, EveryPositionIsReachedAndNothingIsLost) {
    SeededRun seeded(5);
    // Forward Fisher–Yates lets j equal i, so every item can end anywhere, including where it started.
    std::array<std::array<int, 5>, 5> where{};
    for (int run = 0; run < 5000; ++run) {
        std::vector<int> items{0, 1, 2, 3, 4};
        Utils::Randomize(items);
        std::vector<int> sorted = items;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4}));
        for (int pos = 0; pos < 5; ++pos) ++where[items[pos]][pos];
    }
    for (const auto& item : where)
        for (int count : item) EXPECT_NEAR(count, 1000, 150);
}

TEST(Randomize, PlainArraysShuffleLikeLists) {
    SeededRun seeded(13);
    int items[6] = {0, 1, 2, 3, 4, 5};
    bool moved = false;
    // One fair shuffle leaves six items in order once in 720 times, hence up to ten tries.
    for (int i = 0; i < 10 && !moved; ++i) {
        Utils::Randomize(items);
        moved = !std::is_sorted(std::begin(items), std::end(items));
    }
    EXPECT_TRUE(moved);
    std::sort(std::begin(items), std::end(items));
    const int all[6] = {0, 1, 2, 3, 4, 5};
    EXPECT_TRUE(std::equal(std::begin(items), std::end(items), std::begin(all)));
}

TEST(Randomize, SeededRunsRepeat) {
    auto shuffle = [] {
        SeededRun seeded(42);
        std::vector<int> items(20);
        std::iota(items.begin(), items.end(), 0);
        Utils::Randomize(items);
        return items;
    };
    EXPECT_EQ(shuffle(), shuffle());
}

}  // namespace
