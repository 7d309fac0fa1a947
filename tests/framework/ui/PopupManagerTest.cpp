/*
 * Checks how popup records become windows on screen: which records are accepted, which window a
 * record opens in, how windows stack, and what closing one does to game time and to clicks. A
 * typical test builds the scene with BuildPopups, whose callback can alter the records before the
 * first frame, then shows a record by its identifier and inspects the window made for that
 * record's kind. A window is made on the first show of its kind and shared by later records of
 * that kind, so the fixture's accessors return null before then. Entrances and page assembly take
 * several frames, so a test has to run frames before it relies on settled positions or finished
 * text.
 */
#include "engine/content/ContentLoader.h"
#include "engine/tween/Tweens.h"
#include "framework/automation/AirtestData.h"
#include "framework/core/IdentifierHash.h"
#include "framework/ui/PopupKinds.h"
#include "tests/framework/ui/PopupFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fwtest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class PopupManagerTest : public PopupFixture {};

/// A kind of popup the framework does not have: a quiz, with a number of answers of its own, shown by a
/// window of its own.
struct QuizPopupInfo : PopupInfo {
    // Filled by the reader callback given at registration; a record whose content was never read
    // keeps 0.
    int m_Answers = 0;
};

// Adds no behaviour to BasePopup. It exists as a type of its own so that the registration can pair
// the quiz record with a window distinct from the alert's.
class QuizPopup : public BasePopup {
public:
    // The builder wires the parts into the component and leaves the root inactive, so the window
    // does not appear merely because it was built; showing it is the manager's job.
    static engine::Prefab Template() {
        return engine::Prefab::Of<QuizPopup>("QuizPopup", [](engine::Scene& scene) -> engine::GameObject& {
            WindowParts parts = BuildWindow(scene, "QuizPopup", {900, 860});
            parts.root->AddComponent<QuizPopup>().Wire(parts);
            parts.root->SetActive(false);
            return *parts.root;
        });
    }
};

// Both configurations carry GENERIC_ERROR. The fixture fills its own before the callback adds the
// second, and the title must come from ERR_T (\"Oops\"), not from LOAD_T (\"No ads\").
TEST_F(PopupManagerTest, TheFirstRecordRegisteredForAnIdentifierWins) {
    BuildPopups([&] {
        auto& second = scene().CreateGameObject("MorePopups").AddComponent<PopupsConfig>();
        second.m_Popups = {Alert(PopupIds::GENERIC_ERROR, "LOAD_T", "LOAD_B")};
    });
    popups->ShowPopup(PopupIds::GENERIC_ERROR);
    ASSERT_TRUE(Alerts());
    EXPECT_EQ(Alerts()->m_Title->text(), "Oops");
    EXPECT_EQ(popups->GetPopupID(), "GENERIC_ERROR");
    EXPECT_EQ(m_Log->Count(engine::LogLevel::Error, "refused"), 0) << "a repeated identifier is no fault";
}

TEST_F(PopupManagerTest, RecordsThatCouldNotBeShownAreRefusedWhenRegistered) {
    BuildPopups();
    // Two identifiers with one identifier hash (FNV-1a collides on these two).
    ASSERT_EQ(IdentifierHash("POPUP_32768"), IdentifierHash("POPUP_916242"));
    // This one has to be accepted first: it occupies the hash that the second case below then runs
    // into.
    ASSERT_TRUE(popups->Register(Alert("POPUP_32768", "ERR_T", "ERR_B")));

    auto plain = std::make_shared<PopupInfo>();
    plain->id = "PLAIN";
    struct Case {
        const char* what;
        std::shared_ptr<PopupInfo> record;
        const char* message;
    } cases[] = {
        {"a plain record", plain, "plain popup record"},
        {"a hash shared with another identifier", Alert("POPUP_916242", "LOAD_T", "LOAD_B"), "same identifier hash"},
    };
    // The log is cleared for each case, so the count of 1 proves that this very refusal was
    // reported, and reported once.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_Log->Clear();
        EXPECT_FALSE(popups->Register(c.record));
        EXPECT_EQ(m_Log->Count(engine::LogLevel::Error, c.message), 1);
    }
    // The identifier asked for was refused, but its hash equals that of POPUP_32768, so the lookup
    // lands on the accepted record and shows \"Oops\" instead of \"No ads\".
    popups->ShowPopup("POPUP_916242");
    EXPECT_EQ(Alerts()->m_Title->text(), "Oops") << "the collision must not show the other record";

    // A descriptor without a page template: the page record is refused and never shown.
    popups->m_PopupConfigDictionary.clear();
    // The dictionary was emptied just before, because the fixture's own CREDITS record was
    // registered while the page template was still there and would otherwise be found by the show
    // below. The descriptor belongs to this test's manager, so narrowing it does not reach other
    // tests.
    popups->m_PopupManagerDescriptor->m_BasePopupTemplate = {AlertPopup::Template()};
    m_Log->Clear();
    EXPECT_FALSE(popups->Register(Credits()));
    EXPECT_EQ(m_Log->Count(engine::LogLevel::Error, "has no window template for ScrollPopup"), 1);
    popups->ShowPopup(PopupIds::CREDITS);
    EXPECT_FALSE(Pages());
}

