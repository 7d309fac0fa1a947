// Every screen and window of the game, in every language it ships, as the player is shown them: each text
// fits its own box, stays on the screen, lies clear of every other text and control of its layer, and comes
// from the translation table of that language.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/SceneAssembly.h"
#include "engine/core/DesignSpace.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/FontLibrary.h"
#include "engine/services/AdService.h"
#include "engine/services/LocalizationManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/Game.h"
#include "framework/ui/BaseUIManager.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/PopupsConfig.h"
#include "game/play/PowerUpController.h"
#include "game/view/WaveFeedbackComponent.h"
#include "framework/ui/CongratulationsUI.h"
#include "tests/support/ProgramScene.h"

namespace {

using namespace engine;
using TarvelFramework::StatesType;

/// An axis-aligned rectangle in design pixels.
struct Box {
    // The vertical axis points up, so bottom is the smaller value.
    float left = 0, bottom = 0, right = 0, top = 0;
    // Strict comparisons let boxes that merely share an edge pass as clear of each other.
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
    bool Inside(const Box& o, float slack = 0.0f) const {
        return left >= o.left - slack && right <= o.right + slack && bottom >= o.bottom - slack && top <= o.top + slack;
    }
    Box Grown(float by) const { return {left - by, bottom - by, right + by, top + by}; }
    std::string Describe() const {
        return "[" + std::to_string(static_cast<int>(left)) + "," + std::to_string(static_cast<int>(bottom)) + " .. " +
               std::to_string(static_cast<int>(right)) + "," + std::to_string(static_cast<int>(top)) + "]";
    }
};

/// The design-space bounds of a local rectangle of `rt` (rotation and scale taken into account).
Box DesignBox(const RectTransform& rt, const Rect& local) {
    // Corner 0 serves as the origin, the way to corner 3 as the horizontal axis and the way to
    // corner 1 as the vertical one. Three corners are enough, since a rotated or scaled rectangle
    // keeps its opposite sides parallel.
    Vector3 c[4];
    rt.GetWorldCorners(c);
    const Rect r = rt.rect();
    auto at = [&](float x, float y) {
        // The local point becomes a fraction of the rectangle: with r.x = -50 and a width of 200,
        // x = 0 gives u = 0.25. A rectangle without width or height uses 0, which avoids a
        // division by zero.
        const float u = r.width != 0 ? (x - r.x) / r.width : 0.0f, v = r.height != 0 ? (y - r.y) / r.height : 0.0f;
        return Vector2{c[0].x + u * (c[3].x - c[0].x) + v * (c[1].x - c[0].x),
                       c[0].y + u * (c[3].y - c[0].y) + v * (c[1].y - c[0].y)};
    };
    // All four corners are needed, as after a rotation any of them can be the outermost.
    const Vector2 p[4] = {at(local.x, local.y), at(local.x, local.y + local.height),
                          at(local.x + local.width, local.y), at(local.x + local.width, local.y + local.height)};
    // Starting from a real corner and not from zeros keeps the design origin from being drawn into
    // the bounds.
    Box b{p[0].x, p[0].y, p[0].x, p[0].y};
    for (const Vector2& q : p) {
        b.left = std::min(b.left, q.x), b.right = std::max(b.right, q.x);
        b.bottom = std::min(b.bottom, q.y), b.top = std::max(b.top, q.y);
    }
    return b;
}

/// Letter runs of `text` (bytes of UTF-8 sequences count as letters), two characters or longer.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    // The parameter is unsigned because isalpha is undefined for negative values, which bytes of
    // accented letters have where char is signed.
    auto letter = [](unsigned char ch) { return std::isalpha(ch) || ch >= 0x80; };
    // The extra step past the end closes a word that reaches the last character.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && letter(static_cast<unsigned char>(text[i]))) {
            word += text[i];
            continue;
        }
        if (word.size() >= 2) words.push_back(word);
        word.clear();
    }
    return words;
}

// A transform is not its own ancestor, so callers that mean "this one or above" compare the two
// themselves.
bool Ancestor(const Transform& maybe, const Transform& of) {
    for (const Transform* t = of.parent(); t; t = t->parent())
        if (t == &maybe) return true;
    return false;
}

class TextFit : public testsupport::ProgramScene {
protected:
    void SetUp() override {
        ProgramScene::SetUp();
        // Without fonts there is nothing to measure the lines with. Skipping here keeps the test
        // body from running, while TearDown still does its work.
        if (!FontLibrary::Instance().Available()) GTEST_SKIP() << "no fonts";
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a later test would otherwise start in
        // the last language used here.
        unsetenv("LANGUAGE");
        ProgramScene::TearDown();
    }

