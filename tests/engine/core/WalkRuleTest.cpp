/*
 * Checks what happens when code called by the engine changes the very things the engine is
 * walking. The main test crosses a table of hooks with a table of changes: a Probe runs one change
 * from one hook, a Keeper on an object that outlives scene clears records the work started on it,
 * and after some frames the outcome and the captured refusal messages are compared with the rule.
 * The smaller tests look closer at hierarchy changes during deactivation, dead references,
 * callback subscriptions, and the order of focus, pause and quit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/tween/Tweens.h"
#include "tests/support/HeadlessScene.h"

using namespace engine;

// The one rule for changes made while the engine walks a list, tried from every kind of hook: each change
// either works (at once, or at its safe point) or is refused with a message that says what to do instead.
// Nothing is ever left dangling (the sanitizer build runs this table too).

namespace {

// The values index the string table in Name(Hook), so both must keep the same order.
enum class Hook { Awake, OnEnable, Start, Update, LateUpdate, OnDisable, OnDestroy, Routine, Invoke, Tween, Listener, Focus };
// The values index the string table in Name(Change), so a new change needs its text at the same
// position, a case in both switches of the table test, and a place in its list of changes.
enum class Change {
    Create,
    CreateUnderSelf,
    DestroyOther,
    DestroyImmediateOther,
    DestroyImmediateSelf,
    DeactivateOther,
    ReparentSelf,
    StartRoutine,
    AddInvoke,
    AddTween,
    ClearForLoad,
    AddListener,
    StopRoutine,
    KillTween,
};

// These texts are more than trace labels: the table test searches each refusal message for the
// name of its hook, so they must match the engine's wording.
const char* Name(Hook h) {
    const char* names[] = {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable",
                           "OnDestroy", "routine", "delayed call", "tween callback", "listener", "OnApplicationFocus"};
    return names[static_cast<int>(h)];
}
const char* Name(Change c) {
    const char* names[] = {"create",        "create under itself", "Destroy another",  "DestroyImmediate another",
                           "DestroyImmediate itself", "deactivate another", "re-parent itself", "start a routine",
                           "add a delayed call",      "add a tween",        "ClearForLoad",     "add a listener",
                           "stop a routine",          "kill a tween"};
    return names[static_cast<int>(c)];
}

// Carries one change and runs it the first time the chosen hook calls. Every override forwards to
// Fire with its own hook, and routines, delayed calls, tweens and listeners call Fire from
// outside, so one class serves the whole table.
class Probe : public Component {
public:
    // The hook and the change come in through the constructor so that they are in place before
    // Awake or OnEnable can run.
    Probe(Hook at, std::function<void()> change) : m_At(at), m_Change(std::move(change)) {}
    void Fire(Hook h) {
        if (h != m_At || m_Done) return;
        // Set before the change runs, since the change may free this probe or set off the same
        // hook again. It also keeps hooks that repeat, such as Update or a tween step, from making
        // the change twice.
        m_Done = true;
        m_Change();  // may free this probe: nothing of it is touched afterwards
    }
    void Awake() override { Fire(Hook::Awake); }
    void OnEnable() override { Fire(Hook::OnEnable); }
    void Start() override { Fire(Hook::Start); }
    void Update() override { Fire(Hook::Update); }
    void LateUpdate() override { Fire(Hook::LateUpdate); }
    void OnDisable() override { Fire(Hook::OnDisable); }
    void OnDestroy() override { Fire(Hook::OnDestroy); }
    void OnApplicationFocus(bool) override { Fire(Hook::Focus); }

private:
    Hook m_At;
    std::function<void()> m_Change;
    bool m_Done = false;
};

// Lives on the object marked to survive a load, so its counters can still be read after a
// ClearForLoad that took the host and the victim.
class Keeper : public Component {
public:
    int routineSteps = 0, invokes = 0;
    float value = 0.0f;
};

// The first step runs inside StartCoroutine and the second a frame later, so a count of 2 means
// that the routine reached its end.
Routine TwoSteps(Keeper& k) {
    ++k.routineSteps;
    co_await NextFrame();
    ++k.routineSteps;
}

// The wait is far longer than the frames the test runs, so the count stays at 1 and the routine is
// still waiting when StopRoutine ends it.
Routine StepThenWaitLong(Keeper& k) {
    ++k.routineSteps;
    co_await WaitForSeconds(100.0f);
    ++k.routineSteps;
}

// The wait comes first so that the change is made while the engine resumes the routine. Without it
// Fire would run inside StartCoroutine, which is a different situation.
Routine FireAfterAFrame(Probe& p) {
    co_await NextFrame();
    p.Fire(Hook::Routine);
}

class WalkRule : public testsupport::HeadlessScene {};

// Each pair gets a scene of its own, makes its change once, runs twelve frames and is then judged
// by two questions: did the change have its effect, and was a message given exactly when it was
// refused?
TEST_F(WalkRule, EveryChangeFromEveryHookWorksOrIsRefusedWithAMessage) {
    const Hook hooks[] = {Hook::Awake,     Hook::OnEnable,  Hook::Start,   Hook::Update,
                          Hook::LateUpdate, Hook::OnDisable, Hook::OnDestroy, Hook::Routine,
                          Hook::Invoke,     Hook::Tween,     Hook::Listener,  Hook::Focus};
    const Change changes[] = {Change::Create,        Change::CreateUnderSelf, Change::DestroyOther,
                              Change::DestroyImmediateOther, Change::DestroyImmediateSelf, Change::DeactivateOther,
                              Change::ReparentSelf,  Change::StartRoutine,    Change::AddInvoke,
                              Change::AddTween,      Change::ClearForLoad,    Change::AddListener,
                              Change::StopRoutine,   Change::KillTween};
    int cases = 0;
    for (Hook hook : hooks) {
        // The scene calls these on the object's own behalf; tween callbacks and listeners are not its code.
        const bool ownBehalf = hook != Hook::Tween && hook != Hook::Listener;
        for (Change change : changes) {
            SCOPED_TRACE(std::string(Name(change)) + " from " + Name(hook));
            RestartScene();
            // Made anew for each pair, so that a message can be counted against the pair that
            // caused it.
            ScopedAssertCapture refusals;

            GameObject& host = scene().CreateGameObject("host");
            GameObject& victim = scene().CreateGameObject("victim");
            GameObject& pool = scene().CreateGameObject("pool");
            GameObject& kept = scene().CreateGameObject("kept");
            // The keeper's object and the pool must outlive ClearForLoad, while the host and the
            // victim stay ordinary so that the clear has something to remove.
            kept.SetDontDestroyOnLoad(true);
            pool.SetDontDestroyOnLoad(true);
            Keeper& keeper = kept.AddComponent<Keeper>();
            // Refs turn false once their target is destroyed, which lets the checks below ask
            // whether an object is still there without touching freed memory.
            Ref<GameObject> hostRef = &host, victimRef = &victim, made;
            CallbackList<> raised;
            int laterCalls = 0;
            // A routine waiting on the keeper, and a slow tween of it, for the changes that end them.
            RoutineId waiting = change == Change::StopRoutine ? keeper.StartCoroutine(StepThenWaitLong(keeper)) : RoutineId{};
            // The slow tween, like the waiting routine, is made just for the change that ends it.
            // In other pairs a leftover routine would upset the checks that expect no running
            // routines.
            float slow = 0.0f;
            Tween slowTween = change == Change::KillTween
                                  ? Tween(Tweens::Value(keeper, 0.0f, 1.0f, [&slow](float v) { slow = v; }, 100.0f))
                                  : Tween{};

            // Everything but the change itself is captured by reference, so this may run only
            // while the locals of this pass of the loop exist. The probe's one-shot flag keeps
            // hooks called later, after those locals are gone, from running it again.
            auto act = [&, change] {
                switch (change) {
                    case Change::Create: made = &scene().CreateGameObject("made"); break;
                    case Change::CreateUnderSelf: made = &scene().CreateGameObject("made", &host.transform()); break;
                    case Change::DestroyOther: scene().Destroy(victim); break;
                    case Change::DestroyImmediateOther: scene().DestroyImmediate(victim); break;
                    case Change::DestroyImmediateSelf: scene().DestroyImmediate(host); break;
                    case Change::DeactivateOther: victim.SetActive(false); break;
                    case Change::ReparentSelf: host.transform().SetParent(&pool.transform(), false); break;
                    case Change::StartRoutine: keeper.StartCoroutine(TwoSteps(keeper)); break;
                    case Change::AddInvoke: keeper.Invoke("Count", 0.0f, [&keeper] { ++keeper.invokes; }); break;
                    case Change::AddTween:
                        Tweens::Value(keeper, 0.0f, 1.0f, [&keeper](float v) { keeper.value = v; }, 0.05f);
                        break;
                    case Change::ClearForLoad: scene().ClearForLoad(); break;
                    case Change::AddListener: raised.Add(keeper, [&laterCalls] { ++laterCalls; }); break;
                    case Change::StopRoutine: keeper.StopCoroutine(waiting); break;
                    case Change::KillTween: slowTween.Kill(); break;
                }
            };

            // Make the hook run.
            if (hook == Hook::Awake || hook == Hook::OnEnable) {
                // Adding the component is enough to bring on these two hooks, so nothing more is
                // triggered.
                host.AddComponent<Probe>(hook, act);
            } else {
                Probe& probe = host.AddComponent<Probe>(hook, act);
                // Start, Update and LateUpdate fall to the default because the frames run below
                // reach them. The other hooks need a push: a deactivation, a destruction, a
                // started routine or an event sent by hand.
                switch (hook) {
                    case Hook::OnDisable: host.SetActive(false); break;
                    case Hook::OnDestroy: scene().Destroy(host); break;
                    case Hook::Routine: probe.StartCoroutine(FireAfterAFrame(probe)); break;
                    case Hook::Invoke: probe.Invoke("Fire", 0.0f, [&probe] { probe.Fire(Hook::Invoke); }); break;
                    case Hook::Tween: Tweens::Value(probe, 0.0f, 1.0f, [&probe](float) { probe.Fire(Hook::Tween); }, 1.0f); break;
                    case Hook::Listener:
                        raised.Add(probe, [&probe] { probe.Fire(Hook::Listener); });
                        // With AddListener this raise is the one during which the list grows, so
                        // the newcomer must not hear it.
                        raised.Invoke();
                        break;
                    case Hook::Focus: Application::SendFocus(scene(), false); break;
                    default: break;
                }
            }
            if (change == Change::AddListener) {
                EXPECT_EQ(laterCalls, 0) << "a listener added meanwhile waits";
            }
            // Long enough for a deferred destruction, the second step of TwoSteps, the zero-delay
            // call and the 0.05 second tween to be over before the checks.
            Frames(12);
            // The raise that a listener added earlier does hear. With none heard before, its count
            // ends at exactly 1.
            raised.Invoke();

            // What each change leads to.
            bool refused = false;
            switch (change) {
                case Change::Create: EXPECT_TRUE(made); break;
                case Change::CreateUnderSelf:
                    // Made under a tree that is being torn down, it goes with the tree.
                    EXPECT_EQ(static_cast<bool>(made), hook != Hook::OnDestroy);
                    if (made) {
                        EXPECT_EQ(made->transform().parent(), &host.transform());
                    }
                    break;
                case Change::DestroyOther:
                case Change::DestroyImmediateOther: EXPECT_FALSE(victimRef); break;
                // The host cannot be freed under a hook that the scene is calling on it, so it
                // must survive with a message. From OnDestroy it is already going, and from a
                // tween callback or a listener the call works at once; in both cases the ref is
                // dead and nothing is reported.
                case Change::DestroyImmediateSelf:
                    refused = ownBehalf && hook != Hook::OnDestroy;
                    EXPECT_EQ(static_cast<bool>(hostRef), refused);
                    if (refused) {
                        EXPECT_TRUE(refusals.Saw("use Destroy, which waits for the end of the frame"));
                    }
                    break;
                case Change::DeactivateOther: EXPECT_FALSE(victim.activeInHierarchy()); break;
                case Change::ReparentSelf:
                    refused = hook == Hook::OnDestroy;
                    if (refused) {
                        EXPECT_TRUE(refusals.Saw("is being destroyed with its tree"));
                    } else {
                        // An assert, not an expect, because the next lines use the host directly
                        // and must not run if it is gone.
                        ASSERT_TRUE(hostRef);
                        EXPECT_EQ(host.transform().parent(), &pool.transform());
                        // In the OnDisable case the host was switched off by its own
                        // SetActive(false), so moving it under the active pool does not bring it
                        // back.
                        EXPECT_EQ(host.activeInHierarchy(), hook != Hook::OnDisable);
                    }
                    break;
                case Change::StartRoutine:
                    // Both steps ran, so a routine started from any of the hooks is carried on by
                    // later frames and then leaves the running count.
                    EXPECT_EQ(keeper.routineSteps, 2);
                    EXPECT_EQ(scene().RunningRoutineCount(), 0u);
                    break;
                case Change::AddInvoke: EXPECT_EQ(keeper.invokes, 1); break;
                case Change::AddTween: EXPECT_FLOAT_EQ(keeper.value, 1.0f); break;
                // Refused from every hook that the scene calls on the object's behalf, OnDestroy
                // included, so the victim stays. From a tween callback or a listener the clear
                // goes through and the victim is gone. The kept object survives either way.
                case Change::ClearForLoad:
                    refused = ownBehalf;
                    EXPECT_EQ(static_cast<bool>(victimRef), refused);
                    EXPECT_TRUE(kept.activeInHierarchy());
                    if (refused) {
                        EXPECT_TRUE(refusals.Saw("ClearForLoad is not allowed during"));
                    }
                    break;
                case Change::AddListener: EXPECT_EQ(laterCalls, 1); break;
                case Change::StopRoutine:
                    EXPECT_EQ(keeper.routineSteps, 1) << "its first stretch only";
                    EXPECT_EQ(scene().RunningRoutineCount(), 0u);
                    break;
                case Change::KillTween:
                    EXPECT_FALSE(slowTween.IsActive());
                    // Twelve frames are a sliver of the tween's 100 seconds, so its value must
                    // still be near the start. A kill that jumped to the end value would show here
                    // as 1.
                    EXPECT_LT(slow, 0.5f);
                    break;
            }
            ++cases;
            if (!refused) {
                // The streamed front() is evaluated only when the expectation fails, which is when
                // the list has an entry, so an empty list is never read.
                EXPECT_TRUE(refusals.messages().empty()) << refusals.messages().front();
            } else {
                // Exactly one message per refusal. This has to be an assert because front() below
                // needs an entry.
                ASSERT_EQ(refusals.messages().size(), 1u);
                EXPECT_NE(refusals.messages().front().find(Name(hook == Hook::Routine ? Hook::Routine : hook)),
                          std::string::npos)
                    << "the message names the hook: " << refusals.messages().front();
            }
        }
    }
    // Guards against a hook or a change dropping out of the lists above. The product has to be
    // updated by hand when either list grows.
    EXPECT_EQ(cases, 12 * 14);
}

TEST_F(WalkRule, HierarchyChangesFromOnDisableWaitForTheEndOfTheActivationChange) {
    // A sibling re-ordered and re-parented from an OnDisable: the walk of the children that is telling them
    // is not moved; everyone hears the change, and the requests apply once it is over. A change outside
    // the walk applies at once.
    struct Told : Component {
        std::function<void()> onDisable;
        int disabled = 0, enabled = 0;
        void OnEnable() override { ++enabled; }
        void OnDisable() override {
            ++disabled;
            if (onDisable) onDisable();
        }
    };
    auto& parent = scene().CreateGameObject("parent");
    auto& elsewhere = scene().CreateGameObject("elsewhere");
    auto& other = scene().CreateGameObject("other");
    auto& a = scene().CreateGameObject("a", &parent.transform()).AddComponent<Told>();
    auto& b = scene().CreateGameObject("b", &parent.transform()).AddComponent<Told>();
    auto& c = scene().CreateGameObject("c", &parent.transform()).AddComponent<Told>();
    // a is the first child, so this runs when b and c have not been told yet. Moving either of
    // them at once would disturb the walk that still has to reach them.
    a.onDisable = [&] {
        c.transform().SetAsFirstSibling();
        b.transform().SetParent(&elsewhere.transform(), false);
        EXPECT_EQ(b.transform().parent(), &parent.transform()) << "not yet: the change is still telling";
        // other is not under the parent being deactivated, so its move has no walk to wait for.
        other.transform().SetParent(&elsewhere.transform());
        EXPECT_EQ(other.transform().parent(), &elsewhere.transform()) << "outside the walk: at once";
    };
    parent.SetActive(false);
    EXPECT_EQ(a.disabled, 1);
    EXPECT_EQ(b.disabled, 1);
    EXPECT_EQ(c.disabled, 1);
    // By the time SetActive returns, the waiting requests have been applied.
    EXPECT_EQ(b.transform().parent(), &elsewhere.transform());
    // b had been told of the deactivation like its siblings, and it becomes active again because
    // its new parent is active.
    EXPECT_TRUE(b.gameObject().activeInHierarchy());
    EXPECT_EQ(b.enabled, 2);  // at creation, then again under its new parent
    // With b gone, the order under the parent is c, a.
    EXPECT_EQ(c.transform().GetSiblingIndex(), 0);
}

TEST_F(WalkRule, ReactivatingTheObjectBeingDeactivatedFinishesTheChangeFirst) {
    // A child's OnDisable switches its parent back on while the parent's deactivation is telling its
    // children: every component ends up enabled and told so, none is left disabled on an active object.
    struct Told : Component {
        std::function<void()> onDisable;
        int enabled = 0, disabled = 0;
        void OnEnable() override { ++enabled; }
        void OnDisable() override {
            ++disabled;
            // Empties the field before making the call, so the callback runs once and a further
            // OnDisable finds nothing to call.
            if (onDisable) std::exchange(onDisable, nullptr)();
        }
    };
    auto& parent = scene().CreateGameObject("parent");
    auto& a = scene().CreateGameObject("a", &parent.transform()).AddComponent<Told>();
    auto& b = scene().CreateGameObject("b", &parent.transform()).AddComponent<Told>();
    a.onDisable = [&] {
        parent.SetActive(true);
        // The parent's own flag changes at once, even though its children are still being told of
        // the deactivation.
        EXPECT_TRUE(parent.activeSelf());
    };
    parent.SetActive(false);
    for (Told* t : {&a, &b}) {
        EXPECT_TRUE(t->gameObject().activeInHierarchy());
        EXPECT_TRUE(t->isActiveAndEnabled());
        // b is told of the deactivation even though the parent was switched back on before its
        // turn. Each component therefore hears one disable and two enables, the first of them at
        // creation.
        EXPECT_EQ(t->disabled, 1);
        EXPECT_EQ(t->enabled, 2);
    }
}

TEST_F(WalkRule, ADeadRefDereferencedAssertsWithAMessage) {
    auto& o = scene().CreateGameObject("o");
    Ref<GameObject> ref = &o, empty;
    // Expired means that there was a target and it is gone. A ref that never had one is empty, not
    // expired, and the two give different messages.
    EXPECT_FALSE(ref.Expired());
    scene().DestroyImmediate(o);
    EXPECT_TRUE(ref.Expired());
    EXPECT_FALSE(empty.Expired());
    ScopedAssertCapture refusals;
    // Calls the operator by name to look at the pointer it returns: a dead ref reports the fault
    // and gives null instead of the old address.
    EXPECT_EQ(ref.operator->(), nullptr);
    EXPECT_TRUE(refusals.Saw("Ref: its target was destroyed; test the ref"));
    EXPECT_EQ(empty.operator->(), nullptr);
    EXPECT_TRUE(refusals.Saw("Ref: it is empty"));
}

// Shows three lifetimes: a listener tied to a component, one held by a token, and a plain one that
// stays with the list. The first raise adds 1 to each sum; the second reaches the plain one alone,
// which gives 1, 1 and 2.
TEST_F(WalkRule, CallbackSubscriptionsDieWithTheirSubscriberOrTheirToken) {
    CallbackList<int> list;
    auto& a = scene().CreateGameObject("a").AddComponent<Keeper>();
    int byRef = 0, byToken = 0, plain = 0;
    list.Add(a, [&](int v) { byRef += v; });
    CallbackList<int>::Token token = list.Add([&](int v) { byToken += v; });
    list.push_back([&](int v) { plain += v; });
    list.Invoke(1);
    scene().DestroyImmediate(a.gameObject());
    list.Remove(token);
    list.Invoke(1);
    EXPECT_EQ(byRef, 1);
    EXPECT_EQ(byToken, 1);
    EXPECT_EQ(plain, 2);
    // After the raise the destroyed component's entry no longer counts, although nobody removed it
    // by hand.
    EXPECT_EQ(list.size(), 1u);

    // Removal from inside a raise is at once; the list's owner may even go during its raise.
    auto owned = std::make_unique<CallbackList<>>();
    int second = 0;
    // Declared ahead of the listeners because the first one captures it by reference. It gets its
    // real value when the second listener is added, before the raise reads it.
    CallbackList<>::Token secondToken = 0;
    owned->Add([&] { owned->Remove(secondToken); });
    secondToken = owned->Add([&] { ++second; });
    // Frees the list while its own Invoke is still on the stack, so Invoke must not touch the list
    // once this listener returns.
    owned->Add([&] { owned.reset(); });
    owned->Invoke();
    // The first listener removed the second before its turn came, so it never ran.
    EXPECT_EQ(second, 0);
    EXPECT_EQ(owned, nullptr);
}

TEST_F(WalkRule, TheProgramCanSendFocusAndPauseBeforeQuit) {
    struct Listener : Component {
        std::vector<std::string> heard;
        void OnApplicationFocus(bool f) override { heard.push_back(f ? "focus" : "focus lost"); }
        void OnApplicationPause(bool p) override { heard.push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { heard.push_back("quit"); }
    };
    auto& l = scene().CreateGameObject("l").AddComponent<Listener>();
    Frames(1);
    Application::QueuePause(true);  // queued ones go first, in order
    // Delivers the queued pause before its own event, with no frame in between, so the listener
    // hears both ahead of the quit.
    Application::SendFocus(scene(), false);
    EXPECT_FALSE(Application::isFocused());
    EXPECT_TRUE(Application::isPaused());
    scene().SendApplicationQuit();
    EXPECT_EQ(l.heard, (std::vector<std::string>{"pause", "focus lost", "quit"}));
    Frames(1);  // nothing is delivered twice
    EXPECT_EQ(l.heard.size(), 3u);
}

}  // namespace