// Reads content without building a scene: the reader, the report and the descriptor are all that
// the checks need. The five entries hold two good records and three with a different problem each:
// a missing template, a hash collision and an unknown kind.
TEST_F(PopupManagerTest, ContentIsReadAndRefusedWithFileAndKeyPath) {
    auto json = nlohmann::ordered_json::parse(R"([
        {"kind": "PopupAlertInfo", "id": "GENERIC_ERROR", "m_Title": "ERR_T", "m_Text": "ERR_B"},
        {"kind": "PopupScrollInfo", "id": "CREDITS", "m_Title": "CRED_T", "m_Texts": ["C1", "C2"]},
        {"kind": "PopupAdInfo", "id": "POPUP_32768", "m_AdID": "KeepPlaying"},
        {"kind": "ConfirmationPopupInfo", "id": "POPUP_916242"},
        {"kind": "Nonsense", "id": "X"}
    ])");
    engine::ContentReport report;
    engine::ContentReader list(&json, "content/popups.json", "m_Popups", &report);
    PopupManagerDescriptor noPages;
    // Has a template for each kind in the list above except the scroll page, so entry 1 is the one
    // without a window.
    noPages.m_BasePopupTemplate = {AlertPopup::Template(), PermissionPopup::Template(), AdsPopup::Template(),
                                   ConfirmationPopup::Template()};
    std::vector<std::shared_ptr<PopupInfo>> records = PopupsConfig::Read(list, &noPages);

    // Entries with problems still take their place in the result, so a record's index matches its
    // index in the content. The refusals are seen in the report, not in the size of the list.
    ASSERT_EQ(records.size(), 5u);
    EXPECT_TRUE(std::dynamic_pointer_cast<PopupAlertInfo>(records[0]));
    auto page = std::dynamic_pointer_cast<PopupScrollInfo>(records[1]);
    ASSERT_TRUE(page);
    EXPECT_THAT(page->m_Texts, ElementsAre("C1", "C2"));
    EXPECT_EQ(std::dynamic_pointer_cast<PopupAdInfo>(records[2])->m_AdID, "KeepPlaying");
    // Problems come in entry order. A collision is reported against the later entry and names the
    // earlier one: entry 3 is at fault, with the identifier of entry 2 quoted.
    EXPECT_THAT(report.problems,
                ElementsAre("content/popups.json: m_Popups[1] has no window template for ScrollPopup",
                            "content/popups.json: m_Popups[3].id \"POPUP_916242\" has the same identifier hash as "
                            "\"POPUP_32768\"",
                            HasSubstr("content/popups.json: m_Popups[4].kind")));
}