    /// Starts the program afresh in `language`, as a player whose device speaks it.
    void Start(const std::string& language) {
        // The old assembly goes before its scene is restarted, and the language is set before the
        // new one is built, so the program finds it in place from its first step.
        m_Assembly.reset();
        RestartScene();
        setenv("LANGUAGE", language.c_str(), 1);
        Assemble();
        m_Language = language;
        m_Table.clear();
        // The problems are not looked at. A table that came back empty shows up anyway, since none
        // of the words on the screen would then be found.
        std::vector<std::string> problems;
        LocalizationManager::ReadTable(RINGSHOT_SOURCE_DIR "/content/i18n/" + language + ".json",
                                       "content/i18n/" + language + ".json", m_Table, problems);
        // Words are pooled from all translations because a shown text may have numbers filled in
        // and then equals no table entry as a whole; its words still do.
        m_Words.clear();
        for (const auto& [term, text] : m_Table)
            for (const std::string& w : Words(text)) m_Words.insert(w);
        // Gives the first screen and the request over it time to appear before the first check.
        Frames(40);
    }

    // Usable only after Start, which builds the manager it goes through.
    static TarvelFramework::PopupManager& Popups() { return *Game().m_BaseUiManager->PopupManager(); }

    /// Checks every text the player can see now; `where` names the view in the messages.
    void Check(const std::string& where) {
        std::vector<Text*> texts;
        scene().FindObjectsOfType(texts);
        std::vector<Button*> buttons;
        scene().FindObjectsOfType(buttons);
        // Ink is the area the laid-out lines cover, and box is the rectangle the text was given.
        // Overlaps are judged by ink, as generous boxes may cross without anything touching on the
        // screen.
        struct Shown {
            Text* text;
            Canvas* canvas;
            Box ink, box;
        };
        std::vector<Shown> shown;
        const Box screen{0, 0, DesignSpace::kWidth, DesignSpace::kHeight};
        for (Text* text : texts) {
            if (!text->isActiveAndEnabled() || text->displayText().empty()) continue;
            // A text can be hidden by its own colour or by a group above it fading out, so both
            // are tested.
            if (text->color().a <= 0.01f || CanvasGroup::EffectiveAlpha(text->gameObject()) <= 0.01f) continue;
            RectTransform& rt = *text->gameObject().rectTransform();
            // The root canvas stands for the layer. Texts and controls are compared only within
            // one, since a window may well cover what lies below it.
            Canvas* canvas = Canvas::RootCanvasOf(rt);
            if (!canvas || !canvas->isActiveAndEnabled()) continue;
            const auto& lines = text->Lines();
            if (lines.empty()) continue;
            Rect ink = lines.front().rect;
            for (const auto& line : lines) {
                // Right and top are taken before x and y move, because they depend on the old
                // values. Ink from 10 to 60 joined with a line from 0 to 40 gives right = 60, then
                // x = 0 and a width of 60.
                const float right = std::max(ink.x + ink.width, line.rect.x + line.rect.width);
                const float top = std::max(ink.y + ink.height, line.rect.y + line.rect.height);
                ink.x = std::min(ink.x, line.rect.x), ink.y = std::min(ink.y, line.rect.y);
                ink.width = right - ink.x, ink.height = top - ink.y;
            }
            const Box inkBox = DesignBox(rt, ink), box = DesignBox(rt, rt.rect());
            if (inkBox.right - inkBox.left < 1.0f || inkBox.top - inkBox.bottom < 1.0f) continue;  // scaled away
            const std::string name = where + ": \"" + text->displayText() + "\" (" + text->gameObject().name() + ")";
            // The box allows 1.5 design pixels of slack, while the edge of the screen below allows
            // none.
            if (!inkBox.Inside(box, 1.5f)) Fault(name + " overflows its box " + box.Describe() + ": " + inkBox.Describe());
            if (!inkBox.Inside(screen)) Fault(name + " leaves the screen: " + inkBox.Describe());
            // Texts without a Localize component, or with an empty term, are left to the word
            // check that follows.
            if (auto* term = text->gameObject().GetComponent<Localize>(); term && term->isActiveAndEnabled() &&
                                                                         !term->term().empty() &&
                                                                         !m_Table.count(term->term()))
                Fault(name + ": the term " + term->term() + " is missing from " + m_Language + ".json");
            for (const std::string& w : Words(text->displayText()))
                if (!m_Words.count(w)) {
                    // One unknown word is enough to report the text, so a sentence left
                    // untranslated gives one failure and not one for each word.
                    Fault(name + ": \"" + w + "\" is not a word of the " + m_Language + " translations");
                    break;
                }
            shown.push_back({text, canvas, inkBox, box});
        }
        for (std::size_t a = 0; a < shown.size(); ++a) {
            // Starting at a + 1 visits each pair once and never compares a text with itself.
            for (std::size_t b = a + 1; b < shown.size(); ++b) {
                const Shown &x = shown[a], &y = shown[b];
                if (x.canvas != y.canvas || !x.ink.Overlaps(y.ink)) continue;
                const std::string& nx = x.text->gameObject().name();
                const std::string& ny = y.text->gameObject().name();
                // The pair is recognised by name alone: "Title" and "TitleShadow" may overlap, and
                // renaming one of them brings the failure back.
                if (nx + "Shadow" == ny || ny + "Shadow" == nx) continue;  // a title and its own shadow
                Fault(where + ": \"" + x.text->displayText() + "\" and \"" + y.text->displayText() + "\" overlap");
            }
            // An icon beside a text in the same group (a picture no larger than the text either way) lies
            // clear of it.
            if (Transform* parent = shown[a].text->transform().parent())
                for (int i = 0; i < parent->childCount(); ++i) {
                    // Only direct children of the same parent are looked at, so a picture nested
                    // deeper is not compared.
                    GameObject& sibling = parent->GetChild(i)->gameObject();
                    if (&sibling == &shown[a].text->gameObject() || !sibling.activeInHierarchy()) continue;
                    auto* picture = sibling.GetComponent<Graphic>();
                    // Texts are graphics too, but they have already been compared with each other
                    // above.
                    if (!picture || dynamic_cast<Text*>(picture) || picture->color().a <= 0.01f) continue;
                    const Box area = DesignBox(*sibling.rectTransform(), sibling.rectTransform()->rect());
                    const Box& ink = shown[a].ink;
                    // Size tells an icon from a background: beside ink of 200 x 40, a picture of
                    // 36 x 36 must stay clear, while a panel of 300 x 80 may lie behind the text.
                    const bool icon = area.right - area.left <= ink.right - ink.left && area.top - area.bottom <= ink.top - ink.bottom;
                    if (icon && ink.Overlaps(area))
                        Fault(where + ": \"" + shown[a].text->displayText() + "\" runs into the icon " + sibling.name() +
                              " " + area.Describe() + ": " + ink.Describe());
                }
            // A text lies on a control (its own, or one it belongs to) or clear of it, never across its edge.
            for (Button* button : buttons) {
                if (!button->isActiveAndEnabled()) continue;
                RectTransform& brt = *button->gameObject().rectTransform();
                if (Canvas::RootCanvasOf(brt) != shown[a].canvas) continue;
                // The label of a button sits below it in the hierarchy and is meant to lie on it,
                // so it is left out, as is a text on the button's own object.
                if (Ancestor(brt, shown[a].text->transform()) || &brt == &shown[a].text->transform()) continue;
                const Box control = DesignBox(brt, brt.rect());
                if (control.right - control.left >= DesignSpace::kWidth * 0.99f &&
                    control.top - control.bottom >= DesignSpace::kHeight * 0.99f)
                    continue;  // a window's blocker covers the screen: everything lies on it
                // The control is widened by the gap first. With its left edge at 100, ink that
                // ends at 97 is a fault, and ink that ends at 96 is not.
                if (shown[a].ink.Overlaps(control.Grown(kGap)))
                    Fault(where + ": \"" + shown[a].text->displayText() + "\" touches the control " +
                          button->gameObject().name() + " " + control.Describe() + ": " + shown[a].ink.Describe());
            }
        }
    }
    void Fault(const std::string& what) {
        // The failure is not fatal, so one run lists the faults of all views. The set lasts for
        // the whole test and its key leaves out the language, so an identical message is given
        // once even if a later language repeats it.
        if (m_Seen.insert(what).second) ADD_FAILURE() << "[" << m_Language << "] " << what;
    }

