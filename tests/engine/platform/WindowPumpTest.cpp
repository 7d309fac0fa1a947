#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowPump.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "tests/support/HeadlessScene.h"

using namespace engine;

namespace {

class AppWatcher : public Component {
public:
    std::vector<std::string> seen;
    void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
};

// Fields not set here stay zero. The last parameter names the mouse: SDL_TOUCH_MOUSEID marks an
// event that SDL made up from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}
SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// Only the key code and repeat flag are filled in; the scancode stays zero, so the pump has to go
// by the key code.
SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}
SDL_Event WindowEvent(Uint8 which, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

class PlatformWindowPump : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        // The base class comes first, because the scene is used right after it. The pump pointer
        // is borrowed from that scene.
        HeadlessScene::SetUp();
        pump = &scene().System<WindowPump>();
        // 1000 × 960: the design area is 540 × 960 at scale 0.5, with 230-pixel bars left and right.
        pump->SetWindowSize(1000, 960);
    }
    WindowPump* pump = nullptr;
};

TEST_F(PlatformWindowPump, MouseAndFingersBecomeDesignSpacePointers) {
    // Window (500, 480) becomes design ((500 - 230) / 0.5, (960 - 480) / 0.5) = (540, 960).
    pump->HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 230 + 270, 480));  // the middle of the design area
    pump->HandleEvent(MouseMotion(230, 960));                            // its bottom-left corner
    pump->HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 230, 960));
    pump->HandleEvent(MouseMotion(400, 400));                            // hovering: no pointer event
    pump->HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    // A touch: SDL's mouse copy of it is dropped, the finger itself counts.
    pump->HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 500, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    // The fractions mean window pixel (500, 240), so design (540, (960 - 240) / 0.5) = (540,
    // 1440).
    pump->HandleEvent(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    pump->HandleEvent(Finger(SDL_FINGERDOWN, 91, 0.5f, 0.5f));
    pump->HandleEvent(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
    pump->HandleEvent(Finger(SDL_FINGERMOTION, 12345, 0.1f, 0.1f));  // never went down
    Frames(1);

    struct Expect {
        PointerPhase phase;
        float x, y;
        int id;
    };
    // Ten events go in and six come out, in order and within one frame. The mouse is pointer 0;
    // fingers 77 and 91 become 1 and 2 in the order they went down, and the release keeps its
    // finger's number.
    const std::vector<Expect> expected{
        {PointerPhase::Down, 540, 960, 0}, {PointerPhase::Move, 0, 0, 0},     {PointerPhase::Up, 0, 0, 0},
        {PointerPhase::Down, 540, 1440, 1}, {PointerPhase::Down, 540, 960, 2}, {PointerPhase::Up, 540, 1440, 1},
    };
    const auto& got = Input::PointerEvents();
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].phase, expected[i].phase);
        EXPECT_NEAR(got[i].position.x, expected[i].x, 0.01f);
        EXPECT_NEAR(got[i].position.y, expected[i].y, 0.01f);
        EXPECT_EQ(got[i].pointerId, expected[i].id);
    }
}

TEST_F(PlatformWindowPump, ResizingChangesTheMapping) {
    // The scale is the smaller of 1080 / 1080 and 3840 / 1920, so 1. That leaves 1920 pixels of
    // height over, 960 above and 960 below, and the press at y = 960 lands exactly on the top
    // edge.
    pump->HandleEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1080, 3840));  // tall: bars above and below
    pump->HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 960));
    Frames(1);
    ASSERT_EQ(Input::PointerEvents().size(), 1u);
    EXPECT_NEAR(Input::PointerEvents()[0].position.x, 0.0f, 0.01f);
    EXPECT_NEAR(Input::PointerEvents()[0].position.y, 1920.0f, 0.01f);  // the top edge of the design area
}