TEST_F(PopupManagerTest, ANewKindOfPopupIsOneRegistration) {
    // Registration has to come before the content is read and before Default() is called, both
    // here and inside BuildPopups, since the kind's name and its window template are taken from
    // it. The callback reads just the key that the quiz adds; the title and text are read without
    // its help.
    PopupKinds::Register<QuizPopupInfo, QuizPopup>(
        "QuizPopupInfo", "QuizPopup",
        [](QuizPopupInfo& quiz, engine::ContentReader& item) { quiz.m_Answers = item.Int("m_Answers"); });

    // Content names it and gives its own key; the default templates hold its window.
    auto json = nlohmann::ordered_json::parse(R"([
        {"kind": "QuizPopupInfo", "id": "QUIZ", "m_Title": "ERR_T", "m_Text": "ERR_B", "m_Answers": 3},
        {"kind": "PopupAlertInfo", "id": "GENERIC_ERROR", "m_Title": "ERR_T", "m_Text": "ERR_B"}
    ])");
    engine::ContentReport report;
    engine::ContentReader list(&json, "content/popups.json", "m_Popups", &report);
    const PopupManagerDescriptor descriptor = PopupManagerDescriptor::Default();
    std::vector<std::shared_ptr<PopupInfo>> records = PopupsConfig::Read(list, &descriptor);
    EXPECT_THAT(report.problems, ::testing::IsEmpty());
    ASSERT_EQ(records.size(), 2u);
    auto quiz = std::dynamic_pointer_cast<QuizPopupInfo>(records[0]);
    ASSERT_TRUE(quiz);
    EXPECT_EQ(quiz->m_Answers, 3);

    // The manager shows it in its own window, over the screens, with its marker; an alert still shows in
    // the alert window.
    BuildPopups([&] { config->m_Popups = records; });
    // The callback replaced the fixture's whole record list, so QUIZ and GENERIC_ERROR are the
    // records this scene works with.
    popups->ShowPopup("QUIZ");
    QuizPopup* window = WindowFor<QuizPopup, QuizPopupInfo>();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->IsPopupVisible());
    EXPECT_EQ(window->m_Title->text(), "Oops");
    EXPECT_EQ(TestAutomatization::AirtestData::ReadMarker(scene()), "screen:POPUP:QUIZ");
    popups->ShowPopup(PopupIds::GENERIC_ERROR);
    ASSERT_TRUE(Alerts());
    EXPECT_TRUE(Alerts()->IsPopupVisible());
}