    /// Design pixels a text keeps clear of a control it does not belong to.
    static constexpr float kGap = 4.0f;

    std::string m_Language;
    LocalizationManager::Table m_Table;
    std::set<std::string> m_Words;
    std::set<std::string> m_Seen;
};

TEST_F(TextFit, EveryScreenAndWindowInEveryLanguageFitsStaysClearAndIsTranslated) {
    for (const char* language : {"en", "es", "pt"}) {
        SCOPED_TRACE(language);
        Start(language);
        Check("home with the consent request");
        // The request has to be up at this point, as the result is used without a test for null.
        // It is hidden so that home can be checked uncovered.
        Popups().NewestVisiblePopup()->HidePopup();
        Frames(30);
        Check("home");

        // Every window there is, over home.
        std::vector<std::string> ids;
        // The ids are copied and sorted first, which gives a fixed order and leaves the dictionary
        // alone while windows open and close.
        for (const auto& [key, record] : Popups().m_PopupConfigDictionary) ids.push_back(record->id);
        std::sort(ids.begin(), ids.end());
        for (const std::string& id : ids) {
            TarvelFramework::Game::ShowPopup(id);
            // Time for the window to finish opening; texts still scaled to almost nothing would be
            // passed over by Check.
            RunFor(0.6f);
            Check("window " + id);
            // There may be no window left to hide by now, so unlike the consent request this one
            // is tested for null.
            if (auto* window = Popups().NewestVisiblePopup()) window->HidePopup();
            Frames(5);
        }

        Game().m_BaseUiManager->OpenSettings();
        RunFor(0.6f);
        Check("settings from home");
        Game().ChangeState(StatesType::HOME_STATE);
        Frames(5);

        Game().ChangeState(StatesType::PLAYING_STATE);
        // The same 3.8 seconds into a level as the "playing" view of the other test, so the
        // settings open over a level that is under way.
        RunFor(3.8f);
        Game().ChangeState(StatesType::SETTINGS_STATE);
        RunFor(0.6f);
        Check("settings over a level");
        // The end screens are entered by a direct change of state, which spares the test from
        // playing a level to its end.
        Game().ChangeState(StatesType::GAME_LOST_STATE);
        RunFor(0.8f);
        Check("game lost");
        Game().ChangeState(StatesType::LEVEL_COMPLETED_STATE);
        RunFor(0.8f);
        Check("level completed");

        // The ads as the network shows them, and the banner.
        AdService& ads = scene().System<AdService>();
        RunFor(2.0f);
        Check("the banner");
        for (const char* placement : {"DefaultAds", "KeepPlaying"}) {
            ads.Show(placement);
            RunFor(3.5f);  // its close control is there
            Check(std::string("the ad ") + placement);
            // Closed before the next placement is shown, so that each ad is checked alone.
            ads.Close();
            Frames(5);
        }
    }
}

