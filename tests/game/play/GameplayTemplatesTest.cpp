/*
 * Checks the templates that the ring, bubble, spike and rainbow are instantiated from, before a
 * wave is played on them. The fixture builds the game, then each structural test adds a fresh copy
 * to its scene and inspects the parts and the links between them. The last test hands whole
 * template sets to the start-up check, once as shipped and once broken in four places, and
 * compares the messages it collects.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/physics/Rigidbody2D.h"
#include "app/gameplay/TemplateChecks.h"
#include "game/view/GameFaceUI.h"
#include "tests/game/play/GameplayFixture.h"

namespace playtest {
namespace {

using namespace engine;

class Templates : public GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        BuildGame();
    }
};

TEST_F(Templates, TheRingHasEightPiecesInSlotOrderEachWithItsNeighboursFragmentsAndShape) {
    // This ring stands apart from a played wave, so what is checked is the wiring the template
    // itself gives it.
    GameObject& o = scene().Instantiate(app::RingTemplate(m_Content->m_SlotInfo));
    auto* ring = o.GetComponent<ShieldController>();
    ASSERT_TRUE(ring);
    // Fatal on purpose: the loop below indexes eight pieces and would read past the end of a
    // shorter list.
    ASSERT_EQ(ring->m_ShieldPieces.size(), 8u);
    ASSERT_TRUE(ring->m_ShieldRoot);
    ASSERT_TRUE(ring->m_HitPoint);
    EXPECT_LT(ring->m_HitPoint->position().y, o.transform().position().y);  // where bubbles arrive
    // Index i expects the angle 90 - 45 * i: 0 gives 90, 2 gives 0, and 7 gives -225, which
    // DeltaAngle treats as equal to 135.
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        ShieldPiece& p = *ring->m_ShieldPieces[i];
        EXPECT_EQ(p.transform().parent(), ring->m_ShieldRoot.Get());
        // Slot 1 at the top, then clockwise.
        EXPECT_NEAR(Mathf::DeltaAngle(p.transform().eulerAngles().z, 90.0f - 45.0f * static_cast<float>(i)), 0.0f, 1e-3f);
        ASSERT_EQ(p.m_AdjacentShields.size(), 2u);
        // Adding 7 modulo 8 steps one slot back without going negative, so slot 0 has slots 7 and
        // 1 as neighbours and the ring closes.
        EXPECT_EQ(p.m_AdjacentShields[0].Get(), ring->m_ShieldPieces[(i + 7) % 8].Get());
        EXPECT_EQ(p.m_AdjacentShields[1].Get(), ring->m_ShieldPieces[(i + 1) % 8].Get());
        ASSERT_TRUE(p.m_Collider2D && p.m_Renderer && p.m_RendererIcon && p.m_RigidBody2D && p.m_BrokenPiecesContainer);
        // The contact shape belongs to no body, so the piece's own body never decides its contacts.
        EXPECT_EQ(p.m_Collider2D->attachedRigidbody(), nullptr);
        EXPECT_EQ(p.m_BrokenPiecesContainer->childCount(), app::GameplayLayout::FragmentsPerPiece);
        // Fragments carry a body from the start but stay hidden, or an intact piece would be drawn
        // together with its debris.
        for (Transform* f : p.m_BrokenPiecesContainer->children()) {
            EXPECT_TRUE(f->GetComponent<Rigidbody2D>());
            EXPECT_FALSE(f->GetComponent<SpriteRenderer>()->enabled());
        }
    }
}

TEST_F(Templates, TheBubbleHasALookPerKind) {
    GameObject& o = scene().Instantiate(app::BubbleTemplate());
    auto* p = o.GetComponent<Projectile>();
    ASSERT_TRUE(p);
    // A set counts distinct kinds, so a kind configured twice cannot stand in for one that is
    // absent.
    std::set<ProjectileType> kinds;
    for (auto& c : p->m_Config) kinds.insert(c.m_ProjectileType);
    EXPECT_EQ(kinds.size(), 4u);
    EXPECT_TRUE(p->m_Collider && p->m_RigidBody2D && p->m_Renderer && p->m_RendererIcon && p->m_TrailRenderer);
    EXPECT_FALSE(p->m_Collider->enabled());  // off while queued
}

TEST_F(Templates, SpikesAndRainbowsAreToldApartByTheirTags) {
    GameObject& spike = scene().Instantiate(app::SpikeTemplate());
    GameObject& rainbow = scene().Instantiate(app::RainbowTemplate());
    EXPECT_TRUE(spike.CompareTag(Tags::Obstacle));
    EXPECT_TRUE(rainbow.CompareTag(Tags::Rainbow));
    EXPECT_TRUE(rainbow.GetComponent<OrbitalObjectRainbow>());
    EXPECT_TRUE(spike.GetComponent<Collider2D>() && rainbow.GetComponent<Collider2D>());
    // The face is untagged.
    EXPECT_TRUE(m_Arena.face->gameObject().CompareTag(Tags::Untagged));
}

}  // namespace
}  // namespace playtest

namespace playtest {
namespace {

TEST_F(Templates, TheStartUpCheckPassesTheShippedTemplatesAndNamesEachBrokenOne) {
    std::vector<std::string> problems;
    app::CheckTemplates(app::ShippedTemplates(*m_Content), problems);
    // The streamed front() is evaluated only when the expectation fails, that is, when there is a
    // first message to print.
    EXPECT_TRUE(problems.empty()) << problems.front();

    // Starting from a valid set means that each message below comes from one of the fields changed
    // here.
    app::GameplayTemplateSet broken = app::ShippedTemplates(*m_Content);
    // A ring of seven pieces: the eighth slot's colour would have nowhere to go.
    broken.ring = Prefab::Of<ShieldController>("Ring", [](Scene& s) -> GameObject& {
        GameObject& root = s.CreateGameObject("Ring");
        auto& ring = root.AddComponent<ShieldController>();
        for (int i = 0; i < 7; ++i)
            ring.m_ShieldPieces.emplace_back(&s.CreateGameObject("Piece", &root.transform()).AddComponent<ShieldPiece>());
        return root;
    });
    broken.queuePositions = 0;
    broken.effects.front().m_PoolSize = 0;
    broken.faces = std::make_shared<TarvelFramework::FaceUIDescriptor>();
    // The first expectation is not fatal, so messages left over from it would otherwise mix with
    // these.
    problems.clear();
    app::CheckTemplates(broken, problems);
    // Comparing the whole vector fixes the wording and the order, and rules out extra messages.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "templates: the ring template holds 7 pieces, a ring needs exactly eight",
                            "templates: the launcher has no queue positions",
                            "templates: effects m_FXList[0].m_PoolSize must be at least 1 (an empty effects pool cannot play)",
                            "templates: the face has no pictures"}));
}

}  // namespace
}  // namespace playtest
