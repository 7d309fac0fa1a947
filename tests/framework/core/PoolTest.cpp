/*
 * Tests an object pool that fills itself by copying one authored object, hands copies out and
 * takes them back. Spawn activates an object from the waiting queue, and Despawn puts it at the
 * end again, inactive and under the pool. The pool's list keeps the objects that are out as well,
 * so its size can differ from the available count.
 */
#include "framework/core/Pool.h"
#include "framework/core/PoolObject.h"
#include "tests/support/HeadlessScene.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace TarvelFramework;

class PoolTest : public testsupport::HeadlessScene {
protected:
    /// A pool named "Bubbles" with one authored object copied from a bubble template.
    Pool& MakePool(int counter, bool mayGrow) {
        // The pool's fields are filled in after AddComponent. The scope holds its start-up back
        // until this function returns, so it starts with the count and the authored object already
        // set.
        engine::Scene::CreationScope pass(scene());
        engine::Prefab bubble = engine::Prefab::Of<PoolObject>("Bubble", [](engine::Scene& s) -> engine::GameObject& {
            engine::GameObject& o = s.CreateGameObject("Bubble");
            o.AddComponent<PoolObject>();
            return o;
        });
        engine::GameObject& authored = scene().Instantiate(bubble);
        engine::GameObject& poolObject = scene().CreateGameObject("Bubbles");
        Pool& pool = poolObject.AddComponent<Pool>();
        pool.m_PoolCounter = counter;
        pool.m_CreateNewItens = mayGrow;
        // The authored object counts towards the total: with a count of 5, four copies are added
        // to it.
        pool.m_PoolObjects.emplace_back(authored.GetComponent<PoolObject>());
        return pool;
    }
    // The cast gives null for any other kind of pool object, so pass only a non-null result of
    // this fixture's pools.
    static engine::GameObject& ObjectOf(IPoolObject* obj) { return dynamic_cast<PoolObject*>(obj)->gameObject(); }
};

TEST_F(PoolTest, FillsToItsCountWithNamedInactiveChildren) {
    Pool& pool = MakePool(5, true);
    ASSERT_EQ(pool.m_PoolObjects.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        engine::GameObject& o = pool.m_PoolObjects[i]->gameObject();
        EXPECT_EQ(o.name(), "Bubbles_" + std::to_string(i));
        EXPECT_FALSE(o.activeSelf());
        EXPECT_EQ(o.transform().parent(), &pool.transform());
    }
    EXPECT_EQ(pool.AvailableCount(), 5u);
}

TEST_F(PoolTest, AnEmptyPoolGrowsByOneOnlyWhenAllowed) {
    for (bool mayGrow : {true, false}) {
        SCOPED_TRACE(mayGrow ? "may grow" : "fixed size");
        RestartScene();
        Pool& pool = MakePool(5, mayGrow);
        std::set<IPoolObject*> out;
        for (int i = 0; i < 5; ++i) {
            IPoolObject* obj = pool.Spawn();
            ASSERT_NE(obj, nullptr);
            EXPECT_TRUE(ObjectOf(obj).activeSelf());
            out.insert(obj);
        }
        IPoolObject* sixth = pool.Spawn();
        if (mayGrow) {
            ASSERT_NE(sixth, nullptr);
            // The set holds the five objects already out, so a match would mean one was handed out
            // twice.
            EXPECT_EQ(out.count(sixth), 0u);
            // Names use the length of the waiting queue. With five objects out it is 0, so the new
            // one repeats the name of the first; a name does not identify a pooled object.
            EXPECT_EQ(ObjectOf(sixth).name(), "Bubbles_0") << "named after the queue it joined, which was empty";
            EXPECT_EQ(pool.m_PoolObjects.size(), 6u);
        } else {
            EXPECT_EQ(sixth, nullptr);
            EXPECT_EQ(pool.m_PoolObjects.size(), 5u);
        }
    }
}

TEST_F(PoolTest, ObjectsComeBackOutInTheOrderTheyWereReturned) {
    Pool& pool = MakePool(3, false);
    IPoolObject* a = pool.Spawn();
    IPoolObject* b = pool.Spawn();
    IPoolObject* c = pool.Spawn();
    // The return order c, a, b differs from the spawn order. Taking the last one returned first
    // would give b, a, c instead.
    c->Despawn();
    a->Despawn();
    b->Despawn();
    EXPECT_EQ(pool.Spawn(), c);
    EXPECT_EQ(pool.Spawn(), a);
    EXPECT_EQ(pool.Spawn(), b);
}

TEST_F(PoolTest, APositionedSpawnKeepsItsWorldPlacementUnderTheNewParent) {
    Pool& pool = MakePool(1, false);
    engine::GameObject& parent = scene().CreateGameObject("Launcher");
    parent.transform().SetPosition({5, -2, 0});
    // The parent is moved, turned and scaled so that world and local values differ. Applied as a
    // local angle, 30 degrees under a 90 degree parent would read 120.
    parent.transform().SetEulerAngles({0, 0, 90});
    parent.transform().SetLocalScale({2, 2, 1});

    const engine::Vector3 pos{1, 3, 0};
    const engine::Quaternion rot = engine::Quaternion::Euler({0, 0, 30});
    IPoolObject* obj = pool.Spawn(pos, rot, &parent.transform());
    engine::Transform& t = ObjectOf(obj).transform();
    EXPECT_EQ(t.parent(), &parent.transform());
    EXPECT_NEAR(t.position().x, pos.x, 1e-4);
    EXPECT_NEAR(t.position().y, pos.y, 1e-4);
    EXPECT_NEAR(t.eulerAngles().z, 30.0f, 1e-3);

    // Back in the pool it is an inactive child of the pool again.
    obj->Despawn();
    EXPECT_EQ(t.parent(), &pool.transform());
    EXPECT_FALSE(t.gameObject().activeSelf());
}

TEST_F(PoolTest, APoolWithNoAuthoredObjectIsNeverFilled) {
    Pool* pool = nullptr;
    {
        engine::Scene::CreationScope pass(scene());
        pool = &scene().CreateGameObject("Empty").AddComponent<Pool>();
        // A count of 4 has no effect without an object to copy, and both forms of Spawn then
        // return null.
        pool->m_PoolCounter = 4;
    }
    EXPECT_EQ(pool->Spawn(), nullptr);
    EXPECT_EQ(pool->Spawn({1, 1, 0}, {}, nullptr), nullptr);
    EXPECT_TRUE(pool->m_PoolObjects.empty());
}

TEST_F(PoolTest, AnAuthoredListLongerThanTheCountStaysWhole) {
    Pool& pool = MakePool(0, false);
    // The count is a minimum to fill up to, not a limit: with 0 the one authored object stays and
    // can be spawned.
    EXPECT_EQ(pool.m_PoolObjects.size(), 1u);
    EXPECT_NE(pool.Spawn(), nullptr);
}

}  // namespace