// Showing a second record of the same kind while the window is open swaps the contents in place.
// Replaying the entrance would make the window blink back to transparent.
TEST_F(PopupManagerTest, AVisibleAlertIsRefilledWithoutItsEntranceAgain) {
    BuildPopups();
    popups->ShowPopup(PopupIds::GENERIC_ERROR);
    AlertPopup* alert = Alerts();
    ASSERT_TRUE(alert && alert->IsPopupVisible());
    EXPECT_EQ(alert->m_Window->alpha(), 0.0f) << "the entrance starts transparent";
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(alert->m_Window->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(alert->m_RectTransform->anchoredPosition().y, 0.0f);

    popups->ShowPopup(PopupIds::ADS_LOADING_ERROR);
    EXPECT_EQ(Alerts(), alert) << "records of one kind share a window";
    EXPECT_EQ(alert->m_Title->text(), "No ads");
    EXPECT_EQ(alert->m_Text->text(), "Try again");
    EXPECT_EQ(alert->pInfo->id, "ADS_LOADING_ERROR");
    EXPECT_FLOAT_EQ(alert->m_Window->alpha(), 1.0f);
    // Full alpha alone could also be read just before a new fade starts, so the absence of a
    // running tween is checked too.
    EXPECT_FALSE(engine::Tweens::IsTweening(*alert->m_Window));
}

// The alert and the confirmation are of different kinds and so have separate windows that can be
// open together.
TEST_F(PopupManagerTest, AnotherKindShowsOverAVisibleWindowAndHidingClosesOnlyTheNewer) {
    BuildPopups();
    popups->ShowPopup(PopupIds::GENERIC_ERROR);
    popups->ShowPopup(PopupIds::LEAVE_GAME);
    ASSERT_TRUE(Alerts()->IsPopupVisible());
    ASSERT_TRUE(Confirmations()->IsPopupVisible());
    EXPECT_GT(Confirmations()->GetComponent<engine::Canvas>()->sortingOrder(),
              Alerts()->GetComponent<engine::Canvas>()->sortingOrder())
        << "the newer window draws over the older one";
    EXPECT_GE(Alerts()->GetComponent<engine::Canvas>()->sortingOrder(), PopupManager::SORTING_ORDER);
    EXPECT_EQ(Confirmations()->m_Text->text(), "Your progress\nis kept") << "a stored backslash-n is a line break";

    // Hiding acts on the window shown last, here the confirmation. The manager does not fall back
    // to the alert as its current window, which is why IsPopupVisible and AnyPopupVisible disagree
    // afterwards.
    popups->HidePopup();
    EXPECT_FALSE(Confirmations()->IsPopupVisible());
    EXPECT_TRUE(Alerts()->IsPopupVisible());
    EXPECT_FALSE(popups->IsPopupVisible()) << "the manager answers for the window shown last";
    EXPECT_TRUE(popups->AnyPopupVisible());
}

TEST_F(PopupManagerTest, TheNewestWindowStaysOnTopHoweverManyShowsWentBefore) {
    BuildPopups();
    const char* ids[] = {PopupIds::GENERIC_ERROR, PopupIds::LEAVE_GAME, PopupIds::CREDITS};
    // More than twice as many shows as there are orders in the range, so a counter that simply
    // went up would leave the range. The orders have to be reused without ever placing an older
    // window above the newest.
    for (int i = 0; i < 2 * PopupManager::SORTING_RANGE + 7; ++i) {
        popups->ShowPopup(ids[i % 3]);
        int newest = popups->m_CurrentPopup->GetComponent<engine::Canvas>()->sortingOrder();
        for (BasePopup* w : {static_cast<BasePopup*>(Alerts()), static_cast<BasePopup*>(Confirmations()),
                             static_cast<BasePopup*>(Pages())}) {
            // During the first two shows some windows do not exist yet: at i = 0 there is just the
            // alert, at i = 1 the page is still missing.
            if (!w || w == popups->m_CurrentPopup.Get()) continue;
            ASSERT_LT(w->GetComponent<engine::Canvas>()->sortingOrder(), newest) << "show " << i;
        }
        // The upper bound is exclusive: the highest order allowed is SORTING_ORDER + SORTING_RANGE
        // - 1.
        ASSERT_LT(newest, PopupManager::SORTING_ORDER + PopupManager::SORTING_RANGE);
    }
    EXPECT_EQ(popups->NewestVisiblePopup(), popups->m_CurrentPopup.Get());
}

// The call that finds a popup open is spent on closing it. The confirmation accessor is still null
// after the second call, which shows that its window was not even created; the third call creates
// and shows it.
TEST_F(PopupManagerTest, TheUiManagerOnlyHidesAVisiblePopupThenShowsOnTheNextCall) {
    BuildPopups();
    m_Ui->ShowPopup(PopupIds::GENERIC_ERROR);
    ASSERT_TRUE(Alerts()->IsPopupVisible());
    m_Ui->ShowPopup(PopupIds::LEAVE_GAME);
    EXPECT_FALSE(Alerts()->IsPopupVisible());
    EXPECT_FALSE(Confirmations());
    m_Ui->ShowPopup(PopupIds::LEAVE_GAME);
    ASSERT_TRUE(Confirmations());
    EXPECT_TRUE(Confirmations()->IsPopupVisible());
}

TEST_F(PopupManagerTest, HidingAnyWindowGivesGameTimeBackUnlessAnAdIsShowing) {
    BuildPopups();
    for (bool adShowing : {false, true}) {
        SCOPED_TRACE(adShowing ? "ad showing" : "no ad");
        popups->ShowPopup(PopupIds::GENERIC_ERROR);
        // Time is frozen after the show, so the value read at the end is the result of closing the
        // window: back to 1 without an ad, left at 0 while one is in flight.
        engine::Time::SetTimeScale(0.0f);
        ads->inFlight = adShowing;
        Alerts()->OnConfirm();
        EXPECT_FALSE(Alerts()->IsPopupVisible());
        EXPECT_EQ(engine::Time::TimeScale(), adShowing ? 0.0f : 1.0f);
    }
}

TEST_F(PopupManagerTest, LeavingTheGameKeepsTheInterstitialsTimeFrozen) {
    BuildPopups();
    Manager().ChangeState(StatesType::SETTINGS_STATE);
    // Makes the fake ad set the time scale to 0 and report itself in flight when asked for.
    // Confirming runs the record's LeaveGame listener, which leads to that request, and closing
    // the confirmation must not put the scale back to 1.
    ads->interstitialPlays = true;
    popups->ShowPopup(PopupIds::LEAVE_GAME);
    Confirmations()->OnConfirm();
    EXPECT_EQ(StateName(), "HOME_STATE");
    EXPECT_EQ(ads->interstitials, 1);
    EXPECT_FALSE(Confirmations()->IsPopupVisible());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the interstitial the answer asked for is still playing";
}

TEST_F(PopupManagerTest, ThePermissionRequestFollowsTheNetworkAndOpensOnlyWebLinks) {
    BuildPopups();
    // Set before the show, so that the window has to read the network state as it opens and not
    // wait for a later change.
    engine::NetworkReachability::SetOverride(engine::NetworkReachability::Status::NotReachable);
    popups->ShowPopup(PopupIds::PERMISSION);
    PermissionPopup* request = Permissions();
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->m_Button->interactable()) << "offline from the first moment";
    EXPECT_TRUE(request->m_Tip->activeSelf());

    engine::NetworkReachability::SetOverride(engine::NetworkReachability::Status::ReachableViaLocalAreaNetwork);
    Frames(1);
    EXPECT_TRUE(request->m_Button->interactable());
    EXPECT_FALSE(request->m_Tip->activeSelf());
    engine::NetworkReachability::SetOverride(engine::NetworkReachability::Status::NotReachable);
    Frames(1);
    EXPECT_FALSE(request->m_Button->interactable());

    RunFor(0.5f);  // the entrance has settled the frame in place
    std::vector<engine::Rect> rects;
    request->m_Text->GetLinkRects(0, rects);
    ASSERT_FALSE(rects.empty());
    engine::Canvas& canvas = *engine::Canvas::RootCanvasOf(request->transform());
    // Link rectangles are in the text's local space while taps are in design coordinates, so the
    // centre goes through world space first. The result is valid for where the window stands now,
    // hence the wait for the entrance above.
    auto design = [&](engine::Rect r) {
        return canvas.WorldToDesign(request->m_Text->transform().TransformPoint({r.center().x, r.center().y, 0}));
    };
    Tap(design(rects[0]));
    EXPECT_THAT(opened, ElementsAre("https://example.org/privacy"));
    Tap(CenterOf(*request->m_Title));
    EXPECT_EQ(opened.size(), 1u) << "a click beside the link opens nothing";

    // Written straight into the label, past the record, to put a link with another scheme under
    // the same click handling. The rectangles are cleared so that the check for a non-empty list
    // speaks for the new text.
    request->m_Text->SetText("<link=\"javascript:alert(1)\">here</link>");
    rects.clear();
    request->m_Text->GetLinkRects(0, rects);
    ASSERT_FALSE(rects.empty());
    Tap(design(rects.back()));
    EXPECT_EQ(opened.size(), 1u) << "only http and https addresses are opened";
}