TEST_F(PlatformWindowPump, GameKeysAndTheBackKey) {
    pump->HandleEvent(Key(SDL_KEYDOWN, SDLK_SPACE));
    pump->HandleEvent(Key(SDL_KEYDOWN, SDLK_AC_BACK));
    pump->HandleEvent(Key(SDL_KEYDOWN, SDLK_q));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    // The back key arrives as Escape, so game code handles both with one check.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));

    // Key repeat while held is not a new press.
    pump->HandleEvent(Key(SDL_KEYDOWN, SDLK_SPACE, 1));
    Frames(1);
    // A press counts as down in its own frame only, while GetKey stays true until the release.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    pump->HandleEvent(Key(SDL_KEYUP, SDLK_SPACE));
    pump->HandleEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Frames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(PlatformWindowPump, FocusMinimiseAndClose) {
    auto& w = scene().CreateGameObject("w").AddComponent<AppWatcher>();
    pump->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    pump->HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    Frames(1);
    pump->HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    pump->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    // Un-maximising also reports RESTORED; the game was never paused for it.
    pump->HandleEvent(WindowEvent(SDL_WINDOWEVENT_MAXIMIZED));
    pump->HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    Frames(1);
    EXPECT_EQ(w.seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    // A browser tab sent to the background is hidden, not minimised; a desktop that hides and minimises
    // (and shows and restores) the window on the way is heard as one pause and one resume.
    w.seen.clear();
    pump->HandleEvent(WindowEvent(SDL_WINDOWEVENT_HIDDEN));
    Frames(1);
    pump->HandleEvent(WindowEvent(SDL_WINDOWEVENT_SHOWN));
    Frames(1);
    pump->HandleEvent(WindowEvent(SDL_WINDOWEVENT_HIDDEN));
    pump->HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    Frames(1);
    pump->HandleEvent(WindowEvent(SDL_WINDOWEVENT_SHOWN));
    pump->HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    Frames(1);
    EXPECT_EQ(w.seen, (std::vector<std::string>{"pause", "resume", "pause", "resume"}));
    EXPECT_FALSE(Application::QuitRequested());
    pump->HandleEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(Application::QuitRequested());
}

TEST(PlatformWindow, HeadlessRunsOpenNoWindowAndWindowedOnesLetterbox) {
    Log::Capture log;
    Application::SetHeadless(true);
    Window headless;
    EXPECT_FALSE(headless.Open());
    // SDL_WasInit returns the requested subsystems that are running, so 0 means video was not even
    // started.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);

    // With SDL's dummy video driver a windowed run can open its window here too.
    Application::SetHeadless(false);
    Window window;
    bool opened = window.Open();
    // Set back before the ASSERT, so a failed open can't leave headless mode off for later tests.
    Application::SetHeadless(true);
    ASSERT_TRUE(opened) << SDL_GetError();
    EXPECT_EQ(window.width(), 540);
    EXPECT_EQ(window.height(), 960);
    // The default window is half the design size each way, 540 / 1080 and 960 / 1920, so it needs
    // no bars.
    EXPECT_FLOAT_EQ(window.letterbox().scale, 0.5f);
    window.Close();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

// A window asked larger than the screen's free area opens within it, its shape kept; one that fits opens as
// asked. Either is centred on the free area, below the title bar's room.
TEST(PlatformWindow, AWindowLargerThanTheScreenOpensWithinIt) {
    struct Case {
        const char* name;
        int width, height;
        Window::Area usable;
        Window::Placement expected;
    };
    const Case cases[] = {
        {"fits", 540, 960, {0, 0, 1920, 1080}, {690, 80, 540, 960}},
        {"too tall for a laptop", 540, 960, {0, 32, 1366, 736}, {492, 80, 382, 680}},
        {"too wide, on a second screen", 3000, 1000, {1920, 0, 1920, 1080}, {1928, 243, 1904, 634}},
        {"never below the smallest window", 540, 960, {0, 0, 200, 300}, {10, 10, 180, 320}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Window::Placement p = Window::FitOnScreen(c.width, c.height, c.usable);
        EXPECT_EQ(p.width, c.expected.width);
        EXPECT_EQ(p.height, c.expected.height);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
        if (std::string(c.name) != "never below the smallest window") {
            EXPECT_LE(p.y + p.height, c.usable.y + c.usable.height) << "the bottom stays on the screen";
        }
    }
}

}  // namespace

namespace {

// The whole windowed path on SDL's dummy driver: the real event queue, the pump, the letterbox and a button.
TEST(PlatformWindowedRun, AClickInTheWindowPressesTheButtonUnderIt) {
    Application::SetHeadless(false);
    auto scene = std::make_unique<Scene>();
    Window window;
    bool opened = window.Open({1000, 960, true});  // 230-pixel bars left and right of the design area
    Application::SetHeadless(true);
    ASSERT_TRUE(opened) << SDL_GetError();
    // The pump is given a pointer to the window, which is why the scene is destroyed before the
    // window closes at the end.
    scene->System<WindowPump>().Attach(&window);

    auto& root = scene->CreateUIObject("Canvas");
    root.AddComponent<Canvas>();
    auto& go = scene->CreateUIObject("Button", &root.transform());
    go.rectTransform()->SetAnchors({0, 0}, {0, 0});
    go.rectTransform()->SetSizeDelta({200, 200});
    // With 200 × 200 around this centre the button spans x 0 to 200 and y 1720 to 1920.
    go.rectTransform()->SetAnchoredPosition({100, 1820});  // the top-left corner of the design area
    go.AddComponent<UiImage>();
    int clicks = 0;
    go.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    // One tick sets the scene up, and the loop below empties the queue, so events left over from
    // opening the window can't mix with the clicks.
    scene->Tick(1.0f / 60.0f);
    SDL_Event flush;
    while (SDL_PollEvent(&flush)) {
    }

    // (280 - 230) / 0.5 = 100 and (960 - 50) / 0.5 = 1820, the centre of the button.
    SDL_Event down = MouseButton(SDL_MOUSEBUTTONDOWN, 230 + 50, 50);  // design (100, 1820)
    SDL_Event up = MouseButton(SDL_MOUSEBUTTONUP, 230 + 50, 50);
    down.button.windowID = up.button.windowID = SDL_GetWindowID(window.handle());
    SDL_PushEvent(&down);
    // Press and release get a frame each, as with a real click.
    scene->Tick(1.0f / 60.0f);
    SDL_PushEvent(&up);
    scene->Tick(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);

    // A click on the bar beside the design area reaches nothing.
    SDL_Event barDown = MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50), barUp = MouseButton(SDL_MOUSEBUTTONUP, 100, 50);
    SDL_PushEvent(&barDown);
    SDL_PushEvent(&barUp);
    // Window x = 100 lies inside the 230-pixel bar; it would map to design x = -260, left of
    // everything.
    scene->Tick(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);

    scene.reset();
    window.Close();
}

}  // namespace
