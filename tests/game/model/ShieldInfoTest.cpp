/*
 * Tests who owns the state of a shield slot. The wave holds the authored slots and hands out
 * pointers to them, while ShieldRunState keeps a separate set per wave in which a release is
 * recorded, so a block released once stays open until Clear without the content changing. The last
 * test applies the same idea to colours: a level's palette is a shuffled list of pointers to the
 * authored records.
 */
#include "game/model/ShieldInfo.h"

#include <optional>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/model/GameSettings.h"
#include "game/model/ShieldRunState.h"
#include "game/model/SurfaceCircleWave.h"

namespace {

TEST(ShieldInfo, IsBlockedNeedsAnAuthoredBlockNotYetReleased) {
    struct Case {
        bool authored, released, blocked;
    };
    // Of the four combinations only an authored block without a release counts as blocked.
    const Case cases[] = {{false, false, false}, {false, true, false}, {true, false, true}, {true, true, false}};
    for (const auto& c : cases) {
        ShieldInfo info;
        info.m_IsBlocked = c.authored;
        info.m_WasReleased = c.released;
        EXPECT_EQ(info.IsBlocked(), c.blocked) << c.authored << c.released;
    }
    ShieldInfo info;
    info.m_IsBlocked = true;
    // Passing false records the release and leaves the authored flag alone, so the slot still
    // shows that it began as a block.
    info.IsBlocked(false);  // a release
    EXPECT_TRUE(info.m_WasReleased);
    EXPECT_TRUE(info.m_IsBlocked);
    EXPECT_FALSE(info.IsBlocked());
}

TEST(SurfaceCircleWave, ShieldDataIsANewArrayOfTheSameRecordsInSlotOrder) {
    SurfaceCircleWave wave;
    wave.m_Shield_1.m_ColorGroup = ColorGroup::Group_B;
    wave.m_Shield_8.m_ColorGroup = ColorGroup::Group_F;
    auto first = wave.GetShieldData();
    auto second = wave.GetShieldData();
    // Equal arrays mean equal addresses here, since the elements are pointers.
    EXPECT_EQ(first, second);
    first[0] = nullptr;  // the caller's own array
    EXPECT_EQ(wave.GetShieldData()[0], &wave.m_Shield_1);
    EXPECT_EQ(second[0], &wave.m_Shield_1);
    EXPECT_EQ(first[7], &wave.m_Shield_8);
    EXPECT_EQ(first[7]->m_ColorGroup, ColorGroup::Group_F);
}

TEST(ShieldRunState, AReleasedBlockStaysReleasedWhenTheWaveComesAgainAndTheContentIsUntouched) {
    SurfaceCircleWave wave, other;
    wave.m_Shield_3.m_IsBlocked = true;
    other.m_Shield_3.m_IsBlocked = true;
    ShieldRunState run;

    auto firstRing = run.GetShieldData(wave);
    ASSERT_TRUE(firstRing[2]->IsBlocked());
    firstRing[2]->m_WasReleased = true;  // the piece was released during the first ring of this wave

    auto secondRing = run.GetShieldData(wave);
    // The second ring gets the same pointers, which is how the release written through the first
    // one is still seen.
    EXPECT_EQ(secondRing, firstRing);
    EXPECT_FALSE(secondRing[2]->IsBlocked());
    EXPECT_TRUE(run.GetShieldData(other)[2]->IsBlocked()) << "another wave keeps its own block";
    EXPECT_FALSE(wave.m_Shield_3.m_WasReleased) << "the authored slot is never written";
    EXPECT_TRUE(wave.m_Shield_3.IsBlocked());

    run.Clear();
    // The release is forgotten after Clear, so the same wave starts with its block again.
    EXPECT_TRUE(run.GetShieldData(wave)[2]->IsBlocked());
}

TEST(GameSettings, ALevelPaletteIsTheSameRecordsInANewOrderIndexedByGroup) {
    engine::Random::SetGivenSeed(9);
    GameSettings settings;
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g"}) settings.m_ShieldTypes.push_back({name, {}, {}});
    auto palette = settings.ShuffledShieldTypes();
    ASSERT_EQ(palette.size(), 7u);
    std::set<const GameSettings::ShieldType*> records(palette.begin(), palette.end());
    // Seven entries that include each of the seven records can only be a reordering, without
    // duplicates or copies.
    for (const auto& type : settings.m_ShieldTypes) EXPECT_TRUE(records.count(&type)) << "the palette refers to the records";
    EXPECT_EQ(GameSettings::EntryFor(palette, ColorGroup::Group_F), palette[6]);
    bool reordered = false;
    // One shuffle may repeat the first order by chance, one of 7! = 5040, so up to ten are tried.
    for (int level = 0; level < 10 && !reordered; ++level) reordered = settings.ShuffledShieldTypes() != palette;
    EXPECT_TRUE(reordered) << "every level shows the groups in new colours";
    engine::Random::SetGivenSeed(std::nullopt);

    engine::Log::Capture log;
    // Four entries end before the index of Group_E, which must give null and an error instead of a
    // read past the end.
    palette.resize(4);
    EXPECT_EQ(GameSettings::EntryFor(palette, ColorGroup::Group_E), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "too few for Group_E"), 1);
}

}  // namespace