// Assembling the text and scrolling it are separate activities: a press holds the second while the
// first runs to its end.
TEST_F(PopupManagerTest, APressOnThePageStopsTheScrollingButNotTheAssembly) {
    BuildPopups();
    popups->ShowPopup(PopupIds::CREDITS);
    ScrollPopup* page = Pages();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->m_Loading->activeSelf());
    EXPECT_TRUE(page->IsAssembling());
    EXPECT_TRUE(page->IsAutoScrolling());

    page->OnPointerDown(*std::make_unique<engine::PointerEventData>());
    EXPECT_FALSE(page->IsAutoScrolling());
    // The position at the press is the reference for both halves: it must stay exactly equal while
    // held and become smaller after release, since 1 is the top and scrolling moves towards 0.
    float held = page->m_CurrentPosition;
    Frames(10);
    EXPECT_FALSE(page->IsAssembling());
    EXPECT_FALSE(page->m_Loading->activeSelf()) << "the loading sign goes once the page is complete";
    EXPECT_THAT(page->m_Text->text(), ::testing::StartsWith("Made by us and friends\n.\n."));
    EXPECT_TRUE(page->m_Text->gameObject().activeSelf());
    EXPECT_EQ(page->m_CurrentPosition, held) << "nothing scrolls while the page is held";

    page->OnPointerUp(*std::make_unique<engine::PointerEventData>());
    EXPECT_TRUE(page->IsAutoScrolling());
    Frames(10);
    EXPECT_LT(page->m_CurrentPosition, held);
    EXPECT_FLOAT_EQ(page->m_Scroll->verticalNormalizedPosition(), page->m_CurrentPosition);
}