// The playing screen from the level's start (its banner up) through the first wave, and with the power-ups
// used up (their ad badges up).
TEST_F(TextFit, ThePlayingScreenInEveryLanguageFitsStaysClearAndIsTranslated) {
    for (const char* language : {"en", "es", "pt"}) {
        SCOPED_TRACE(language);
        Start(language);
        Popups().NewestVisiblePopup()->HidePopup();
        Game().ChangeState(StatesType::PLAYING_STATE);
        // Short enough that the banner of the level is still up; the three seconds after this
        // check let it go.
        RunFor(0.8f);
        Check("the level's start");
        RunFor(3.0f);
        Check("playing");
        // The wave announcements, the longest texts of the band they share with the progress bar.
        auto* waves = scene().FindObjectOfType<WaveFeedbackComponent>();
        ASSERT_NE(waves, nullptr);
        for (const std::string& term : {waves->m_NextWaveTerm, waves->m_FinalWaveTerm}) {
            // The announcement is triggered directly, so both terms are seen without playing
            // through the waves.
            waves->m_WaveInfoAnimation->ShowAnimatedText(term);
            RunFor(0.5f);
            Check("announcing " + term);
        }
        std::vector<TarvelFramework::PowerUpController*> powerUps;
        scene().FindObjectsOfType(powerUps);
        // With no power-ups the loop below would do nothing and the last check would pass without
        // showing a badge.
        ASSERT_FALSE(powerUps.empty());
        // Each use must lower the total, or this loop would not end.
        for (auto* powerUp : powerUps)
            while (powerUp->TotalItems() > 0) powerUp->UseItem();
        RunFor(0.5f);
        Check("power-ups used up");
    }
}

}  // namespace
