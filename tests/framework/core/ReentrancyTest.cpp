/*
 * Tests what happens when game code calls back into the framework in the middle of a notification.
 * State changes asked for from OnEnter or OnExit must wait their turn, destroyed subscribers must
 * drop out of the level event, and listeners may be added or removed while the bus is calling
 * them. Small recording types write down the order of calls, and each test compares that order or
 * a call count.
 */
#include "framework/core/Game.h"
#include "tests/framework/support/FrameworkFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace fwtest {
namespace {

// Changes asked for while the framework is in the middle of telling somebody something: a state change
// from inside a state change, a subscriber that goes away, a listener that joins or leaves mid-event.

class FrameworkReentrancyTest : public FrameworkFixture {};

// A state that logs its calls and can run one action from inside them. OnEnter logs before and
// after its action, so a nested change would show up between "enter" and "entered". The action is
// emptied before it is run, so it fires once even if the state is entered or left again.
class ChainState : public BaseState {
public:
    ChainState(StatesType type, Journal& journal) : BaseState(type, {}), m_Journal(journal) {}
    void OnEnter() override {
        m_Journal.push_back(std::string(StatesTypeName(m_StateType)) + ".enter");
        if (onEnter) std::exchange(onEnter, nullptr)();
        m_Journal.push_back(std::string(StatesTypeName(m_StateType)) + ".entered");
    }
    void OnExit() override {
        m_Journal.push_back(std::string(StatesTypeName(m_StateType)) + ".exit");
        if (onExit) std::exchange(onExit, nullptr)();
    }
    std::function<void()> onEnter, onExit;

private:
    Journal& m_Journal;
};

TEST_F(FrameworkReentrancyTest, AStateChangeAskedForDuringAnotherRunsWhenThatOneHasFinished) {
    struct Case {
        const char* from;  // where the second change is asked
        std::vector<std::string> order;
        StatesType last;
    };
    // Both cases expect the same order. Wherever HOME_STATE is asked for, LEVEL_COMPLETED_STATE is
    // still entered in full and left before home begins.
    const Case cases[] = {
        {"OnEnter",
         {"GAME_LOST_STATE.exit", "LEVEL_COMPLETED_STATE.enter", "LEVEL_COMPLETED_STATE.entered",
          "LEVEL_COMPLETED_STATE.exit", "HOME_STATE.enter", "HOME_STATE.entered"},
         StatesType::HOME_STATE},
        {"OnExit",
         {"GAME_LOST_STATE.exit", "LEVEL_COMPLETED_STATE.enter", "LEVEL_COMPLETED_STATE.entered",
          "LEVEL_COMPLETED_STATE.exit", "HOME_STATE.enter", "HOME_STATE.entered"},
         StatesType::HOME_STATE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        RestartScene();
        Journal order;
        std::map<StatesType, ChainState*> chain;
        Build([&] {
            auto& states = Manager().m_States;
            for (StatesType t : {StatesType::HOME_STATE, StatesType::GAME_LOST_STATE, StatesType::LEVEL_COMPLETED_STATE})
                chain[t] = static_cast<ChainState*>(
                    states.insert(states.begin(), std::make_unique<ChainState>(t, order))->get());
        });
        Manager().ChangeState(StatesType::GAME_LOST_STATE);
        // Forgets the way into GAME_LOST_STATE, so the record opens with its exit.
        order.clear();
        auto goHome = [&] { Manager().ChangeState(StatesType::HOME_STATE); };
        // The action sits on the state being entered in one case and on the state being left in
        // the other, so the same ChangeState call below triggers either.
        if (std::string(c.from) == "OnEnter") chain[StatesType::LEVEL_COMPLETED_STATE]->onEnter = goHome;
        else chain[StatesType::GAME_LOST_STATE]->onExit = goHome;
        Manager().ChangeState(StatesType::LEVEL_COMPLETED_STATE);
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(Manager().CurrentState(), chain[c.last]);
    }
}

class Subscriber : public engine::Component {
public:
    int raised = 0;
};

TEST_F(FrameworkReentrancyTest, ALevelSubscriberThatIsDestroyedIsNeverCalled) {
    Build();
    auto& subscriber = scene().CreateGameObject("controller").AddComponent<Subscriber>();
    Subscriber* raw = &subscriber;
    // This subscription is tied to its component and ends with it. The one below has no owner and
    // lasts until its token is removed.
    Levels().OnLevelIncrease.Add(subscriber, [raw] { ++raw->raised; });
    int tokenCalls = 0;
    auto token = Levels().OnLevelIncrease.Add([&] { ++tokenCalls; });
    Levels().IncreaseLevel();
    EXPECT_EQ(subscriber.raised, 1);

    scene().Destroy(subscriber.gameObject());  // a scene load would do the same
    Frames(1);
    Levels().OnLevelIncrease.Remove(token);
    Levels().IncreaseLevel();  // would touch freed memory if the subscriber were still held
    // Still 1 after two level increases, because the token was removed between them.
    EXPECT_EQ(tokenCalls, 1);
    // An empty event shows that the destroyed subscriber's entry was dropped, not just passed
    // over.
    EXPECT_TRUE(Levels().OnLevelIncrease.empty());
}

TEST_F(FrameworkReentrancyTest, ListenersJoiningOrLeavingDuringAnEventAreToldFromTheNextOne) {
    Build();
    RecordingListener& leaver = AddListener("leaver");
    RecordingListener* joiner = nullptr;
    RecordingListener& host = AddListener("host");
    host.onEvent = [&](const std::string& what) {
        // Reacts to the pause alone, and once: after the joiner exists, a further pause would
        // otherwise remove and add again.
        if (what != "OnPauseGame" || joiner) return;
        Manager().ListenerManager()->RemoveListener(engine::Ref<ICoreGameplayListener>(&leaver));
        joiner = &AddListener("joiner");
    };
    // The leaver was told first; the host removes it and adds the joiner, who waits for the next event.
    m_Journal.clear();
    Manager().ListenerManager()->OnPauseGame();
    Manager().ListenerManager()->OnResumeGame();
    // The joiner misses the pause during which it was added, and the leaver misses the resume. The
    // host is called for both, so removing an earlier entry mid-event does not make the bus skip
    // it.
    EXPECT_EQ(m_Journal, (Journal{"leaver.OnPauseGame", "host.OnPauseGame", "host.OnResumeGame", "joiner.OnResumeGame"}));
}

TEST_F(FrameworkReentrancyTest, AListenerAddedBeforeTheBusExistsIsReported) {
    // There is no Build here, so no manager and no bus exist. The listener cannot be registered,
    // and the single warning is what tells the caller.
    auto& early = scene().CreateGameObject("early").AddComponent<RecordingListener>();
    Game::AddListener(engine::Ref<ICoreGameplayListener>(&early));
    EXPECT_EQ(m_Log->Count(engine::LogLevel::Warning, "no gameplay event bus yet"), 1);
}

}  // namespace
}  // namespace fwtest