TEST_F(PopupManagerTest, WithoutAutoScrollThePageStaysAtTheTop) {
    BuildPopups();
    popups->ShowPopup(PopupIds::CREDITS);
    // The first show is there to create the window, because m_AutoScroll sits on the window and
    // not on the record. The flag is changed while the page is hidden, and the second show must
    // respect it.
    Pages()->HidePopup();
    Pages()->m_AutoScroll = false;
    popups->ShowPopup(PopupIds::CREDITS);
    RunFor(2.0f);
    EXPECT_FALSE(Pages()->IsAutoScrolling());
    EXPECT_EQ(Pages()->m_CurrentPosition, 1.0f);
    EXPECT_FLOAT_EQ(Pages()->m_Scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(PopupManagerTest, AClickOnAWindowNeverReachesTheScreenUnderIt) {
    BuildPopups();
    // A full-size button on a screen canvas under the popups.
    engine::GameObject& screen = scene().CreateUIObject("Screen");
    screen.AddComponent<engine::Canvas>();
    engine::GameObject& under = scene().CreateUIObject("Under", &screen.transform());
    // Covers the whole canvas, so both tap positions below lie over the button and a click can be
    // missing only because the popup took it.
    under.rectTransform()->StretchToParent();
    under.AddComponent<engine::UiImage>();
    int clicks = 0;
    under.AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });
    Frames(1);

    popups->ShowPopup(PopupIds::GENERIC_ERROR);
    RunFor(0.5f);
    Tap({60, 60});  // outside the frame, on the dimmed blocker
    Tap(CenterOf(*Alerts()->m_Text));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(Alerts()->IsPopupVisible()) << "the blocker is no answer";

    Alerts()->OnConfirm();
    // Repeats the position that was blocked earlier. The click arriving now proves that the button
    // was reachable there and that the popup alone had held it back.
    Tap({60, 60});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PopupManagerTest, WindowsInsideACanvasAreMovedToALayerOfTheirOwn) {
    // The popup manager is a child of this object, so with a canvas here a window left under the
    // manager would be nested in that canvas and not be a root canvas itself.
    BuildPopups([&] { m_Ui->gameObject().AddComponent<engine::Canvas>(); });
    popups->ShowPopup(PopupIds::GENERIC_ERROR);
    ASSERT_TRUE(Alerts());
    EXPECT_TRUE(Alerts()->GetComponent<engine::Canvas>()->isRootCanvas()) << "above every screen, not inside one";
    EXPECT_EQ(Alerts()->transform().parent()->gameObject().name(), "PopupLayer");
}

TEST_F(PopupManagerTest, TheFrameworksOwnAnswersAreBoundToItsRecords) {
    BuildPopups([&] {
        // These two records carry no listeners of their own, so whatever their buttons do comes
        // from BindFrameworkAnswers. It is called after the list is filled because it works on the
        // records the component holds.
        auto& plain = scene().CreateGameObject("FrameworkPopups").AddComponent<PopupsConfig>();
        auto leave = std::make_shared<ConfirmationPopupInfo>();
        leave->id = PopupIds::LEAVE_APP;
        auto consent = std::make_shared<PermissionPopupInfo>();
        consent->id = PopupIds::PERMISSION;
        plain.m_Popups = {leave, consent};
        // The fixture's permission record has to go: the first record registered for an identifier
        // wins, and its listeners merely write to the journal, so the bound answer would not be
        // reached.
        config->m_Popups.erase(std::remove_if(config->m_Popups.begin(), config->m_Popups.end(),
                                              [](const auto& r) { return r->id == PopupIds::PERMISSION; }),
                               config->m_Popups.end());
        plain.BindFrameworkAnswers();
    });
    popups->ShowPopup(PopupIds::PERMISSION);  // the first run asks again: it was never answered
    ASSERT_TRUE(Permissions());
    Permissions()->OnConfirm();
    // Confirming consent both enables analytics and ends the first run; hiding the request, as
    // BuildPopups does, answers nothing.
    EXPECT_TRUE(Game::GeneralLoader()->m_AnalyticsEnable);
    EXPECT_FALSE(Game::GeneralLoader()->m_FirstTime);

    popups->ShowPopup(PopupIds::LEAVE_APP);
    Confirmations()->OnConfirm();
    // The answer leaves a quit request that can be read back here, so the test process carries on.
    EXPECT_TRUE(engine::Application::QuitRequested());
}

}  // namespace
}  // namespace fwtest
