/*
 * Tests a face's point count together with the view that shows it as a picture, a slider and a
 * completion effect. SetUp builds both by hand and joins them with Observe, after which the tests
 * call only the controller and read the result from the view. Completions are counted through the
 * controller's callback, which is held back until the effect has run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "game/play/FaceController.h"
#include "game/view/GameFaceUI.h"
#include "tests/support/HeadlessScene.h"

namespace {

using namespace engine;

/// A face and its view with five pictures told apart by their sizes, a slider, a picture and a completion
/// effect.
class FaceTest : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        Scene::CreationScope pass(scene());
        auto descriptor = std::make_shared<TarvelFramework::FaceUIDescriptor>();
        // The widths run from 10 to 14, which lets Shown recover the index by subtracting 10.
        for (int i = 0; i < 5; ++i) descriptor->m_FaceSprites.push_back(Sprite::Circle(10.0f + static_cast<float>(i)));
        GameObject& root = scene().CreateGameObject("Face");
        m_Face = &root.AddComponent<FaceController>();
        m_View = &root.AddComponent<TarvelFramework::GameFaceUI>();
        m_View->m_FaceUIDescriptor = descriptor;
        GameObject& picture = scene().CreateUIObject("FaceObject");
        m_View->m_FaceObject = &picture;
        m_View->m_ImageFace = &picture.AddComponent<UiImage>();
        GameObject& bar = scene().CreateUIObject("Bar");
        m_View->m_Slider = &bar.AddComponent<Slider>();
        GameObject& fx = scene().CreateGameObject("Effect", &root.transform());
        m_Effect = &fx.AddComponent<ParticleSystem>();
        m_Effect->main().duration = 0.5f;
        // The effect must not start by itself, or finding it playing at the end of a level would
        // prove nothing.
        m_Effect->main().playOnAwake = false;
        m_View->m_CompletionEffect = m_Effect;
        m_View->Observe(*m_Face);
        m_Face->m_OnPointsCompleted = [this] { ++m_Completions; };
    }
    /// The size of the picture shown tells which of the five it is.
    int Shown() const { return static_cast<int>(m_View->m_ImageFace->sprite().size.x) - 10; }

    Ref<FaceController> m_Face;
    Ref<TarvelFramework::GameFaceUI> m_View;
    Ref<ParticleSystem> m_Effect;
    int m_Completions = 0;
};

TEST_F(FaceTest, PicturesFollowTheProgressAndTheFullFaceCompletesAfterItsEffect) {
    m_Face->ConfigureSlider(16);
    EXPECT_EQ(Shown(), 0);
    EXPECT_FLOAT_EQ(m_View->m_Slider->maxValue(), 16.0f);
    // The stage is points * 4 / 16 rounded down: 7 points give 1.75 and so picture 1, and only the
    // full 16 reach picture 4. The entry for 0 points is not read by the loop.
    const int expected[17] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4};
    for (int points = 1; points <= 16; ++points) {
        m_Face->PieceCollected(1);
        EXPECT_EQ(Shown(), expected[points]) << points << " points";
        EXPECT_FLOAT_EQ(m_View->m_Slider->value(), static_cast<float>(points));
    }
    EXPECT_TRUE(m_Effect->isPlaying());
    EXPECT_EQ(m_Completions, 0);
    // The effect lasts 0.5 seconds, so the completion is looked for at 0.4, where it must be
    // missing, and at 0.6, where it must have come. The later wait shows that it does not repeat.
    RunFor(0.4f);
    EXPECT_EQ(m_Completions, 0);
    RunFor(0.2f);
    EXPECT_EQ(m_Completions, 1);
    RunFor(2.0f);
    EXPECT_EQ(m_Completions, 1);
}

TEST_F(FaceTest, ANewLevelDropsACompletionStillWaitingForTheEffect) {
    m_Face->ConfigureSlider(2);
    m_Face->PieceCollected(2);
    // The level is configured anew while the completion of the full face is still pending. The
    // second that follows is twice the effect's length, so a completion not dropped would show.
    m_Face->ConfigureSlider(8);
    EXPECT_EQ(m_Face->count(), 0);
    EXPECT_EQ(Shown(), 0);
    RunFor(1.0f);
    EXPECT_EQ(m_Completions, 0);
}

TEST_F(FaceTest, APauseHidesThePictureAndKeepsThePointsAndTheCollider) {
    m_Face->ConfigureSlider(16);
    m_Face->PieceCollected(9);
    m_Face->EnableFace(false);
    EXPECT_FALSE(m_View->m_FaceObject->activeSelf());
    EXPECT_TRUE(m_Face->gameObject().activeInHierarchy());
    m_Face->EnableFace(true);
    EXPECT_TRUE(m_View->m_FaceObject->activeSelf());
    EXPECT_EQ(m_Face->count(), 9);
    // Nine of sixteen points give 2.25, hence picture 2 as before the pause.
    EXPECT_EQ(Shown(), 2);
}

TEST_F(FaceTest, TwoQuickHitsLeaveThePictureWhereItWas) {
    Transform& picture = m_View->m_FaceObject->transform();
    const Vector3 rest = picture.localPosition();
    m_Face->HitFace();
    RunFor(0.1f);
    // The second hit lands a tenth of a second after the first, so a movement still under way must
    // not become the new resting place.
    m_Face->HitFace();
    RunFor(1.0f);
    EXPECT_NEAR(picture.localPosition().y, rest.y, 1e-4f);
    EXPECT_EQ(m_Face->faceHits(), 2);
}

}  // namespace
