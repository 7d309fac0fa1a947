/*
 * Runs the built-in player for simulated seconds against a scripted game and checks which input it
 * produces. A test sets the fields of FakeView, the player reads them through IAutoPlayView, and
 * its taps and throws come back as pointer and key events that InputRecorder collects. The fake
 * game does not react to those events, so a test must itself take a screen away or let a spike
 * pass. Time is counted in frames, 60 to a second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/AutoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "app/IAutoPlayView.h"
#include "tests/support/HeadlessScene.h"

namespace {

using namespace engine;
using namespace TarvelFramework;
using namespace app;

// A game as the player sees it, set by the test.
class FakeView : public Component, public IAutoPlayView {
public:
    StatesType m_Front = StatesType::HOME_STATE;
    std::vector<AutoPlayControl> m_Offered;
    AutoPlayBubble m_Bubble;
    AutoPlayPiece m_Piece;
    std::vector<AutoPlayPowerUp> m_PowerUps;
    float m_RingSpeed = 0.0f;
    AutoPlayOrbit m_Orbit;

    StatesType FrontScreen() const override { return m_Front; }
    // Assigning replaces whatever the caller had in `out`, so buttons from an earlier look cannot
    // pile up.
    void PowerUps(std::vector<AutoPlayPowerUp>& out) const override { out = m_PowerUps; }
    float RingSpeed() const override { return m_RingSpeed; }
    void Controls(std::vector<AutoPlayControl>& out) const override { out = m_Offered; }
    AutoPlayBubble NextBubble() const override { return m_Bubble; }
    // The argument is ignored: the answer stays the same, whatever the player passes, until the
    // test changes the field.
    AutoPlayPiece NextPiece(float) const override { return m_Piece; }
    AutoPlayOrbit OrbitAhead(float) const override { return m_Orbit; }
};

// What reaches the game through input.
class InputRecorder : public Component {
public:
    // Positions in order of arrival, in the canvas's design coordinates, so they compare directly
    // with Canvas::DesignCenterOf.
    std::vector<Vector2> m_Taps;
    int m_Throws = 0;
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Space)) ++m_Throws;
        for (const auto& e : Input::PointerEvents())
            if (e.phase == PointerPhase::Down) m_Taps.push_back(e.position);
    }
};

// The scene owns the objects behind these pointers. SetUp leaves a player of full skill facing a
// home screen with nothing on offer, and each test changes the view from there.
class AutoPlayerTest : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        // Input is static and outlives a test, so it is cleared on both sides: a key or tap left
        // queued would be counted by the next recorder.
        Input::Reset();
        Scene::CreationScope pass(scene());
        GameObject& canvas = scene().CreateUIObject("Canvas");
        canvas.AddComponent<Canvas>();
        // A control named like the old play button that the view does not offer: the player must not care.
        GameObject& decoy = scene().CreateUIObject("PlayButton", &canvas.transform());
        decoy.rectTransform()->SetAnchoredPosition({0, 0});
        GameObject& control = scene().CreateUIObject("Whatever", &canvas.transform());
        control.rectTransform()->SetSizeDelta({200, 100});
        // Well away from the decoy, so the position of a tap tells which of the two was hit.
        control.rectTransform()->SetAnchoredPosition({-300, -600});
        m_Control = control.rectTransform();
        view = &scene().CreateGameObject("View").AddComponent<FakeView>();
        recorder = &scene().CreateGameObject("Recorder").AddComponent<InputRecorder>();
        player = &scene().CreateGameObject("AutoPlayer").AddComponent<app::AutoPlayer>();
        player->m_Skill = 1.0f;  // no throws on a hunch
        player->m_View = view;
    }
    void TearDown() override {
        Input::Reset();
        HeadlessScene::TearDown();
    }
    FakeView* view = nullptr;
    InputRecorder* recorder = nullptr;
    app::AutoPlayer* player = nullptr;
    Ref<RectTransform> m_Control;
};

TEST_F(AutoPlayerTest, TapsTheOfferedControlWhereItIs) {
    Frames(90);
    EXPECT_TRUE(recorder->m_Taps.empty()) << "nothing offered, nothing tapped";
    // The name and the rectangle are all the player gets; the object itself is called "Whatever".
    view->m_Offered = {{"PLAY", m_Control}};
    Frames(120);  // a look at the screen first
    ASSERT_FALSE(recorder->m_Taps.empty());
    const Vector2 centre = Canvas::DesignCenterOf(*m_Control);
    EXPECT_NEAR(recorder->m_Taps.front().x, centre.x, 0.5f);
    EXPECT_NEAR(recorder->m_Taps.front().y, centre.y, 0.5f);
    EXPECT_EQ(recorder->m_Throws, 0) << "no throws off the playing screen";
}

// A person reads a screen once it has come in, for a moment that is longer the less skilled they are.
TEST_F(AutoPlayerTest, ReadsAScreenOnlyOnceItHasComeIn) {
    for (const float skill : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(skill);
        player->m_Skill = skill;
        recorder->m_Taps.clear();
        // The third value is `settled`: false means that the control is offered while its screen
        // is still coming in.
        view->m_Offered = {{"NEXT_LEVEL", m_Control, false}};
        Frames(120);  // the entrance plays
        EXPECT_TRUE(recorder->m_Taps.empty()) << "tapped before the screen came in";
        view->m_Offered.front().settled = true;
        int frames = 0;
        // Gives up after five seconds, so a player that never taps fails the size check below
        // instead of hanging the test.
        while (recorder->m_Taps.empty() && frames < 300) {
            Frames(1);
            ++frames;
        }
        ASSERT_EQ(recorder->m_Taps.size(), 1u);
        const float look = app::AutoPlayer::LookSeconds(skill);
        // The wait may be 6 frames shorter or 9 longer than LookSeconds says. A look of one
        // second, for example, would have to end between frames 54 and 69.
        EXPECT_GE(frames, (look - 0.1f) * 60.0f);
        EXPECT_LE(frames, (look + 0.15f) * 60.0f);
        // The screen is gone for a second, so the next skill meets it as a new one and has to read
        // it again.
        view->m_Offered.clear();
        Frames(60);
    }
    EXPECT_GT(app::AutoPlayer::LookSeconds(0.0f), app::AutoPlayer::LookSeconds(1.0f));
}

TEST_F(AutoPlayerTest, ContinuesOnceAfterALossThenGivesUp) {
    GameObject& giveUp = scene().CreateUIObject("GiveUp", m_Control->parent());
    giveUp.rectTransform()->SetSizeDelta({200, 100});
    giveUp.rectTransform()->SetAnchoredPosition({300, -600});
    const Vector2 continueAt = Canvas::DesignCenterOf(*m_Control);
    const Vector2 giveUpAt = Canvas::DesignCenterOf(*giveUp.rectTransform());
    view->m_Front = StatesType::GAME_LOST_STATE;
    // The front screen stays GAME_LOST_STATE throughout; what separates one loss from the next is
    // that the offers disappear and come back.
    for (int loss = 0; loss < 3; ++loss) {
        view->m_Offered = {{"CONTINUE", m_Control}, {"GIVE_UP", giveUp.rectTransform()}};
        recorder->m_Taps.clear();
        // Stops at the first tap, so the player has no time for a second one before the offers are
        // withdrawn.
        for (int f = 0; f < 120 && recorder->m_Taps.empty(); ++f) Frames(1);
        ASSERT_EQ(recorder->m_Taps.size(), 1u) << "loss " << loss;
        const Vector2 expected = loss == 0 ? continueAt : giveUpAt;
        // Comparing x is enough: both controls sit at the same height, 600 units apart.
        EXPECT_NEAR(recorder->m_Taps.front().x, expected.x, 0.5f) << "loss " << loss;
        view->m_Offered.clear();  // the lost screen goes
        Frames(60);
    }
}

TEST_F(AutoPlayerTest, ThrowsWhenThePieceAheadTakesTheBubble) {
    view->m_Front = StatesType::PLAYING_STATE;
    view->m_Bubble = {true, 2, AutoPlayBubbleKind::Normal};
    struct Case {
        const char* what;
        AutoPlayBubble bubble;
        AutoPlayPiece piece;
        bool throws;
        AutoPlayOrbit orbit{};
    };
    // Values are positional. A bubble is ready, colour, kind; a piece is exists, colour, blocked,
    // at its edge; an orbit is spike in the way, rainbow in the way. Rows without an orbit have
    // neither.
    const Case cases[] = {
        // Each throw ends the wait, so the cases that do not throw stay within the player's patience.
        {"other colour", {true, 2, AutoPlayBubbleKind::Normal}, {true, 5, false}, false},
        {"same colour", {true, 2, AutoPlayBubbleKind::Normal}, {true, 2, false}, true},
        {"a gap", {true, 2, AutoPlayBubbleKind::Normal}, {false, 2, false}, false},
        {"a rainbow takes any piece", {true, -1, AutoPlayBubbleKind::Rainbow}, {true, 6, false}, true},
        {"a bomb breaks only its own colour", {true, 2, AutoPlayBubbleKind::Bomb}, {true, 6, false}, false},
        {"a bomb of the piece's colour", {true, 2, AutoPlayBubbleKind::Bomb}, {true, 2, false}, true},
        {"only the piece's edge", {true, 2, AutoPlayBubbleKind::Normal}, {true, 2, false, true}, false},
        {"blocked", {true, 2, AutoPlayBubbleKind::Normal}, {true, 2, true}, false},
        {"bubble not ready", {false, 2, AutoPlayBubbleKind::Normal}, {true, 2, false}, false},
        {"a spike will cross the way", {true, 2, AutoPlayBubbleKind::Normal}, {true, 2, false}, false, {true, false}},
        {"a rainbow to collect on the way", {true, 2, AutoPlayBubbleKind::Normal}, {true, 5, false}, true, {false, true}},
        {"a rainbow behind a spike", {true, 2, AutoPlayBubbleKind::Normal}, {true, 2, false}, false, {true, true}},
        {"the spike has passed", {true, 2, AutoPlayBubbleKind::Normal}, {true, 2, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->m_Bubble = c.bubble;
        view->m_Piece = c.piece;
        view->m_Orbit = c.orbit;
        Frames(1);  // a key the previous case queued in its last frame arrives now
        // The recorder is not cleared between cases, so only throws beyond this count belong to
        // the current one.
        const int before = recorder->m_Throws;
        Frames(120);  // two seconds: within its patience, after its reaction time
        EXPECT_EQ(recorder->m_Throws > before, c.throws);
    }
}

TEST_F(AutoPlayerTest, ASlowPlayerThrowsLaterAfterTheSameChance) {
    view->m_Front = StatesType::PLAYING_STATE;
    view->m_Bubble = {true, 2, AutoPlayBubbleKind::Normal};
    view->m_Piece = {true, 2, false};
    // Returns the frame of the first throw, counted from 1, or -1 when four seconds pass without
    // one. The recorder's count must be zero on entry, or the answer is 1 at once.
    auto firstThrow = [this](float skill) {
        player->m_Skill = skill;
        for (int f = 1; f <= 240; ++f) {
            Frames(1);
            if (recorder->m_Throws > 0) return f;
        }
        return -1;
    };
    const int skilled = firstThrow(1.0f);
    ASSERT_GT(skilled, 0);
    // A fresh player: the same start, a slower hand.
    recorder->m_Throws = 0;
    // The old player has to go first: both would press the same key, and its quick throws would be
    // taken for the slow one's.
    scene().Destroy(player->gameObject());
    Frames(1);
    {
        Scene::CreationScope pass(scene());
        player = &scene().CreateGameObject("SlowPlayer").AddComponent<app::AutoPlayer>();
        player->m_View = view;
    }
    const int slow = firstThrow(0.0f);
    ASSERT_GT(slow, 0);
    // Ten frames are a sixth of a second, the least difference accepted.
    EXPECT_GE(slow - skilled, 10) << "about a fifth of a second later";
}

// A spike coming into the bubble's way is noticed or missed once, when it comes: the skilled player always
// waits for it to pass, the unskilled one often throws into it.
TEST_F(AutoPlayerTest, ALessSkilledPlayerNoticesSpikesLessOften) {
    view->m_Front = StatesType::PLAYING_STATE;
    view->m_Bubble = {true, 2, AutoPlayBubbleKind::Normal};
    // Counts in how many of 20 spikes a throw was made during the half second that the spike
    // stayed in the way. The piece has the bubble's colour all that time, so the spike is the only
    // reason to wait.
    auto throwsIntoSpikes = [this](float skill) {
        player->m_Skill = skill;
        int into = 0;
        for (int trial = 0; trial < 20; ++trial) {
            view->m_Piece = {true, 2, false};
            view->m_Orbit = {true, false};
            // Taken anew for each spike, so a throw made between two spikes is not counted.
            const int before = recorder->m_Throws;
            Frames(30);
            if (recorder->m_Throws > before) ++into;
            // The spike passes; nothing to throw at until the next one comes.
            view->m_Piece = {true, 5, false};
            view->m_Orbit = {};
            Frames(120);
        }
        return into;
    };
    EXPECT_EQ(throwsIntoSpikes(1.0f), 0);
    // A floor of 8 throws in 20 spikes, where full skill must give exactly none.
    EXPECT_GE(throwsIntoSpikes(0.0f), 8);
}

// Power-ups now and then, as their buttons show them: never one that would do nothing, an empty one only
// rarely (for its ad offer), the bomb after long waits for a colour, the slow-down while the ring turns fast.
TEST_F(AutoPlayerTest, TapsPowerUpsNowAndThenAndNeverOneThatOffersNothing) {
    GameObject& other = scene().CreateUIObject("SlowDown", m_Control->parent());
    other.rectTransform()->SetSizeDelta({200, 100});
    other.rectTransform()->SetAnchoredPosition({300, -600});
    const Ref<RectTransform> bombAt = m_Control, slowAt = other.rectTransform();
    view->m_Front = StatesType::PLAYING_STATE;
    view->m_Piece = {true, 5, false};  // never its colour: the player waits, then throws anyway

    struct Taps {
        int bomb = 0, slow = 0;
    };
    // Three simulated minutes; the ring turns fast in every other stretch of two seconds when `fastRing`.
    auto play = [&](AutoPlayPowerUp bomb, AutoPlayPowerUp slow, bool fastRing, AutoPlayBubbleKind kind) {
        bomb.kind = AutoPlayPowerUpKind::Bomb;
        bomb.rect = bombAt;
        slow.kind = AutoPlayPowerUpKind::SlowDown;
        slow.rect = slowAt;
        view->m_PowerUps = {bomb, slow};
        view->m_Bubble = {true, 2, kind};
        recorder->m_Taps.clear();
        for (int stretch = 0; stretch < 90; ++stretch) {
            // The condition groups as (fastRing && stretch % 2): stretch 0 turns at 30, stretch 1
            // at 240, stretch 2 at 30 again. With `fastRing` false the speed stays 30.
            view->m_RingSpeed = fastRing && stretch % 2 ? 240.0f : 30.0f;
            Frames(120);
        }
        Taps taps;
        const Vector2 bombCentre = Canvas::DesignCenterOf(*bombAt), slowCentre = Canvas::DesignCenterOf(*slowAt);
        for (const Vector2& tap : recorder->m_Taps) {
            // Each comparison adds 0 or 1. The centres are 600 units apart, so no tap counts for
            // both buttons, and one that lands elsewhere counts for neither.
            taps.bomb += Vector2::Distance(tap, bombCentre) < 1.0f;
            taps.slow += Vector2::Distance(tap, slowCentre) < 1.0f;
        }
        return taps;
    };
    // After the kind and the rectangle come the number left, whether an ad is offered, and whether
    // the button is ready rather than cooling down. `play` overwrites the first two.
    const AutoPlayPowerUp full{AutoPlayPowerUpKind::Bomb, {}, 3, false, true};
    const AutoPlayPowerUp cooling{AutoPlayPowerUpKind::Bomb, {}, 3, false, false};
    const AutoPlayPowerUp spent{AutoPlayPowerUpKind::Bomb, {}, 0, false, true};
    const AutoPlayPowerUp adOffer{AutoPlayPowerUpKind::Bomb, {}, 0, true, true};

    // These counts are also the measure for the ad offers at the end of the test.
    const Taps withItems = play(full, full, true, AutoPlayBubbleKind::Normal);
    EXPECT_GT(withItems.bomb, 0) << "long waits for a colour";
    EXPECT_GT(withItems.slow, 0) << "a fast ring";
    EXPECT_LT(withItems.bomb + withItems.slow, 60) << "now and then, not at every chance";

    const Taps calm = play(full, full, false, AutoPlayBubbleKind::Normal);
    EXPECT_EQ(calm.slow, 0) << "the ring never turns fast";

    // The slow-down is spent here, so the bomb is the only button with something to give, and the
    // bubble's kind alone must hold the player back.
    const Taps alreadyBomb = play(full, spent, true, AutoPlayBubbleKind::Bomb);
    EXPECT_EQ(alreadyBomb.bomb, 0) << "the bubble is a bomb already";

    struct Case {
        const char* what;
        AutoPlayPowerUp button;
    };
    for (const Case& c : {Case{"cooling down", cooling}, Case{"empty with no offer", spent}}) {
        SCOPED_TRACE(c.what);
        const Taps taps = play(c.button, c.button, true, AutoPlayBubbleKind::Normal);
        EXPECT_EQ(taps.bomb + taps.slow, 0);
    }
    const Taps offers = play(adOffer, adOffer, true, AutoPlayBubbleKind::Normal);
    // The bound is half the earlier taps, rounded up: after 7 taps with items the limit is (7 + 1)
    // / 2 = 4, so at most 3 offers may be taken.
    EXPECT_LT(offers.bomb + offers.slow, (withItems.bomb + withItems.slow + 1) / 2) << "an ad offer is taken rarely";
}

TEST_F(AutoPlayerTest, WithoutAViewItDoesNothing) {
    player->m_View = nullptr;
    // Five simulated seconds without a view: the player must get through its updates with a null
    // pointer and send no input.
    Frames(300);
    EXPECT_TRUE(recorder->m_Taps.empty());
    EXPECT_EQ(recorder->m_Throws, 0);
}

}  // namespace
