/*
 * Checks the heights of bonus texts over time. Three texts spawned at one point with no frame
 * between them must settle one spacing apart, while one spawned a second later must simply rise
 * from where it appeared. Spacing and speed are read from the component, so the checks hold when
 * the template is retuned.
 */
#include "game/view/FloatingText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/gameplay/EffectTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/HeadlessScene.h"

namespace {

using namespace engine;

class FloatingTextTest : public testsupport::HeadlessScene {
protected:
    Transform& Award() { return scene().Instantiate(app::gameplay::BonusTextTemplate(), {0, 3, 0}, {}, nullptr).transform(); }
};

TEST_F(FloatingTextTest, AwardsThatComeTogetherStackAndALaterOneStartsWhereItAppears) {
    Transform& a = Award();
    Transform& b = Award();
    Transform& c = Award();
    const float spacing = a.gameObject().GetComponent<FloatingText>()->m_StackSpacing;
    const float speed = a.gameObject().GetComponent<FloatingText>()->m_RiseSpeed;
    // With a spacing of zero, texts lying on top of each other would pass the checks below.
    ASSERT_GT(spacing, 0.0f);
    RunFor(0.5f);
    std::vector<float> heights{a.position().y, b.position().y, c.position().y};
    EXPECT_NEAR(heights[1] - heights[0], spacing, 1e-3f);
    EXPECT_NEAR(heights[2] - heights[1], spacing, 1e-3f);

    RunFor(0.5f);
    Transform& later = Award();
    const float start = later.position().y;
    RunFor(0.5f);
    EXPECT_NEAR(later.position().y - start, speed * 0.5f, 1e-3f) << "it only rises";
}

}  // namespace
